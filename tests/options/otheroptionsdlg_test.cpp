/*
 * Drives the dialog that packs the repetition data or rebuilds the repetition dictionary, by
 * clicking its buttons over a store in a temporary folder. SetUp() fills the store with three
 * words through a file layer that can be told to fail, and Open() shows a dialog whose messages go
 * to a scripted prompter and whose progress titles are recorded. The tests then compare the
 * messages, the schedule and dictionary counts, and the raw bytes of the data files. Storage
 * faults are switched on just around a click, so the preparation itself succeeds.
 */
#include "otheroptionsdlg.h"

#include "recordingprogress.h"

#include "dictcontext.h"
#include "repeat/schedulefixture.h"
#include "repetitionstore.h"
#include "scriptedprompter.h"
#include "storage/faultystorageio.h"
#include "stringtable.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A repetition store of three learned words in a temporary program folder.
class OtherOptionsDlgTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        m_context.SetLanguages(0, 3, 2);
        // Set before the store opens, so that its file changes go through the layer that later
        // tests make fail.
        m_store.SetIo(&m_io);
        ASSERT_TRUE(m_store.Open(Folder(), true).Ok());
        for (const char* word : {"eins", "zwei", "drei"})
            ASSERT_TRUE(
                m_store.ScheduleLearned(Record(QString::fromLatin1(word)), nullptr, true).Ok());
    }
    // A null store stands for the fixture's own m_store. The dialog keeps a callback into the
    // fixture, so it must not outlive the test body.
    std::unique_ptr<COtherOptionsDlg> Open(bool repetitionMode = false,
                                           CRepetitionStore* store = nullptr) {
        auto dialog = std::make_unique<COtherOptionsDlg>(store ? store : &m_store, repetitionMode,
                                                         CStringTable::English(), m_prompter);
        // Each action gets a progress of its own, named after its button.
        dialog->SetProgressMaker([this](QWidget* parent, const QString& title) {
            EXPECT_NE(parent, nullptr);
            m_progressTitles.append(title);
            return std::unique_ptr<CProgress>(std::make_unique<CRecordingProgress>());
        });
        // Qt reports a child such as the note as visible only while its window is shown, so the
        // visibility checks depend on this.
        dialog->show();
        return dialog;
    }
    QString File(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Joins the bytes of the three data files, so that one comparison notices a change in any of
    // them. The backup file is left out.
    QByteArray Files() const {
        return FileBytes(File("dtrepeat.ini")) + FileBytes(File("zkrepeat.pdb")) +
               FileBytes(File("zkrepeat.snd"));
    }

    // Declared before m_store, since members are destroyed in reverse order: the store, which was
    // given this address, goes first.
    CFaultyStorageIo m_io;
    CScriptedPrompter m_prompter;
    QStringList m_progressTitles;
    CDictContext m_context{&m_prompter, nullptr, &m_clock};
    CRepetitionStore m_store{m_context, m_clock, m_runStamp, &m_prompter, CStringTable::English()};
};

} // namespace

TEST_F(OtherOptionsDlgTest, PackDropsFinishedEntriesAndNamesTheBackup) {
    ASSERT_TRUE(m_store.Schedule().Drop(1).Ok());
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Other preferences"));
    EXPECT_FALSE(dialog->Note()->isVisible());
    QTest::mouseClick(dialog->PackButton(), Qt::LeftButton);
    EXPECT_EQ(m_prompter.Messages(),
              QStringList{QStringLiteral("Operation completed.\n\nBackup copy is ") +
                          File("dtrepeat.bak")});
    // Three words less the dropped one. The schedule and the dictionary must shrink together, or
    // they would lose step.
    EXPECT_EQ(m_store.Schedule().Count(), 2);
    EXPECT_EQ(m_store.Dictionary().RecordCount(), 2);
    EXPECT_TRUE(m_store.Consistent());
    EXPECT_EQ(m_progressTitles, QStringList{QStringLiteral("Pack the data of repeating")});
    // The dialog stays for the next action.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OtherOptionsDlgTest, RebuildMakesTheDictionaryFromTheSchedule) {
    // A repetition dictionary that lost step with the schedule.
    ASSERT_TRUE(
        m_store.Dictionary().Append(QStringLiteral("x"), QString(), QStringLiteral("y")).Ok());
    // Makes sure the extra record really broke the match, so that Consistent() after the click
    // shows the work of the rebuild.
    ASSERT_FALSE(m_store.Consistent());
    auto dialog = Open();
    QTest::mouseClick(dialog->RebuildButton(), Qt::LeftButton);
    EXPECT_EQ(m_prompter.Messages(), QStringList{QStringLiteral("Operation completed.")});
    EXPECT_EQ(m_progressTitles,
              QStringList{QStringLiteral("Create 'zkrepeat.pdb' from 'dtrepeat.ini'")});
    EXPECT_TRUE(m_store.Consistent());
    EXPECT_EQ(m_store.Dictionary().RecordCount(), 3);
    EXPECT_EQ(m_store.Dictionary().Database().GetPoints(0), 0);
}

TEST_F(OtherOptionsDlgTest, FailedPackIsToldAndLeavesTheFiles) {
    ASSERT_TRUE(m_store.Schedule().Drop(1).Ok());
    // Taken after Drop(), so the comparison covers the pack alone.
    const QByteArray before = Files();
    auto dialog = Open();
    // A file system that takes no change.
    m_io.readOnlyFileSystem = true;
    QTest::mouseClick(dialog->PackButton(), Qt::LeftButton);
    // Lifted before the checks, so that the fault does not reach into the store's later work or
    // the teardown.
    m_io.readOnlyFileSystem = false;
    ASSERT_EQ(m_prompter.Messages().size(), 1);
    const QString text = m_prompter.Messages()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("The data of repeating were not packed")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("completed")));
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(m_store.Consistent());
    // A dropped entry still counts until a pack succeeds: 3 here, against 2 after the good pack.
    EXPECT_EQ(m_store.Schedule().Count(), 3);
}

TEST_F(OtherOptionsDlgTest, FailedRebuildIsToldAndTheOldFilesAreTakenUpAgain) {
    auto dialog = Open();
    // The disk fills at each change in turn, until the rebuild fails: the
    // first failure comes before anything new is written.
    bool failed = false;
    // k picks the change at which the disk fills. If the rebuild completes all the same, the next
    // k is tried; if 20 tries bring no failure, failed stays false and the last check reports it.
    for (int k = 1; k <= 20 && !failed; ++k) {
        SCOPED_TRACE(k);
        m_prompter.Clear();
        // Read afresh for each k, because a rebuild that completed in an earlier round may have
        // changed the files.
        const QByteArray before = Files();
        m_io.Arm(CFaultyStorageIo::Fault::DiskFull, k);
        QTest::mouseClick(dialog->RebuildButton(), Qt::LeftButton);
        m_io.Arm(CFaultyStorageIo::Fault::None, 0);
        ASSERT_EQ(m_prompter.Messages().size(), 1);
        const QString text = m_prompter.Messages()[0];
        if (text == QStringLiteral("Operation completed."))
            continue;
        failed = true;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The repetition dictionary was not made anew")))
            << text.toStdString();
        EXPECT_EQ(Files(), before);
        // Old files on the disk are not enough: the store must also have the dictionary open again
        // and usable.
        EXPECT_TRUE(m_store.Dictionary().IsOpen());
        EXPECT_TRUE(m_store.Consistent());
    }
    EXPECT_TRUE(failed);
}

TEST_F(OtherOptionsDlgTest, NothingRunsWhileRepeatingOrWithoutTheFiles) {
    const QByteArray before = Files();
    auto repeating = Open(true);
    EXPECT_FALSE(repeating->RebuildButton()->isEnabled());
    EXPECT_FALSE(repeating->PackButton()->isEnabled());
    EXPECT_TRUE(repeating->Note()->isVisible());
    EXPECT_TRUE(repeating->Note()->text().contains(QStringLiteral("End the repetition first")));
    EXPECT_FALSE(repeating->Pack());
    EXPECT_FALSE(repeating->Rebuild());

    // Closed before the second dialog is made, so that this dialog meets a closed store from the
    // start, with no repetition as a second reason to refuse.
    m_store.Close();
    auto closed = Open();
    EXPECT_FALSE(closed->RebuildButton()->isEnabled());
    EXPECT_FALSE(closed->PackButton()->isEnabled());
    EXPECT_TRUE(closed->Note()->isVisible());
    // Not even when called directly: nothing is claimed done.
    EXPECT_FALSE(closed->Pack());
    EXPECT_FALSE(closed->Rebuild());
    EXPECT_TRUE(m_prompter.Messages().isEmpty());
    // The snapshot dates from before Close(), so closing the store must not alter the bytes
    // either.
    EXPECT_EQ(Files(), before);
}
