// The repetition schedule on arbitrary bytes. A first byte below 0x80: the rest
// is "dtrepeat.ini"; it is opened, counted, read entry by entry, then a record
// is added, advanced, dropped, the run settled and the schedule packed; after
// every step that says it worked the file must open again with every entry
// readable. A first byte of 0x80 or more: the rest is an old "dtrepeat.dat"
// converted beside an empty schedule; a refused file must stay as it was.
#include "duecount.h"
#include "fixedclock.h"
#include "fuzzwork.h"
#include "repetitionschedule.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace {

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1705314600); // 2024-01-15 10:30 UTC

// Opens the schedule anew and reads every entry: what a step left must be whole.
void CheckWhole(const QString& folder, int count) {
    CFixedClock clock(kNow);
    CRepetitionSchedule s(clock, kNow.toSecsSinceEpoch());
    CFuzzWork::Check(s.Open(folder, false).Ok(), "a written schedule does not open");
    CFuzzWork::Check(count < 0 || s.Count() == count, "the count read back differs");
    CRepetitionSchedule::Entry e;
    for (int i = 0; i < s.Count(); ++i)
        CFuzzWork::Check(s.ReadEntry(i, e).Ok(), "an entry of a written schedule does not read");
}

void Schedule(const QString& folder, const QByteArray& bytes) {
    CFuzzWork::Write(CFuzzWork::Path(CRepetitionSchedule::FileName()), bytes);
    CFixedClock clock(kNow);
    CRepetitionSchedule s(clock, kNow.toSecsSinceEpoch() - 600);
    if (!s.Open(folder, false).Ok())
        return;
    CDueCount::Result due;
    CDueCount::Count(s, clock, due);
    CDueCount::DueLines(due);
    CRepetitionSchedule::Entry e;
    bool whole = true;
    for (int i = 0; i < s.Count(); ++i)
        whole = s.ReadEntry(i, e).Ok() && whole;
    const int count = s.Count();
    CRepetitionSchedule::NewRecord record{QStringLiteral("Hund"),
                                          QStringLiteral("[hʊnt]"),
                                          QStringLiteral("dog"),
                                          QStringLiteral("/x.pdd"),
                                          {4, 0, 17}};
    if (s.Add(record).Ok()) {
        CFuzzWork::Check(s.Count() == count + 1, "adding did not count");
    } else {
        CFuzzWork::Check(s.Count() == count, "a failed add counted");
    }
    s.Advance(0);
    s.Drop(std::max(0, s.Count() - 1));
    const bool settled = s.SettleRun().Ok();
    if (whole && settled)
        CheckWhole(folder, s.Count());
    if (s.Pack().Ok())
        CheckWhole(folder, s.Count());
}

void OldFile(const QString& folder, const QByteArray& bytes) {
    QFile::remove(CFuzzWork::Path(CRepetitionSchedule::FileName()));
    const QString old = CFuzzWork::Path(CRepetitionSchedule::OldFileName());
    CFuzzWork::Write(old, bytes);
    CFixedClock clock(kNow);
    CRepetitionSchedule s(clock, kNow.toSecsSinceEpoch());
    CFuzzWork::Check(s.Open(folder, false).Ok(), "a new schedule does not open");
    const auto texts = [](int i, const std::array<int, 3>&, std::array<QString, 3>& t) {
        t = {QStringLiteral("w"), QString(), QStringLiteral("t")};
        return i % 2 == 0;
    };
    if (s.ConvertOldFile(texts).Ok()) {
        CFuzzWork::Check(!s.HasOldFile(), "the old file stayed after converting");
        CheckWhole(folder, qFromLittleEndian<qint32>(bytes.constData()));
    } else {
        CFuzzWork::Check(CFuzzWork::Read(old) == bytes, "a refused old file was changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QString folder = CFuzzWork::Folder();
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    if (data[0] < 0x80)
        Schedule(folder, bytes);
    else
        OldFile(folder, bytes);
    return 0;
}
