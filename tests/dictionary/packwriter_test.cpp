/*
 * Runs the pack writer on files in a temporary directory and compares the bytes that end up on
 * disk. WritePack is the shared path: it takes one writer through Begin, a WriteClip for both
 * announced entries and Commit, on top of a storage object the caller may supply. One test pins
 * down the file layout and the refusals; the other hands in storage that fails at a chosen step
 * and moves that step along until a write gets through.
 */
#include "faultystorageio.h"
#include "packwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // The marker keeps a file that can't be opened apart from one that exists but is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes a pack of two entries through io; true when it was put in place.
bool WritePack(const QString& path, CStorageIo* io, QString* error = nullptr) {
    CPackWriter writer(io);
    // The chain stops at the first step that returns false, so Commit is not reached after a
    // refused clip.
    const bool done = writer.Begin(path, {{"CAT", 5}, {"DOG", 3}}) && writer.WriteClip("meow!") &&
                      writer.WriteClip("wuf") && writer.Commit();
    if (error)
        *error = writer.ErrorString();
    return done;
}

} // namespace

TEST(PackWriter, WritesHeaderIndexAndClipsInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.snd"));
    ASSERT_TRUE(WritePack(path, nullptr));
    // The first word, 0x28 = 40, is where the clips start: a 16-byte header plus two index entries
    // of 1 + 3 + 4 + 4 bytes. Numbers are stored low byte first, and clip offsets count from that
    // start, so DOG has 5, the length of "meow!".
    EXPECT_EQ(FileBytes(path), QByteArray::fromHex("28000000020000000000000000000000"
                                                   "03434154"
                                                   "05000000"
                                                   "00000000"
                                                   "03444f47"
                                                   "03000000"
                                                   "05000000") +
                                   "meow!wuf");
    // A clip of another size than announced, or one missing, is refused and
    // nothing is put in place.
    const QString other = dir.filePath(QStringLiteral("x.snd"));
    CPackWriter writer;
    ASSERT_TRUE(writer.Begin(other, {{"CAT", 5}}));
    EXPECT_FALSE(writer.WriteClip("meow"));
    EXPECT_FALSE(writer.Commit());
    ASSERT_TRUE(writer.Begin(other, {{"CAT", 5}, {"DOG", 3}}));
    ASSERT_TRUE(writer.WriteClip("meow!"));
    EXPECT_FALSE(writer.Commit());
    // The writer is still alive here, so the "-new" file has to be gone after the failed Commit
    // and not just after destruction.
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("-new")));
    // Names over 255 bytes and packs past 4 GiB do not fit the format.
    QString why;
    EXPECT_FALSE(CPackWriter::Fits({{QByteArray(256, 'A'), 1}}, &why));
    // 0xFFFFFFF0 + 0x100 is 0x1000000F0, which no longer fits in 32 bits although both sizes do.
    EXPECT_FALSE(CPackWriter::Fits({{"A", 0xFFFFFFF0}, {"B", 0x100}}, &why));
    EXPECT_TRUE(CPackWriter::Fits({{QByteArray(255, 'A'), 1}}, &why));
}

TEST(PackWriter, AFailureAtAnyStepLeavesTheOldPackOrNone) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("new.snd"));
    const QString existing = dir.filePath(QStringLiteral("old.snd"));
    const QByteArray old = QByteArray::fromHex("10000000000000000000000000000000");
    for (const QString& path : {fresh, existing}) {
        // The loop has no end condition of its own: k grows until the armed fault is no longer
        // reached, which means that the steps before it have all been tried.
        for (int k = 1;; ++k) {
            SCOPED_TRACE(testing::Message() << path.toStdString() << " change " << k);
            // Both paths start from a known state, because the round before may have left
            // something behind.
            QFile::remove(path);
            if (path == existing) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            CFaultyStorageIo io;
            io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
            QString error;
            const bool done = WritePack(path, &io, &error);
            if (!io.Hit()) {
                ASSERT_TRUE(done) << error.toStdString();
                EXPECT_EQ(FileBytes(path).right(8), QByteArray("meow!wuf"));
                break;
            }
            EXPECT_FALSE(done);
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            EXPECT_EQ(FileBytes(path), path == existing ? old : QByteArray("<missing>"));
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-new")));
            // Ends the test if the fault is still being hit at k = 50, where the loop would
            // otherwise run on.
            ASSERT_LT(k, 50);
        }
    }
}
