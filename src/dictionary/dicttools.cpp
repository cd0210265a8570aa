#include "dicttools.h"

#include "clock.h"
#include "dictdatabase.h"
#include "progress.h"
#include "prompter.h"
#include "random.h"
#include "stringtable.h"

#include <vector>

namespace {

constexpr int kQuestionCleanStatistics = 65030;
constexpr int kQuestionRandomOrder = 65072;

bool Ask(CPrompter* prompter, const QString& question)
{
    return prompter && prompter->Ask(question);
}

// Reads a record with its texts as stored, whatever the display modes.
class CRawReadScope {
public:
    explicit CRawReadScope(CDictDatabase& db)
        : m_db(db), m_swap(db.swapFields), m_hide(db.hidePhonetics)
    {
        db.swapFields = false;
        db.hidePhonetics = false;
    }
    ~CRawReadScope()
    {
        m_db.swapFields = m_swap;
        m_db.hidePhonetics = m_hide;
    }

private:
    CDictDatabase& m_db;
    bool m_swap;
    bool m_hide;
};

} // namespace

QString CDictTools::CommandTitle(const CStringTable& strings, int id)
{
    const QString text = strings.Text(id);
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.mid(newline + 1);
}

CDictTools::Outcome CDictTools::CleanStatistics(CDictDatabase& db, CPrompter* prompter,
                                                const CStringTable& strings, CProgress* progress)
{
    if (!Ask(prompter, strings.Text(kQuestionCleanStatistics)) || !db.IsOpen())
        return Outcome::NotStarted;
    const int n = db.RecordCount();
    const int step = n / 10;
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, n);
    }
    for (int i = 0; i < n; ++i) {
        if (!db.SetPointsAt(i, 0))
            return Outcome::Failed;
        if (progress && step > 0 && (i + 1) % step == 0)
            progress->SetPos(i + 1);
    }
    if (progress)
        progress->SetPos(n);
    db.currentRecord = 0;
    db.blockStart = 0;
    db.blockLearned = 0;
    db.learnedCount = 0;
    db.FlushAppInfo();
    return Outcome::Completed;
}

CDictTools::Outcome CDictTools::RandomOrder(CDictDatabase& db, CPrompter* prompter,
                                            const CStringTable& strings, const CClock& clock,
                                            CRandom& random, CProgress* progress)
{
    if (!db.IsOpen())
        return Outcome::NotStarted;
    if (!Ask(prompter, strings.Text(kQuestionRandomOrder)))
        return Outcome::NotStarted;

    const int m = db.RecordCount();
    std::vector<bool> placed(static_cast<size_t>(m), false);
    const int seconds = clock.Now().time().second();
    const int step = m / 20;
    if (progress)
        progress->SetRange(0, m);

    auto draw = [&]() { return static_cast<int>((seconds + random.Next()) % uint32_t(m)); };

    CRawReadScope raw(db);
    Outcome outcome = Outcome::Completed;
    for (int k = 0; k < m; ++k) {
        if (progress && progress->Cancelled()) {
            outcome = Outcome::Cancelled;
            break;
        }
        if (progress && step > 0 && k > 0 && k % step == 0)
            progress->OffsetPos(step);
        if (placed[k])
            continue;
        int j = draw();
        if (placed[j])
            j = draw();
        while (placed[j])
            j = (j + 1) % m;
        if (j == k)
            continue;
        if (!db.ReadRecord(k))
            return Outcome::Failed;
        const CDictRecord kept = db.record;
        if (!db.ReadRecord(j))
            return Outcome::Failed;
        if (!db.RewriteRecord(k))
            return Outcome::Failed;
        db.record = kept;
        if (!db.RewriteRecord(j))
            return Outcome::Failed;
        placed[k] = true;
        placed[j] = true;
    }
    if (outcome == Outcome::Completed && progress)
        progress->SetPos(m);
    db.blockStart = 0;
    return outcome;
}
