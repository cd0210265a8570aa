/*
 * Sets up a complete document for engine tests, with its files in a temporary folder and fakes in
 * place of the clock, the random source, the prompter, the file chooser and the view. NewDoc()
 * builds the document, MakeDictionary() writes a dictionary file, Study() opens it, and Answer()
 * plays one showing to its end. The fakes are fixture members, so a test can script them
 * beforehand and read what they recorded afterwards.
 */
#pragma once

// A document in a temporary folder with scripted services, for engine tests.

#include "dictbuilder.h"
#include "dictchooser.h"
#include "filefailure.h"
#include "fixedclock.h"
#include "lessonobserver.h"
#include "registry.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "stringtable.h"
#include "zkdoc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Counts the calls from the engine and keeps the reported write failures, so tests can check which
// screens were asked for.
class CFakeView : public CLessonObserver {
public:
    void PrepareNextShowing() override { ++prepared; }
    void Redraw() override { ++redraws; }
    void ShowBlockStatistics() override { ++blockStatistics; }
    bool FindPicture() override { return false; }
    void WriteFailed(const CFileFailure& failure, int messageId) override {
        failures.push_back({failure, messageId});
    }
    struct Failure {
        CFileFailure failure;
        int messageId = 0;
    };
    std::vector<Failure> failures;
    int prepared = 0;
    int redraws = 0;
    int blockStatistics = 0;
};

// Answers from values set by the test. New paths are used up from the front, and an empty string
// is returned once none are left; the folders and languages passed in are kept for checking.
class CScriptedChooser : public CDictChooser {
public:
    QString ChooseDictionary(const QString& folder) override {
        folders.append(folder);
        return open;
    }
    QString ChooseNewPath(const QString&) override {
        return newPaths.isEmpty() ? QString() : newPaths.takeFirst();
    }
    bool ChooseLanguages(std::array<int, 3>& languages) override {
        offered = languages;
        languages = chosen;
        return true;
    }
    QString open;
    QStringList newPaths;
    QStringList folders;
    std::array<int, 3> chosen{0, 3, 4};
    std::array<int, 3> offered{};
};

class LessonFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A dictionary of n records named w0, w1, ...; categories and points per record.
    QString MakeDictionary(int n, std::vector<int> categories = {}, std::vector<int> points = {},
                           const char* name = "words.pdb") {
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        // Records beyond the end of either vector get category 0 and 0 points. Points are cut to a
        // byte, so 255 is the highest usable value.
        for (int i = 0; i < n; ++i)
            builder.AddRecord(QStringLiteral("w%1").arg(i), QString(), QStringLiteral("t%1").arg(i),
                              uint8_t(i < int(categories.size()) ? categories[size_t(i)] : 0),
                              uint8_t(i < int(points.size()) ? points[size_t(i)] : 0));
        if (!categories.empty())
            builder.SetCategoryNames({QStringLiteral("one"), QStringLiteral("two")});
        const QString path = Path(name);
        QString error;
        EXPECT_TRUE(builder.Write(path, &error)) << error.toStdString();
        return path;
    }

    // A fresh document over the temporary folder (the settings persist in it).
    CZKDoc& NewDoc() {
        // The old document refers to the registry, so it must go before the registry is replaced.
        doc.reset();
        registry = std::make_unique<CRegistry>(Path("registry.reg"));
        registry->Load();
        doc = std::make_unique<CZKDoc>(CZKDoc::Services{*registry, prompter, clock, random, nullptr,
                                                        strings, Path("data"), &chooser});
        doc->engine.SetObserver(&view);
        return *doc;
    }

    // Opens a dictionary and starts the lesson with the given level set.
    CZKDoc& Study(const QString& path) {
        // An existing document is used again, so settings changed after NewDoc() apply to this
        // lesson.
        CZKDoc& d = doc ? *doc : NewDoc();
        EXPECT_TRUE(d.OpenDictionary(path));
        return d;
    }

    void Answer(bool right) {
        CLessonEngine& e = doc->engine;
        if (right)
            e.AddPoints();
        else
            e.TakePoints();
        // The points are changed and stored while the answered record is still current;
        // NextRecord() comes last because it may move to another one.
        e.CountAnswer(right);
        e.StorePoints();
        e.NextRecord(1);
    }

    int Current() const { return doc->db.currentRecord; }
    int Points(int i) const { return doc->db.GetPoints(i); }

    QTemporaryDir dir;
    CFixedClock clock;
    CSequenceRandom random{{0}};
    CScriptedPrompter prompter{true};
    CStringTable strings;
    CScriptedChooser chooser;
    CFakeView view;
    std::unique_ptr<CRegistry> registry;
    // Declared last and so destroyed first, while the services it refers to still exist.
    std::unique_ptr<CZKDoc> doc;
};
