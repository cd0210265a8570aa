#include "repetitionstore.h"

#include "progress.h"

#include <algorithm>
#include <memory>

namespace {

// Marks the store busy for the length of a scope.
class CBusyScope {
public:
    explicit CBusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CBusyScope() { m_flag = false; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    bool& m_flag;
};

// Passes positions on shifted by a base: a second pass over the entries
// continues the bar of the first.
class CShiftedProgress : public CProgress {
public:
    CShiftedProgress(CProgress& progress, int base) : m_progress(progress), m_base(base) {}
    void SetRange(int, int) override {}
    void SetPos(int pos) override { m_progress.SetPos(m_base + pos); }
    void OffsetPos(int delta) override { m_progress.OffsetPos(delta); }
    bool Cancelled() override { return m_progress.Cancelled(); }
    void HideCancel() override {}

private:
    CProgress& m_progress;
    int m_base;
};

} // namespace

CRepetitionStore::CRepetitionStore(CDictContext& context, const CClock& clock, qint64 runStamp,
                                   CPrompter* prompter, const CStringTable& strings)
    : m_dictionary(context, prompter, strings), m_schedule(clock, runStamp) {}

void CRepetitionStore::SetIo(CStorageIo* io) {
    m_dictionary.SetIo(io);
    m_schedule.SetIo(io);
}

CRepetitionStore::Outcome CRepetitionStore::Open(const QString& folder, bool makeBackup) {
    Close();
    Outcome out;
    out.dictionary = m_dictionary.Open(folder);
    if (!m_dictionary.IsOpen())
        return out;
    out.schedule = m_schedule.Open(folder, makeBackup);
    m_loaded = true;
    return out;
}

void CRepetitionStore::CloseFiles() {
    m_dictionary.Close();
}

void CRepetitionStore::Close() {
    m_dictionary.Close();
    m_schedule.Close();
    m_loaded = false;
}

bool CRepetitionStore::Consistent() const {
    return m_dictionary.IsOpen() && m_schedule.IsOpen() &&
           m_dictionary.RecordCount() == m_schedule.Count();
}

CRepetitionStore::Outcome
CRepetitionStore::ScheduleLearned(const CRepetitionSchedule::NewRecord& record,
                                  const CSoundLookupState* found, bool link, bool* added) {
    Outcome out;
    if (added)
        *added = false;
    if (!m_loaded)
        return out;
    if (m_dictionary.Find(record.field1, record.field2, record.field3) >= 0)
        return out;
    // The record first: a schedule entry that cannot be written takes it out
    // again, so the two files keep counting alike.
    out.dictionary = m_dictionary.Append(record.field1, record.field2, record.field3);
    if (!out.dictionary.Ok())
        return out;
    out.schedule = m_schedule.Add(record);
    if (!out.schedule.Ok()) {
        m_dictionary.Remove({m_dictionary.RecordCount() - 1});
        return out;
    }
    if (added)
        *added = true;
    if (found && found->found)
        m_dictionary.AddSound(link, record.sound, *found);
    return out;
}

CRepetitionStore::Outcome CRepetitionStore::Pack(CProgress* progress) {
    Outcome out;
    if (!m_loaded || m_busy)
        return out;
    CBusyScope busy(m_busy);
    const int n = m_schedule.Count();
    const int step = std::max(1, n / 100);
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, 2 * n);
    }
    // The finished entries, highest first, and the keys of their sounds, read
    // while their records are still there.
    QList<int> removed;
    QList<QByteArray> keys;
    out.schedule = m_schedule.ForEachEntry([&](int i, CRepetitionSchedule::Entry& e, bool&) {
        if (e.stage == 0) {
            removed.prepend(i);
            keys.prepend(m_dictionary.SoundKey(i, e.languages[0]));
        }
        if (progress && i > 0 && i % step == 0)
            progress->SetPos(i);
        return true;
    });
    if (!out.schedule.Ok())
        return out;
    // The records go only if the schedule is packed as well, so a failure of
    // either leaves both as they were.
    std::unique_ptr<CShiftedProgress> second;
    if (progress)
        second = std::make_unique<CShiftedProgress>(*progress, n);
    QList<int> packed;
    out.dictionary = m_dictionary.Remove(removed, [&] {
        out.schedule = m_schedule.Pack(&packed, nullptr, second.get());
        return out.schedule.Ok();
    });
    if (!out.schedule.Ok() || !out.dictionary.Ok())
        return out;
    m_dictionary.RemoveSounds(keys);
    if (progress)
        progress->SetPos(2 * n);
    return out;
}

CRepetitionDictionary::Outcome CRepetitionStore::Rebuild(CProgress* progress) {
    if (m_busy)
        return CRepetitionDictionary::Outcome{CRepetitionDictionary::Status::Io,
                                              m_dictionary.Path(), QStringLiteral("busy")};
    CBusyScope busy(m_busy);
    const CRepetitionDictionary::Outcome out = m_dictionary.Rebuild(m_schedule, progress);
    m_loaded = m_dictionary.IsOpen() && m_schedule.IsOpen();
    return out;
}
