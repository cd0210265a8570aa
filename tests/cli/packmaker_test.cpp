/*
 * Runs the sounds and pictures commands on a small imported dictionary and compares the packs they
 * write, byte for byte, with packs assembled here by hand. Each test fills a folder with files
 * named after words, runs the command through one CDictCli, then reads its exit code, messages and
 * the resulting pack. Some packs are also read back through the lookup classes, so writing and
 * reading must agree on keys. The refusal tests check that a failed run names the offending files
 * and leaves an earlier pack as it was.
 */
#include "dictcli.h"
#include "fieldlanguage.h"
#include "fixedclock.h"
#include "jpegdecoder.h"
#include "packmaker.h"
#include "picturepack.h"
#include "platform/testwaves.h"
#include "recordingsoundplayer.h"
#include "soundkey.h"
#include "soundpack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- The container layout, built here without the code under test -------------------

QByteArray U32(uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The name holds the finished key, not the word, and the order in a list is the order expected in
// the pack.
struct PackEntry {
    QByteArray name;
    QByteArray data;
};

// Header (data start, count, 0, 0), the index in order, the data back to back.
QByteArray BuildPack(const QList<PackEntry>& entries) {
    QByteArray index;
    QByteArray data;
    for (const PackEntry& e : entries) {
        // An index entry is a length byte, the name, the data size and the offset within the data
        // part. The offset is data.size() before this entry's data is added, so the first is 0 and
        // the second equals the size of the first clip. "APPLE" takes 1 + 5 + 4 + 4 = 14 bytes.
        index += char(e.name.size()) + e.name + U32(uint32_t(e.data.size())) +
                 U32(uint32_t(data.size()));
        data += e.data;
    }
    // The data start counts from the beginning of the pack, with 16 bytes for the four header
    // numbers: a pack holding just "APPLE" has its data at 16 + 14 = 30.
    return U32(uint32_t(16 + index.size())) + U32(uint32_t(entries.size())) + U32(0) + U32(0) +
           index + data;
}

// Clips within a test get different frequencies, so one stored under the wrong key shows up in the
// byte comparison.
QByteArray Wave(int hertz) {
    return testwaves::PcmWave(1, 8000, testwaves::Sine(1, 8000, 400, hertz));
}

QByteArray Picture(QColor colour, const char* format, QSize size = QSize(40, 30)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Gives every test its own temporary folder with a freshly imported dictionary of seven records
// and an empty folder for the files to pack.
class PackMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        // Records: word, translation. The blank word's key is its record
        // number (4); "Apple" shares the key of "apple".
        WriteFile(dir.filePath(QStringLiteral("in.tsv")), "apple\t\tder Apfel\n"
                                                          "a cat (the house) / dog\t\tdie Katze\n"
                                                          "it's\t\tes ist\n"
                                                          "  \t\tnichts\n"
                                                          "Apple\t\tder Apfel\n"
                                                          "pear\t\tdie Birne\n"
                                                          "cheese\t\tder K\xc3\xa4se\n");
        ASSERT_EQ(Run({"import", dir.filePath(QStringLiteral("in.tsv")), Dict(), "--name", "T",
                       "--languages", "English,Phonetic symbols,German"}),
                  0)
            << cli.Errors().constData();
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The marker text keeps a pack that cannot be opened from comparing equal to an empty one.
    static QByteArray FileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString Dict() const { return dir.filePath(QStringLiteral("words.pdb")); }
    QString Folder() const { return dir.filePath(QStringLiteral("files")); }
    QString InFolder(const QString& name) const { return Folder() + u'/' + name; }
    void Put(const QString& name, const QByteArray& bytes) { WriteFile(InFolder(name), bytes); }
    // All runs of a test share one cli, so Errors() and Output() should be read before the next
    // Run.
    int Run(const QStringList& args) { return cli.Run(args); }
    QString Errors() const { return QString::fromUtf8(cli.Errors()); }
    QString Output() const { return QString::fromUtf8(cli.Output()); }

    QTemporaryDir dir;
    // Declared before cli, which is given its address: members are built in this order and
    // destroyed in reverse, so the clock outlives its user.
    CFixedClock clock;
    CDictCli cli{&clock};
};

} // namespace

TEST_F(PackMakerTest, SoundPackHoldsEachKeyOnceInRecordOrderAndPlaysBack) {
    const QByteArray apple = Wave(300), cat = Wave(400), its = Wave(500), four = Wave(600);
    // Named by the word, by its key, or by the word with "/" written as "_".
    Put(QStringLiteral("Apple.wav"), apple);
    Put(QStringLiteral("a cat _ dog.wav"), cat);
    Put(QStringLiteral("IT_S.wav"), its);
    // The blank word is the fourth record and has no letters to make a key from, so its file is
    // named by the record number.
    Put(QStringLiteral("4.wav"), four);
    Put(QStringLiteral("notes.txt"), "not a word");
    ASSERT_EQ(Run({"sounds", Dict(), Folder()}), 0) << Errors().toStdString();

    const QString pack = dir.filePath(QStringLiteral("words.snd"));
    // Entries follow the records, not the file names: "4" comes last although it would sort first.
    // "APPLE" appears once although records 1 and 5 both use it, which is why 4 sounds serve 5
    // records.
    EXPECT_EQ(FileBytes(pack),
              BuildPack({{"APPLE", apple}, {"A_CAT_DOG", cat}, {"IT_S", its}, {"4", four}}));
    // Five of seven records have a sound; the words without one are named.
    EXPECT_TRUE(Output().contains(QStringLiteral("4 sounds, for 5 of 7 records")))
        << Output().toStdString();
    EXPECT_TRUE(Output().contains(QStringLiteral("2 words without a file: \"pear\", \"cheese\"")))
        << Output().toStdString();
    EXPECT_TRUE(Output().contains(QStringLiteral("\"notes.txt\""))) << Output().toStdString();

    // The program finds them as it finds the handheld's packs.
    CFieldLanguage english;
    CRecordingSoundPlayer player;
    CSoundLookupState state;
    const QString companion = dir.filePath(QStringLiteral("words.snd"));
    // The lookup takes the record index from 0, so 1 is the second record. The part in brackets
    // does not enter the key, which is A_CAT_DOG.
    EXPECT_TRUE(CSoundPack::LookUpAndPlay(companion, CSoundPack::Field::Word,
                                          QStringLiteral("a cat (the house) / dog"), english, 1, 0,
                                          &player, false, state));
    // Index 3 is the fourth record; its blank word is looked up under the key "4", one more than
    // the index.
    EXPECT_TRUE(CSoundPack::LookUpAndPlay(companion, CSoundPack::Field::Word, QStringLiteral("  "),
                                          english, 3, 0, &player, false, state));
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(player.Requests().size(), 2);
    EXPECT_EQ(player.Requests()[0].clip, cat);
    EXPECT_EQ(player.Requests()[1].clip, four);

    ASSERT_EQ(Run({"info", Dict()}), 0);
    EXPECT_TRUE(Output().contains(QStringLiteral("words.snd (sound pack of words, 4 entries)")))
        << Output().toStdString();
}

TEST_F(PackMakerTest, TranslationSoundsAreKeyedInTheTranslationsLanguage) {
    const QByteArray kaese = Wave(700), apfel = Wave(800);
    Put(QStringLiteral("der K\u00e4se.wav"), kaese);
    // Differs from the translation in case, in its name and its extension, and must match all the
    // same. Two records translate to "der Apfel", yet the pack holds it once.
    Put(QStringLiteral("der apfel.WAV"), apfel);
    ASSERT_EQ(Run({"sounds", Dict(), Folder(), "--translations"}), 0) << Errors().toStdString();
    CFieldLanguage german;
    german.SetLanguage(4);
    // The key for the umlaut is computed under language 4 instead of being spelled out, so the
    // test pins the language used for packing, not the bytes that the letter turns into.
    const QByteArray kaeseKey = CSoundKey::Of(QStringLiteral("der K\u00e4se"), german, 0);
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("words.sn2"))),
              BuildPack({{"DER_APFEL", apfel}, {kaeseKey, kaese}}));
    // Sounds for translations go to words.sn2 alone; the pack for words must not appear as a side
    // effect.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("words.snd"))));
}

TEST_F(PackMakerTest, PicturePackStoresJpegFilesAfterThreeSkippedBytesAndConvertsPng) {
    const QByteArray red = Picture(Qt::red, "JPEG");
    Put(QStringLiteral("apple.jpg"), red);
    Put(QStringLiteral("cheese.png"), Picture(QColor(0, 0, 255), "PNG", QSize(64, 48)));
    ASSERT_EQ(Run({"pictures", Dict(), Folder()}), 0) << Errors().toStdString();
    const QString pack = dir.filePath(QStringLiteral("words.img"));

    CFieldLanguage english;
    CPictureLookupState state;
    // Index 4 is "Apple", the fifth record, which finds the picture filed as apple.jpg through the
    // shared key.
    ASSERT_TRUE(CPicturePack::Lookup(pack, QStringLiteral("Apple"), english, 4, state));
    QByteArray jpeg;
    ASSERT_EQ(CPicturePack::ReadPicture(pack, state, &jpeg), CPicturePack::Status::Ok);
    EXPECT_EQ(jpeg, red);

    // The PNG became a JPEG of the same picture.
    ASSERT_TRUE(CPicturePack::Lookup(pack, QStringLiteral("cheese"), english, 6, state));
    // Reuses jpeg for the converted picture. The comparison of the whole pack at the end needs
    // these bytes, as the encoder's output is not known beforehand; the decoding below is what
    // checks their content.
    ASSERT_EQ(CPicturePack::ReadPicture(pack, state, &jpeg), CPicturePack::Status::Ok);
    CJpegDecoder::Image image;
    ASSERT_EQ(CJpegDecoder::Decode(jpeg, &image), CJpegDecoder::Status::Ok);
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    // JPEG is lossy, so the blue of the PNG (0, 0, 255) is checked with some tolerance in the red
    // and blue bytes of the first pixel.
    EXPECT_LT(uint8_t(image.rgb[0]), 20);
    EXPECT_GT(uint8_t(image.rgb[2]), 230);

    // Byte for byte: the JPEG file kept whole behind three bytes.
    EXPECT_EQ(FileBytes(pack), BuildPack({{"APPLE", QByteArray(3, '\0') + red},
                                          {"CHEESE", QByteArray(3, '\0') + jpeg}}));
}

TEST_F(PackMakerTest, FilesThatCannotBePackedAreRefusedByNameAndTheOldPackStays) {
    // Any valid pack would do here; its bytes are compared after each refused run.
    const QByteArray old = BuildPack({{"APPLE", Wave(100)}});
    WriteFile(dir.filePath(QStringLiteral("words.snd")), old);
    QByteArray cutWave = Wave(200);
    // A plain PCM wave header takes 44 bytes, so 30 leave a true beginning but no samples.
    cutWave.truncate(30);
    const struct {
        const char* file;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"apple.wav", "plain text, not a wave", "apple.wav: not a wave file that can be played"},
        {"apple.wav", QByteArray(), "apple.wav: not a wave file that can be played"},
        {"apple.wav", cutWave, "apple.wav: not a wave file that can be played"},
        {"apple.wav", Picture(Qt::red, "JPEG"), "apple.wav: not a wave file that can be played"},
        {"apple.mp3", "ID3\x03 an mp3 file", "apple.mp3: not a wave file that can be played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Emptied for each case, or the apple.wav of one case would still lie beside the apple.mp3
        // of the next.
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        Put(QStringLiteral("it's.wav"), Wave(300)); // a good one beside it
        Put(QString::fromUtf8(c.file), c.bytes);
        // With --force the existing pack is no reason to refuse, so the exit code 1 must come from
        // the bad file. One such file stops the whole pack, even with a good one beside it.
        EXPECT_EQ(Run({"sounds", Dict(), Folder(), "--force"}), 1);
        EXPECT_TRUE(Errors().contains(QString::fromUtf8(c.message))) << Errors().toStdString();
        EXPECT_TRUE(Output().isEmpty());
        EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("words.snd"))), old);
        // No half-finished pack may stay behind under the -new name either.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("words.snd-new"))));
    }

    // Pictures that are neither JPEG nor a readable picture, or a JPEG that
    // does not decode.
    QByteArray cutJpeg = Picture(Qt::green, "JPEG");
    // Keeps the JPEG signature but no image data, so a test of the first bytes alone would accept
    // it.
    cutJpeg.truncate(12);
    for (const QByteArray& bad : {QByteArray("GIF89a no"), cutJpeg, Wave(100)}) {
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        Put(QStringLiteral("pear.jpg"), bad);
        // Needs no --force: a refused run writes no words.img, so none exists when the next case
        // starts.
        EXPECT_EQ(Run({"pictures", Dict(), Folder()}), 1);
        EXPECT_TRUE(Errors().contains(QStringLiteral("pear.jpg: "))) << Errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("words.img"))));
    }
}

TEST_F(PackMakerTest, EveryProblemIsNamedAtOnce) {
    // Both clips are good; the fault is that two names lead to one word. The test needs a file
    // system that tells upper from lower case.
    Put(QStringLiteral("apple.wav"), Wave(100));
    Put(QStringLiteral("APPLE.WAV"), Wave(200));
    Put(QStringLiteral("pear.wav"), "nothing");
    Put(QStringLiteral("cheese.wav"), "nothing either");
    EXPECT_EQ(Run({"sounds", Dict(), Folder()}), 1);
    const QString errors = Errors();
    // One line for the pair that shares a word and one for each of the two bad waves: a run that
    // stopped at the first problem would give fewer.
    EXPECT_EQ(errors.count(u'\n'), 3) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("APPLE.WAV, ")) &&
                errors.contains(QStringLiteral("apple.wav: all are named after \"apple\"")))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("pear.wav: not a wave")));
    EXPECT_TRUE(errors.contains(QStringLiteral("cheese.wav: not a wave")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("words.snd"))));
}

TEST_F(PackMakerTest, HugeFilesAndFifosAreRefusedWithoutReadingThem) {
    // A sparse file just over the limit: refused by its size.
    {
        QFile huge(InFolder(QStringLiteral("apple.wav")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte past the limit tests the boundary itself. Growing the file by resize writes no
        // data, so the test stays quick.
        ASSERT_TRUE(huge.resize(CPackMaker::kMaxFileSize + 1));
    }
    // Opening a FIFO for reading normally blocks until a writer comes, so a tool that tried it
    // would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(InFolder(QStringLiteral("pear.wav"))).constData(), 0600),
              0);
    EXPECT_EQ(Run({"sounds", Dict(), Folder()}), 1);
    EXPECT_TRUE(Errors().contains(QStringLiteral("apple.wav: larger than 64 MiB")))
        << Errors().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("words.snd"))));
    // The FIFO is no file of the folder: its word has none.
    ASSERT_TRUE(QFile::remove(InFolder(QStringLiteral("apple.wav"))));
    // With apple.wav gone no usable file is left, and the run still succeeds: words without a
    // sound are reported, not treated as errors.
    EXPECT_EQ(Run({"sounds", Dict(), Folder()}), 0) << Errors().toStdString();
    EXPECT_TRUE(Output().contains(QStringLiteral("\"pear\""))) << Output().toStdString();
}

// The stray files hold "junk", which is no wave, so matching one of them to a word would make the
// run fail instead of passing unnoticed.
TEST_F(PackMakerTest, OddFileNamesAreMatchedOrLeftAloneNeverMisread) {
    const QByteArray its = Wave(300);
    Put(QStringLiteral("it's.wav"), its);
    // Not words of the dictionary: ignored, and said so.
    for (const char* name :
         {"-rf.wav", "a\"b'c.wav", "\xe2\x80\x8f\xd7\xa9.wav", "...wav", " .wav", "x\ny.wav"})
        Put(QString::fromUtf8(name), "junk");
    // A name that is not UTF-8.
    const QByteArray raw = QFile::encodeName(Folder()) + "/\xff\xfe.wav";
    {
        // Made with fopen, because the bytes FF FE are not valid UTF-8 and would not survive the
        // way through a QString path.
        FILE* f = std::fopen(raw.constData(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // A folder named like a word is not a file.
    ASSERT_TRUE(QDir().mkpath(InFolder(QStringLiteral("pear.wav"))));
    ASSERT_EQ(Run({"sounds", Dict(), Folder()}), 0) << Errors().toStdString();
    // A single entry shows that neither the stray names nor the folder called pear.wav got into
    // the pack.
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("words.snd"))), BuildPack({{"IT_S", its}}));
    EXPECT_TRUE(Output().contains(QStringLiteral("1 sounds, for 1 of 7 records")))
        << Output().toStdString();
    ::unlink(raw.constData());
}

TEST_F(PackMakerTest, ExistingPackIsReplacedOnlyWithForce) {
    Put(QStringLiteral("apple.wav"), Wave(100));
    ASSERT_EQ(Run({"sounds", Dict(), Folder()}), 0);
    const QByteArray first = FileBytes(dir.filePath(QStringLiteral("words.snd")));
    // The added file makes a rebuilt pack differ from the first, so the comparison after the
    // refused run would reveal a silent rewrite.
    Put(QStringLiteral("pear.wav"), Wave(200));
    EXPECT_EQ(Run({"sounds", Dict(), Folder()}), 1);
    EXPECT_TRUE(Errors().contains(QStringLiteral("already exists (use --force to replace it)")));
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("words.snd"))), first);
    // The same folder now passes, which shows that the existing pack was the only obstacle.
    ASSERT_EQ(Run({"sounds", Dict(), Folder(), "--force"}), 0);
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("words.snd"))),
              BuildPack({{"APPLE", Wave(100)}, {"PEAR", Wave(200)}}));
    // A folder that is not one, and a dictionary that is not there.
    EXPECT_EQ(Run({"pictures", Dict(), dir.filePath(QStringLiteral("none"))}), 1);
    EXPECT_TRUE(Errors().contains(QStringLiteral("not a folder")));
    EXPECT_EQ(Run({"pictures", dir.filePath(QStringLiteral("none.pdb")), Folder()}), 1);
    // A dictionary that cannot be found must not leave a pack named after it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.img"))));
}
