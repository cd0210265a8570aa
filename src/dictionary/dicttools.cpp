#include "dicttools.h"

#include "clock.h"
#include "dictcontext.h"
#include "dictdatabase.h"
#include "dictnotes.h"
#include "progress.h"
#include "prompter.h"
#include "random.h"
#include "stringtable.h"

#include <utility>
#include <vector>

namespace {

constexpr int kQuestionCleanStatistics = 65030;
constexpr int kQuestionRandomOrder = 65072;

bool Ask(CPrompter* prompter, const QString& question) {
    return prompter && prompter->Ask(question);
}

// Reads a record with its texts as stored, whatever the display modes.
class CRawReadScope {
public:
    explicit CRawReadScope(CDictDatabase& db)
        : m_db(db), m_swap(db.swapFields), m_hide(db.hidePhonetics) {
        db.swapFields = false;
        db.hidePhonetics = false;
    }
    ~CRawReadScope() {
        m_db.swapFields = m_swap;
        m_db.hidePhonetics = m_hide;
    }

private:
    CDictDatabase& m_db;
    bool m_swap;
    bool m_hide;
};

// The pair-exchange shuffle over the candidates (record indexes, ascending):
// candidate k exchanges its contents with a randomly drawn candidate that has
// not been placed yet.
CDictTools::Outcome Shuffle(CDictDatabase& db, const std::vector<int>& candidates,
                            const CClock& clock, CRandom& random, CProgress* progress) {
    const int m = int(candidates.size());
    std::vector<bool> placed(static_cast<size_t>(m), false);
    const int seconds = clock.Now().time().second();
    const int step = m / 20;
    if (progress)
        progress->SetRange(0, m);

    auto draw = [&]() { return static_cast<int>((seconds + random.Next()) % uint32_t(m)); };
    // A candidate that is placed sends the search on to the next one that is
    // not, going round from the last to the first. next[i] leads to the first
    // unplaced candidate at i or after it (m: none), with the paths shortened
    // as they are followed, so that the search does not walk long runs of
    // placed candidates again and again.
    std::vector<int> next(static_cast<size_t>(m) + 1);
    for (int i = 0; i <= m; ++i)
        next[size_t(i)] = i;
    auto unplacedFrom = [&](int i) {
        int root = i;
        while (next[size_t(root)] != root)
            root = next[size_t(root)];
        while (next[size_t(i)] != root) {
            const int following = next[size_t(i)];
            next[size_t(i)] = root;
            i = following;
        }
        return root;
    };
    auto place = [&](int i) {
        placed[size_t(i)] = true;
        next[size_t(i)] = i + 1;
    };

    // The exchanges depend only on the random numbers and the placed flags, so
    // they are drawn first and applied in one pass over the file; the file gets
    // the bytes that exchanging record by record would give.
    std::vector<std::pair<int, int>> exchanges;
    CDictTools::Outcome outcome = CDictTools::Outcome::Completed;
    for (int k = 0; k < m; ++k) {
        if (progress && progress->Cancelled()) {
            outcome = CDictTools::Outcome::Cancelled;
            break;
        }
        if (progress && step > 0 && k > 0 && k % step == 0)
            progress->OffsetPos(step);
        if (placed[k])
            continue;
        int j = draw();
        if (placed[j])
            j = draw();
        if (placed[j]) {
            j = unplacedFrom(j);
            if (j == m)
                j = unplacedFrom(0);
        }
        if (j == k)
            continue;
        exchanges.emplace_back(candidates[size_t(k)], candidates[size_t(j)]);
        place(k);
        place(j);
    }
    if (!exchanges.empty()) {
        if (!db.ExchangeRecords(exchanges))
            return CDictTools::Outcome::Failed;
        // As after exchanging record by record, the current record is the
        // second of the last pair, which now holds the first one's contents.
        CRawReadScope raw(db);
        if (!db.ReadRecord(exchanges.back().second))
            return CDictTools::Outcome::Failed;
    }
    if (outcome == CDictTools::Outcome::Completed && progress)
        progress->SetPos(m);
    db.blockStart = 0;
    return outcome;
}

} // namespace

QString CDictTools::CommandTitle(const CStringTable& strings, int id) {
    const QString text = strings.Text(id);
    const qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.mid(newline + 1);
}

CDictTools::Outcome CDictTools::CleanStatistics(CDictDatabase& db, CPrompter* prompter,
                                                const CStringTable& strings, CProgress* progress) {
    if (!Ask(prompter, strings.Text(kQuestionCleanStatistics)) || !db.IsOpen())
        return Outcome::NotStarted;
    const int n = db.RecordCount();
    const int step = n / 10;
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, n);
    }
    // One transaction: the points of every record are zeroed, or of none.
    if (!db.BeginChanges())
        return Outcome::Failed;
    for (int i = 0; i < n; ++i) {
        if (!db.SetPointsAt(i, 0)) {
            db.DiscardChanges();
            return Outcome::Failed;
        }
        if (progress && step > 0 && (i + 1) % step == 0)
            progress->SetPos(i + 1);
    }
    if (progress)
        progress->SetPos(n);
    const uint16_t kept[4] = {db.currentRecord, db.blockStart, db.blockLearned, db.learnedCount};
    db.currentRecord = 0;
    db.blockStart = 0;
    db.blockLearned = 0;
    db.learnedCount = 0;
    db.FlushAppInfo();
    if (!db.CommitChanges()) {
        db.currentRecord = kept[0];
        db.blockStart = kept[1];
        db.blockLearned = kept[2];
        db.learnedCount = kept[3];
        return Outcome::Failed;
    }
    return Outcome::Completed;
}

CDictTools::Outcome CDictTools::RandomOrder(CDictDatabase& db, CPrompter* prompter,
                                            const CStringTable& strings, const CClock& clock,
                                            CRandom& random, CProgress* progress) {
    if (!db.IsOpen())
        return Outcome::NotStarted;
    if (!Ask(prompter, strings.Text(kQuestionRandomOrder)))
        return Outcome::NotStarted;
    std::vector<int> candidates(static_cast<size_t>(db.RecordCount()));
    for (size_t i = 0; i < candidates.size(); ++i)
        candidates[i] = int(i);
    return Shuffle(db, candidates, clock, random, progress);
}

CDictTools::Outcome CDictTools::RandomOrderInCategory(CDictDatabase& db, int category,
                                                      CPrompter* prompter,
                                                      const CStringTable& strings,
                                                      const CClock& clock, CRandom& random,
                                                      CProgress* progress) {
    if (!db.IsOpen())
        return Outcome::NotStarted;
    if (!Ask(prompter, strings.Text(kQuestionRandomOrder)))
        return Outcome::NotStarted;
    std::vector<int> candidates;
    std::vector<uint8_t> categories;
    std::vector<uint8_t> points;
    if (!db.ReadStates(categories, points))
        return Outcome::Failed;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] == category)
            candidates.push_back(int(i));
    }
    return Shuffle(db, candidates, clock, random, progress);
}

CDictTools::NameProblem CDictTools::CheckCategoryName(const QStringList& names, qsizetype entry,
                                                      const QString& name,
                                                      const CFieldLanguage& translations,
                                                      QString* unkept) {
    if (name.trimmed().isEmpty())
        return NameProblem::Empty;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i != entry && names[i] == name)
            return NameProblem::Exists;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return NameProblem::Control;
    }
    const QString lost = CDictNotes::Unkept(name, translations);
    if (unkept)
        *unkept = lost;
    return lost.isEmpty() ? NameProblem::None : NameProblem::Unkept;
}

bool CDictTools::WriteCategoryNames(CDictDatabase& db, const QStringList& names) {
    if (!db.WriteCategoryNames(names))
        return false;
    db.context().categories = names;
    return true;
}

bool CDictTools::DeleteCategory(CDictDatabase& db, int category, CProgress* progress) {
    QStringList names = db.context().categories;
    if (!db.IsOpen() || category < 1 || category >= names.size())
        return false;
    names.removeAt(category);
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, 2);
    }
    std::vector<uint8_t> categories;
    std::vector<uint8_t> points;
    if (!db.ReadStates(categories, points))
        return false;
    for (uint8_t& c : categories) {
        if (c == category)
            c = 0;
        else if (c > category)
            --c;
    }
    if (progress)
        progress->SetPos(1);
    // One transaction: the records are renumbered and the names written, or nothing.
    if (!db.BeginChanges())
        return false;
    if (!db.WriteStates(categories, points) || !db.WriteCategoryNames(names)) {
        db.DiscardChanges();
        return false;
    }
    if (!db.CommitChanges())
        return false;
    if (progress)
        progress->SetPos(2);
    db.context().categories = names;
    return true;
}

CDictTools::Outcome CDictTools::CleanCategory(CDictDatabase& db, int category, int learnedPoints,
                                              CPrompter* prompter, const CStringTable& strings,
                                              CProgress* progress) {
    if (!Ask(prompter, strings.Text(kQuestionCleanStatistics)) || !db.IsOpen())
        return Outcome::NotStarted;
    if (progress) {
        progress->HideCancel();
        progress->SetRange(0, 2);
    }
    std::vector<uint8_t> categories;
    std::vector<uint8_t> points;
    if (!db.ReadStates(categories, points))
        return Outcome::Failed;
    int learned = 0;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] == category)
            points[i] = 0;
        if (points[i] >= learnedPoints)
            ++learned;
    }
    if (progress)
        progress->SetPos(1);
    // One transaction: the points and the study position change together, or not at all.
    if (!db.BeginChanges())
        return Outcome::Failed;
    const uint16_t kept[3] = {db.blockStart, db.blockLearned, db.learnedCount};
    db.blockStart = 0;
    db.blockLearned = 0;
    db.learnedCount = uint16_t(learned);
    bool ok = db.WriteStates(categories, points) && db.FlushAppInfo();
    if (ok)
        ok = db.CommitChanges();
    else
        db.DiscardChanges();
    if (!ok) {
        db.blockStart = kept[0];
        db.blockLearned = kept[1];
        db.learnedCount = kept[2];
        return Outcome::Failed;
    }
    if (progress)
        progress->SetPos(2);
    return Outcome::Completed;
}
