/*
 * Checks how CReminderSounds lists the wave files of an ordered set of folders and turns a name
 * into a path. The fixture builds a learner's folder and a program's folder with overlapping names
 * and several entries that must be refused. Names gives the merged list and Resolve the path
 * behind one name, or an empty string. The last test leaves the fixture's folders aside and
 * inspects the chime shipped with the program.
 */
#include "remindersounds.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ReminderSoundsTest : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because the ASSERT macros need a function
    // returning void that they can leave.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Mine()));
        ASSERT_TRUE(QDir().mkpath(Program()));
        ASSERT_TRUE(WriteBytes(Program() + "/Infbeg.wav", "RIFF program"));
        ASSERT_TRUE(WriteBytes(Program() + "/Bell.WAV", "RIFF bell"));
        ASSERT_TRUE(WriteBytes(Program() + "/notes.txt", "not a sound"));
        ASSERT_TRUE(WriteBytes(Mine() + "/Infbeg.wav", "RIFF mine"));
        ASSERT_TRUE(WriteBytes(Mine() + "/alarm.wav", "RIFF alarm"));
        // A real wave file just outside both folders, so a name that climbs out would find
        // something.
        ASSERT_TRUE(WriteBytes(m_dir.filePath("outside.wav"), "RIFF outside"));
        ASSERT_TRUE(QDir().mkpath(Mine() + "/folder.wav"));
        // A named pipe with a fitting name; opening it for reading would block until a writer
        // came.
        ASSERT_EQ(::mkfifo(QFile::encodeName(Mine() + "/pipe.wav").constData(), 0600), 0);
    }
    QString Mine() const { return m_dir.filePath("mine"); }
    QString Program() const { return m_dir.filePath("share/sounds"); }
    // The order sets the precedence: the learner's folder is searched first.
    CReminderSounds Sounds() const { return CReminderSounds({Mine(), Program()}); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReminderSoundsTest, ListsTheWaveFilesOfBothFoldersOnce) {
    // The list ignores case when sorting; by character code "Bell.WAV" would come before
    // "alarm.wav".
    EXPECT_EQ(Sounds().Names(), (QStringList{"alarm.wav", "Bell.WAV", "Infbeg.wav"}));
    // The learner's own file of a name comes before the program's.
    EXPECT_EQ(FileBytes(Sounds().Resolve("Infbeg.wav")), QByteArray("RIFF mine"));
    EXPECT_EQ(FileBytes(Sounds().Resolve("Bell.WAV")), QByteArray("RIFF bell"));
    // A folder that does not exist lists nothing.
    EXPECT_TRUE(CReminderSounds({m_dir.filePath("none")}).Names().isEmpty());
}

TEST_F(ReminderSoundsTest, ResolvesOnlyBareNamesOfRegularWaveFiles) {
    // "../mine/alarm.wav" leads from the learner's folder back to a file that is listed, and is
    // refused all the same: the form of the name counts, not where it ends.
    for (const char* name :
         {"", ".", "..", "../outside.wav", "../mine/alarm.wav", "/etc/passwd", "sub/alarm.wav",
          "..\\outside.wav", "notes.txt", "folder.wav", "pipe.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Sounds().Resolve(QString::fromUtf8(name)).isEmpty());
    }
    EXPECT_FALSE(CReminderSounds::IsBareName("a/b.wav"));
    EXPECT_TRUE(CReminderSounds::IsBareName("Infbeg.wav"));
}

TEST_F(ReminderSoundsTest, TheProgramsChimeIsShippedWithItsResources) {
    const CReminderSounds sounds = CReminderSounds::ForProgram(ZORVIK_RESOURCES_DIR);
    // The program's folder comes last, so that folders before it take precedence.
    EXPECT_EQ(sounds.Folders().last(), QStringLiteral(ZORVIK_RESOURCES_DIR "/sounds"));
    const QString chime = sounds.Resolve("Infbeg.wav");
    ASSERT_FALSE(chime.isEmpty());
    // A short 16-bit PCM mono wave: "RIFF", "WAVE", format 1, 16 bits.
    const QByteArray bytes = FileBytes(chime);
    // The offsets below suit a wave file with a plain 44-byte header, whose samples follow
    // directly.
    ASSERT_GE(bytes.size(), 44);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(bytes.mid(20, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(bytes.mid(34, 2), QByteArray("\x10\x00", 2));
    // The rate is stored low byte first; three of its four bytes are enough for rates below 2^24.
    const quint32 rate = quint8(bytes[24]) | quint8(bytes[25]) << 8 | quint8(bytes[26]) << 16;
    // A 16-bit mono frame takes two bytes: at 8000 frames a second, a file of 8044 bytes lasts
    // 8000 / 16000 = 0.5 seconds.
    const double seconds = double(bytes.size() - 44) / (rate * 2);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);
}
