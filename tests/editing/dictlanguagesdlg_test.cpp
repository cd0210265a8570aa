/*
 * Checks the dialog that sets the languages of a dictionary's three fields, first alone and then
 * on a document. Two numberings are in play: list names such as 3015, and stored languages, which
 * are the name less 3000 except that English, name 3001, is stored as 0. The document tests build
 * a small 8-bit dictionary, change its languages through Apply or the whole ChangeLanguages
 * command, and compare the document in memory, the file on disk and the remembered defaults.
 */
#include "dictlanguagesdlg.h"

#include "storage/faultystorageio.h"
#include "study/lessonfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const CStringTable& Strings() {
    return CStringTable::English();
}

// An ASSERT in a helper leaves only the helper, so after a missing name the test goes on with the
// old choice instead of a box cleared by index -1.
void Choose(CDictLanguagesDlg& dialog, int field, const char* name) {
    QComboBox* box = dialog.Box(field);
    const int index = box->findText(QString::fromLatin1(name));
    ASSERT_GE(index, 0) << name;
    box->setCurrentIndex(index);
}

void ClickOk(CDictLanguagesDlg& dialog) {
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(DictLanguagesDlg, StartsFromTheGivenNamesAndReturnsTheChosenIds) {
    CDictLanguagesDlg dialog(Strings(), {3004, 3003, 3018});
    dialog.show();
    EXPECT_EQ(dialog.Box(0)->currentText(), QStringLiteral("German"));
    EXPECT_EQ(dialog.Box(1)->currentText(), QStringLiteral("Phonetic symbols"));
    EXPECT_EQ(dialog.Box(2)->currentText(), QStringLiteral("Italian"));

    // 27 names in alphabetical order.
    QComboBox* box = dialog.Box(0);
    ASSERT_EQ(box->count(), 27);
    for (int i = 1; i < box->count(); ++i)
        EXPECT_LT(QString::localeAwareCompare(box->itemText(i - 1), box->itemText(i)), 0);

    Choose(dialog, 0, "English");
    Choose(dialog, 2, "Greek");
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // English is stored as 0; Greek is name 3015, language 15.
    EXPECT_EQ(dialog.Languages(), (std::array<int, 3>{0, 3, 15}));
    EXPECT_EQ(dialog.NameIds(), (std::array<int, 3>{3001, 3003, 3015}));
}

TEST(DictLanguagesDlg, ListWithoutSelectionGivesEnglish) {
    // 9999 matches no name in the list, so box 0 has no selection and its language falls back to
    // 0. Two fields may share a language, here 3002.
    CDictLanguagesDlg dialog(Strings(), {9999, 3002, 3002});
    EXPECT_EQ(dialog.Box(0)->currentIndex(), -1);
    EXPECT_EQ(dialog.Languages(), (std::array<int, 3>{0, 2, 2}));
}

// InitialNameIds takes three zeros for a new dictionary. One nonzero language is enough to use the
// dictionary's own: {15, 0, 0} gives 3015, 3001, 3001, with nothing taken from the remembered
// names.
TEST(DictLanguagesDlg, InitialNames) {
    const std::array<uint32_t, 3> remembered{3004, 3003, 3018};
    struct Case {
        std::array<int, 3> current;
        uint32_t interfaceLanguage;
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        // A new dictionary: the last choices ...
        {{0, 0, 0}, 3001, {3004, 3003, 3018}},
        // ... with Russian for the translation under a Russian interface.
        {{0, 0, 0}, 3002, {3004, 3003, 3002}},
        // An open dictionary: its own languages, English (0) as 3001.
        {{0, 3, 2}, 3002, {3001, 3003, 3002}},
        {{15, 0, 0}, 3001, {3015, 3001, 3001}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDictLanguagesDlg::InitialNameIds(c.current, remembered, c.interfaceLanguage),
                  c.expected);
}

// An 8-bit dictionary whose translations are Russian.
class DictLanguagesDocTest : public LessonFixture {
protected:
    QString MakeRussianDictionary() {
        CDictContext context;
        context.SetLanguages(0, 3, CFieldLanguage::Russian);
        CDictDatabase db(context);
        const QString path = Path("russian.pdb");
        EXPECT_TRUE(db.Create(path, QStringLiteral("russian")));
        // 8-bit text: the bytes are read through the field's character table.
        db.setFlags(db.flags() & ~0x02);
        db.FlushAppInfo();
        db.record.field1 = QStringLiteral("dog");
        db.record.field3 = QStringLiteral("собака");
        EXPECT_TRUE(db.AppendRecord());
        db.Close();
        return path;
    }

    // Reads the languages through a second database object, so the answer comes from the file and
    // not from the document under test.
    static std::array<int, 3> StoredLanguages(const QString& path) {
        CDictContext context;
        CDictDatabase db(context);
        EXPECT_TRUE(db.Open(path, CDictDatabase::OpenMode::ReadOnly));
        return {db.language1, db.language2, db.language3};
    }

    // Runs ChangeLanguages, answering the dialog with answer once it is up.
    bool RunChange(const std::function<void(CDictLanguagesDlg&)>& answer) {
        bool seen = false;
        // Queued before the call because ChangeLanguages does not return until its dialog is
        // closed; the timer then fires inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = dynamic_cast<CDictLanguagesDlg*>(modal);
            if (dialog == nullptr) {
                ADD_FAILURE() << "the languages dialog is not up";
                // An unexpected modal window left open would hold ChangeLanguages, and with it the
                // test, for ever.
                if (modal)
                    modal->close();
                return;
            }
            seen = true;
            // answer has to end the dialog, by OK or reject, for the call below to return.
            answer(*dialog);
        });
        const bool result = CDictLanguagesDlg::ChangeLanguages(*doc, nullptr);
        EXPECT_TRUE(seen);
        return result;
    }
};

TEST_F(DictLanguagesDocTest, ApplyRereadsTheRecordThroughTheNewTableWithoutRewritingIt) {
    const QString path = MakeRussianDictionary();
    CZKDoc& d = Study(path);
    ASSERT_TRUE(d.db.ReadRecord(0));
    // With UTF-16 text the character table would play no part and the text would not change.
    ASSERT_FALSE(d.db.IsUtf16());
    ASSERT_EQ(d.db.record.field3, QStringLiteral("собака"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    CDictLanguagesDlg::Apply(d, {0, 3, 15});

    CFieldLanguage russian;
    russian.SetLanguage(CFieldLanguage::Russian);
    CFieldLanguage greek;
    greek.SetLanguage(15);
    // The expected text is what the same bytes mean in Greek: the word is encoded with the Russian
    // table and decoded with the Greek one.
    const QString shown = greek.ToUnicode(russian.FromUnicode(QStringLiteral("собака")));
    // If both tables gave the same text, the check below would pass without any rereading.
    ASSERT_NE(shown, QStringLiteral("собака"));
    EXPECT_EQ(d.db.record.field3, shown);
    EXPECT_EQ(d.dict.fields[2].LanguageId(), 15);
    EXPECT_EQ(StoredLanguages(path), (std::array<int, 3>{0, 3, 15}));

    // Only the header's language byte changed.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        differing += after[i] != before[i];
    // The third language goes from 2 to 15 in one byte; 0 and 3 keep their values, and the bytes
    // of the text stay.
    EXPECT_EQ(differing, 1);
}

TEST_F(DictLanguagesDocTest, ToolsCommandAppliesOkAndRemembersTheLanguages) {
    const QString path = MakeRussianDictionary();
    CZKDoc& d = Study(path);
    // These differ from the dictionary's own 3001, 3003, 3002, so the names offered below show
    // which set the dialog starts from.
    d.settings.languageDefaults = {3004, 3003, 3018};

    // Offered the dictionary's own languages; OK with Greek for the translation.
    EXPECT_TRUE(RunChange([](CDictLanguagesDlg& dialog) {
        EXPECT_EQ(dialog.Box(0)->currentText(), QStringLiteral("English"));
        EXPECT_EQ(dialog.Box(2)->currentText(), QStringLiteral("Russian"));
        Choose(dialog, 2, "Greek");
        ClickOk(dialog);
    }));
    EXPECT_EQ(StoredLanguages(path), (std::array<int, 3>{0, 3, 15}));
    EXPECT_EQ(d.settings.languageDefaults, (std::array<uint32_t, 3>{3001, 3003, 3015}));

    // Closed without OK: the languages stay, the choice is not taken.
    d.settings.languageDefaults = {3004, 3003, 3018};
    EXPECT_FALSE(RunChange([](CDictLanguagesDlg& dialog) {
        Choose(dialog, 0, "German");
        dialog.reject();
    }));
    EXPECT_EQ(StoredLanguages(path), (std::array<int, 3>{0, 3, 15}));
    EXPECT_EQ(d.dict.fields[0].LanguageId(), 0);
    // The remembered names change even without OK: they become the dictionary's own 0, 3, 15 as
    // names, neither the German picked in the dialog (3004) nor the values set before the call.
    EXPECT_EQ(d.settings.languageDefaults, (std::array<uint32_t, 3>{3001, 3003, 3015}));
}

TEST_F(DictLanguagesDocTest, ApplyToAnUnwritableDictionaryKeepsItsLanguagesAndSaysSo) {
    const QString path = MakeRussianDictionary();
    static CFaultyStorageIo io; // outlives the document
    io.readOnlyFileSystem = false;
    NewDoc().db.SetStorageIo(&io);
    CZKDoc& d = Study(path);
    ASSERT_TRUE(d.db.ReadRecord(0));
    // Turned on only after opening and reading, so that just the write in Apply fails.
    io.readOnlyFileSystem = true;
    prompter.Clear();

    EXPECT_FALSE(CDictLanguagesDlg::Apply(d, {0, 3, 15}));
    ASSERT_EQ(prompter.Messages().size(), 1);
    EXPECT_TRUE(prompter.Messages()[0].contains(path)) << prompter.Messages()[0].toStdString();
    // Screen and file agree: still Russian.
    EXPECT_EQ(d.db.language3, CFieldLanguage::Russian);
    EXPECT_EQ(d.dict.fields[2].LanguageId(), CFieldLanguage::Russian);
    EXPECT_EQ(d.db.record.field3, QStringLiteral("собака"));
    EXPECT_EQ(StoredLanguages(path), (std::array<int, 3>{0, 3, CFieldLanguage::Russian}));
    d.db.Close();
}

TEST_F(DictLanguagesDocTest, ToolsCommandWithoutDictionaryDoesNothing) {
    CZKDoc& d = NewDoc();
    ASSERT_FALSE(d.db.IsOpen());
    // No timer is queued here, so a dialog that did open would leave the test waiting.
    EXPECT_FALSE(CDictLanguagesDlg::ChangeLanguages(d, nullptr));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
