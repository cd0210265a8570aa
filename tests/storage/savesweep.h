#pragma once

#include "storage/faultystorageio.h"
#include "storage/powerlossstorageio.h"
#include "filesaver.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// What a whole-file save leaves at path: the bytes, or "none" for no file.
inline QByteArray SavedState(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("none");
    return QByteArrayLiteral("file:") + file.readAll();
}

// Runs a whole-file save of path through the given system calls and gives its outcome.
using WholeFileSave = std::function<CFileSaver::Outcome(CStorageIo&)>;

// Sweeps a whole-file save of path over every failure and power loss it can
// meet. prepare puts the file as it is before (or removes it). Afterwards the
// file must hold the old contents or the new ones: the new ones whenever the
// save reported success; the old ones and no temporary file whenever a write
// failed for a full disk, which the outcome must report with its reason.
inline void SweepWholeFileSave(const QString& path, const std::function<void()>& prepare,
                               const WholeFileSave& save) {
    const QString temp = CFileSaver::TemporaryPath(path);
    prepare();
    const QByteArray before = SavedState(path);
    CPowerLossStorageIo power;
    power.Arm(0);
    const CFileSaver::Outcome done = save(power);
    ASSERT_TRUE(done.Ok()) << qPrintable(done.Describe());
    const QByteArray after = SavedState(path);
    ASSERT_NE(before, after);
    EXPECT_FALSE(QFile::exists(temp));
    const int steps = power.Steps();
    ASSERT_GT(steps, 0);

    const int variants = PowerLossVariants();
    for (int k = 1; k <= steps; ++k) {
        for (int v = 0; v < variants; ++v) {
            SCOPED_TRACE("power loss at step " + std::to_string(k) + " of " +
                         std::to_string(steps) + ", variant " + std::to_string(v));
            QFile::remove(temp);
            prepare();
            power.Arm(k);
            const CFileSaver::Outcome outcome = save(power);
            ASSERT_TRUE(power.Hit());
            EXPECT_FALSE(outcome.Ok());
            power.PowerLoss(v < 2 ? uint32_t(v) : uint32_t(v + 1000 * k));
            const QByteArray now = SavedState(path);
            if (now != before && now != after) {
                ADD_FAILURE() << "neither the old nor the new file: "
                              << now.left(80).toHex().data();
                return;
            }
        }
    }

    CFaultyStorageIo faulty;
    faulty.Arm(CFaultyStorageIo::Fault::None, 0);
    QFile::remove(path);
    prepare();
    ASSERT_TRUE(save(faulty).Ok());
    const int changes = faulty.Changes();
    for (int k = 1; k <= changes; ++k) {
        SCOPED_TRACE("disk full at change " + std::to_string(k) + " of " + std::to_string(changes));
        prepare();
        faulty.Arm(CFaultyStorageIo::Fault::DiskFull, k);
        const CFileSaver::Outcome failed = save(faulty);
        ASSERT_TRUE(faulty.Hit());
        EXPECT_FALSE(failed.Ok());
        EXPECT_EQ(failed.error, ENOSPC);
        EXPECT_EQ(failed.path, path);
        EXPECT_TRUE(failed.Describe().contains(QStringLiteral("No space left on device")))
            << qPrintable(failed.Describe());
        EXPECT_EQ(SavedState(path), before);
        EXPECT_FALSE(QFile::exists(temp));
    }
}
