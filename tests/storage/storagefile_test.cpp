#include "storagefile.h"

#include "filesaver.h"
#include "storage/faultystorageio.h"
#include "storagejournal.h"
#include "testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray Pattern(int size) {
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

struct GapCase {
    int size;
    int p;
    int k;
};

} // namespace

class StorageFileGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(StorageFileGap, OpenAndCloseMoveTheTailLikeMemmove) {
    const GapCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    const QByteArray original = Pattern(c.size);

    CStorageFile file;
    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::Create));
    ASSERT_TRUE(file.WriteAt(0, original.constData(), original.size()));
    ASSERT_TRUE(file.OpenGap(c.p, c.k));
    EXPECT_EQ(file.Size(), c.size + c.k);
    file.Close();

    QByteArray grown = FileBytes(path);
    // The gap keeps old bytes; only what lies outside it is promised.
    EXPECT_EQ(grown.left(c.p), original.left(c.p));
    EXPECT_EQ(grown.mid(c.p + c.k), original.mid(c.p));

    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadWrite));
    ASSERT_TRUE(file.CloseGap(c.p + c.k, c.k));
    file.Close();
    EXPECT_EQ(FileBytes(path), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageFileGap,
                         ::testing::Values(GapCase{0, 0, 5}, GapCase{10, 10, 3}, GapCase{10, 0, 8},
                                           GapCase{5000, 78, 8}, GapCase{5000, 100, 1024},
                                           GapCase{5000, 1, 1500}, GapCase{3000, 2999, 4000},
                                           GapCase{4096, 0, 0}));

TEST(StorageFile, ReadsOutsideTheFileFailWithoutTouchingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    CStorageFile file;
    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::Create));
    ASSERT_TRUE(file.WriteAt(0, "abcdef", 6));
    char buf[8];
    EXPECT_TRUE(file.ReadAt(2, buf, 4));
    EXPECT_FALSE(file.ReadAt(3, buf, 4));
    EXPECT_EQ(file.LastFailure(), CStorageFile::Failure::Range);
    EXPECT_FALSE(file.ReadAt(-1, buf, 1));
    EXPECT_FALSE(file.ReadAt(0x7FFFFFFFFFFFFFF0LL, buf, 0x20));
    EXPECT_FALSE(file.CloseGap(3, 4));
    EXPECT_FALSE(file.OpenGap(7, 1));
    EXPECT_EQ(file.Size(), 6);
}

TEST(StorageFile, ReadOnlyFilesRefuseWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hello");
    }
    CStorageFile file;
    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadOnly));
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    EXPECT_FALSE(file.Resize(1));
    EXPECT_EQ(FileBytes(path), QByteArray("hello"));
    EXPECT_FALSE(file.Open(dir.path(), CStorageFile::Mode::ReadOnly));
    EXPECT_FALSE(file.Open(dir.filePath(QStringLiteral("missing")), CStorageFile::Mode::ReadOnly));
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("missing")));
}

// ---- Rollback journal ---------------------------------------------------------------------

namespace {

void PutLE(QByteArray& b, int64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

uint32_t Crc(const QByteArray& bytes) {
    return CStorageJournal::Crc32(0, bytes.constData(), size_t(bytes.size()));
}

// A journal built by hand from its documented layout.
QByteArray JournalHeader(int64_t originalLength, uint32_t salt) {
    QByteArray h("ZVKJRNL1");
    PutLE(h, originalLength, 8);
    PutLE(h, salt, 4);
    h.append(8, '\0');
    PutLE(h, Crc(h), 4);
    return h;
}

QByteArray JournalRecord(uint32_t salt, int64_t pos, const QByteArray& data, int64_t length = -1) {
    QByteArray head;
    PutLE(head, pos, 8);
    PutLE(head, length < 0 ? data.size() : length, 4);
    QByteArray saltBytes;
    PutLE(saltBytes, salt, 4);
    PutLE(head, Crc(saltBytes + head + data), 4);
    return head + data;
}

struct JournalCase {
    const char* name;
    QByteArray journal;
    QByteArray expected; // the file after the next open
    bool opens = true;   // false: the open fails and leaves file and journal alone
};

const QByteArray kChanged = "0123456789abcdefghijKLMNOP"; // a change made the file this
constexpr uint32_t kSalt = 0x5EED1234;

} // namespace

TEST(StorageJournal, Crc32IsTheCommonOne) {
    EXPECT_EQ(CStorageJournal::Crc32(0, "123456789", 9), 0xCBF43926u);
    // Split anywhere, the same.
    EXPECT_EQ(CStorageJournal::Crc32(CStorageJournal::Crc32(0, "12345", 5), "6789", 4),
              0xCBF43926u);
}

TEST(StorageJournal, OpenRollsBackWhatTheJournalHoldsAndNothingElse) {
    const QByteArray header = JournalHeader(20, kSalt);
    const QByteArray first = JournalRecord(kSalt, 2, "XYZ");
    const QByteArray second = JournalRecord(kSalt, 10, "uv");
    QByteArray badCrc = JournalRecord(kSalt, 0, "!!");
    badCrc[12] = char(badCrc[12] ^ 1);
    QByteArray badMagic = header;
    badMagic[0] = 'Y';
    QByteArray badHeaderCrc = header;
    badHeaderCrc[8] = char(21); // length changed, checksum not
    const QByteArray rolledBack = QByteArray("01XYZ56789uvcdefghij");
    const JournalCase cases[] = {
        {"two records", header + first + second, rolledBack},
        {"a torn record ends the walk", header + first + badCrc + second,
         QByteArray("01XYZ56789abcdefghij")},
        {"a record cut short", header + first + second.left(second.size() - 1),
         QByteArray("01XYZ56789abcdefghij")},
        {"only the header", header, kChanged.left(20)},
        {"the cut tail comes back", JournalHeader(30, kSalt) + JournalRecord(kSalt, 26, "QRST"),
         kChanged + "QRST"},
        // A journal that cannot give the file its original length back is not its own.
        {"a cut tail not saved", JournalHeader(30, kSalt) + JournalRecord(kSalt, 20, "QRST"),
         kChanged, false},
        {"a length far beyond the file", JournalHeader(int64_t(1) << 40, kSalt) + first, kChanged,
         false},
        // Journals cut short before the file was touched: removed, the file kept.
        {"empty", QByteArray(), kChanged},
        {"half a header", header.left(16), kChanged},
        {"wrong magic", badMagic + first, kChanged},
        {"header checksum wrong", badHeaderCrc + first, kChanged},
        // Values no writer makes: never trusted.
        {"record past the original length", header + JournalRecord(kSalt, 19, "ab"),
         kChanged.left(20)},
        {"record at a huge position", header + JournalRecord(kSalt, int64_t(1) << 62, "ab"),
         kChanged.left(20)},
        {"record length zero", header + JournalRecord(kSalt, 0, QByteArray()), kChanged.left(20)},
        {"record length past the journal", header + JournalRecord(kSalt, 0, "ab", 0x7FFFFFFF),
         kChanged.left(20)},
        {"record from another journal", header + JournalRecord(kSalt + 1, 2, "XYZ"),
         kChanged.left(20)},
        {"huge original length", JournalHeader(int64_t(1) << 60, kSalt) + first, kChanged},
    };
    for (const JournalCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        const QString journal = CStorageFile::JournalPath(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kChanged);
            QFile j(journal);
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            j.write(c.journal);
        }
        CStorageFile file;
        if (!c.opens) {
            EXPECT_FALSE(file.Open(path, CStorageFile::Mode::ReadOnly));
            EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("does not fit")))
                << qPrintable(file.ErrorString());
            EXPECT_EQ(FileBytes(path), kChanged);
            EXPECT_EQ(FileBytes(journal), c.journal);
            continue;
        }
        ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadOnly))
            << qPrintable(file.ErrorString());
        EXPECT_EQ(file.Size(), c.expected.size());
        file.Close();
        EXPECT_EQ(FileBytes(path), c.expected);
        EXPECT_FALSE(QFile::exists(journal));
    }
}

TEST(StorageJournal, ReadOnlyOpenThatCannotUndoFailsClearly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    const QString journal = CStorageFile::JournalPath(path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kChanged);
        QFile j(journal);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(JournalHeader(20, kSalt) + JournalRecord(kSalt, 2, "XYZ"));
    }
    CFaultyStorageIo readOnly;
    readOnly.readOnlyFileSystem = true;
    CStorageFile file(&readOnly);
    EXPECT_FALSE(file.Open(path, CStorageFile::Mode::ReadOnly));
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("needs write access")))
        << qPrintable(file.ErrorString());
    EXPECT_EQ(FileBytes(path), kChanged);
    EXPECT_TRUE(QFile::exists(journal));

    // With write access the next open undoes it.
    CStorageFile writable;
    ASSERT_TRUE(writable.Open(path, CStorageFile::Mode::ReadOnly));
    EXPECT_EQ(FileBytes(path), QByteArray("01XYZ56789abcdefghij"));
}

TEST(StorageFile, TransactionsNestAndAFailureInsideUndoesAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    const QByteArray original = Pattern(10000);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    CFaultyStorageIo io;
    CStorageFile file(&io);
    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadWrite));

    // Committed: every change stays.
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.WriteAt(5000, "abc", 3));
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.OpenGap(10, 100));
    ASSERT_TRUE(file.Commit());
    ASSERT_TRUE(file.Resize(20));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(FileBytes(path), original.left(20)); // the gap kept its old bytes
    EXPECT_FALSE(QFile::exists(CStorageFile::JournalPath(path)));

    // Rolled back from the outer level: the inner commit is undone as well.
    const QByteArray kept = FileBytes(path);
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.WriteAt(0, "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 30));
    ASSERT_TRUE(file.Commit());
    file.Rollback();
    EXPECT_EQ(file.Size(), 20);
    EXPECT_EQ(FileBytes(path), kept);

    // A write failing inside undoes everything at once and ends nothing but the
    // changes: later ones fail, so do both commits.
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.WriteAt(3, "!", 1));
    ASSERT_TRUE(file.Begin());
    io.Arm(CFaultyStorageIo::Fault::DiskFull, 1); // the page is saved; the data write fails
    EXPECT_FALSE(file.WriteAt(15, "0123456789", 10));
    EXPECT_EQ(FileBytes(path), kept);
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("No space left on device")));
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("left as it was")));
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.InTransaction());
    EXPECT_EQ(FileBytes(path), kept);
    EXPECT_FALSE(QFile::exists(CStorageFile::JournalPath(path)));

    // And the file takes changes again.
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    EXPECT_TRUE(file.WriteAt(0, "ok", 2));
    EXPECT_EQ(FileBytes(path).left(2), QByteArray("ok"));
}

TEST(StorageFile, ReplacementAppearsInOneStepWithThePermissionsKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
    CStorageFile file;
    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadWrite));
    ASSERT_TRUE(file.BeginReplacement());
    ASSERT_TRUE(file.WriteReplacement(4, "tail", 4));
    ASSERT_TRUE(file.WriteReplacement(0, "new ", 4));
    char seen[3];
    ASSERT_TRUE(file.ReadAt(0, seen, 3)); // still the old file
    EXPECT_EQ(QByteArray(seen, 3), QByteArray("old"));
    EXPECT_EQ(FileBytes(path), QByteArray("old contents"));
    ASSERT_TRUE(file.CommitReplacement());
    EXPECT_EQ(file.Size(), 8);
    ASSERT_TRUE(file.WriteAt(8, "!", 1)); // writes go to the new file
    file.Close();
    EXPECT_EQ(FileBytes(path), QByteArray("new tail!"));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(path) & others, QFile::ReadGroup);
    EXPECT_FALSE(QFile::exists(CStorageFile::ReplacementPath(path)));
}

// A crash stops the program at one call: when that call is no write, no write
// after it may reach the file, not even half of one.
TEST(FaultyStorageIo, OnlyTheCallTheCrashHitsIsTorn) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f.bin")));
    const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("g.bin")));
    const struct {
        const char* name;
        std::function<void(CFaultyStorageIo&, int fd)> hit;
    } cases[] = {
        {"truncate", [](CFaultyStorageIo& io, int fd) { io.Ftruncate(fd, 4); }},
        {"rename", [&](CFaultyStorageIo& io, int) { io.Rename(path, other); }},
        {"remove", [&](CFaultyStorageIo& io, int) { io.Unlink(other); }},
        {"create", [&](CFaultyStorageIo& io, int) { io.Open(other, O_RDWR | O_CREAT, 0644); }},
    };
    CFaultyStorageIo io;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(QFile::decodeName(path), "0123456789"));
        const int fd = io.Open(path, O_RDWR, 0);
        ASSERT_GE(fd, 0);
        io.Arm(CFaultyStorageIo::Fault::Crash, 1);
        c.hit(io, fd);
        ASSERT_TRUE(io.Hit());
        EXPECT_LT(io.Pwrite(fd, "abcdefgh", 8, 0), 0);
        io.Close(fd);
        EXPECT_EQ(FileBytes(QFile::decodeName(path)), QByteArray("0123456789"));
        // A new arming starts clean: its first write goes through whole.
        io.Arm(CFaultyStorageIo::Fault::Crash, 2);
        const int again = io.Open(path, O_RDWR, 0);
        EXPECT_EQ(io.Pwrite(again, "abcdefgh", 8, 0), 8);
        io.Close(again);
        EXPECT_EQ(FileBytes(QFile::decodeName(path)), QByteArray("abcdefgh89"));
    }
}

namespace {

// The POSIX calls, except that folders cannot be opened or synced, or that
// permissions cannot be set.
class CFolderFaultIo : public CPosixStorageIo {
public:
    int openError = 0;
    int syncError = 0;
    int chmodError = 0;
    int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_DIRECTORY) && openError) {
            errno = openError;
            return -1;
        }
        return CPosixStorageIo::Open(path, flags, mode);
    }
    int Fsync(int fd) override {
        if (syncError) {
            errno = syncError;
            return -1;
        }
        return CPosixStorageIo::Fsync(fd);
    }
    int Fchmod(int fd, mode_t mode) override {
        if (chmodError) {
            errno = chmodError;
            return -1;
        }
        return CPosixStorageIo::Fchmod(fd, mode);
    }
};

} // namespace

// A change is done only once it survives a power loss: when the folder that
// holds the journal or the renamed file cannot be opened or synced, or the
// kept permissions cannot be set, the change fails with the system's reason.
TEST(StorageFile, FolderSyncAndPermissionFailuresFailTheChange) {
    const struct {
        const char* name;
        int openError, syncError, chmodError;
        const char* reason;
    } cases[] = {
        {"folder cannot be opened", EACCES, 0, 0, "Permission denied"},
        {"folder cannot be synced", 0, EIO, 0, "Input/output error"},
        {"permissions cannot be kept", 0, 0, EPERM, "Operation not permitted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        ASSERT_TRUE(WriteBytes(path, "abcdef"));
        CFolderFaultIo io;
        io.openError = c.openError;
        io.syncError = c.syncError;
        io.chmodError = c.chmodError;
        CStorageFile file(&io);
        if (!c.chmodError) {
            // The journal's name must be durable before the file changes.
            ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadWrite));
            EXPECT_FALSE(file.WriteAt(0, "XY", 2));
            EXPECT_TRUE(file.ErrorString().contains(QLatin1String(c.reason)))
                << qPrintable(file.ErrorString());
            file.Close();
            EXPECT_EQ(FileBytes(path), QByteArray("abcdef"));
        }
        // A file replaced whole.
        EXPECT_FALSE(file.CreateWith(path, QByteArray("new")));
        EXPECT_TRUE(file.ErrorString().contains(QLatin1String(c.reason)))
            << qPrintable(file.ErrorString());
        file.Close();
        if (c.chmodError) {
            EXPECT_EQ(FileBytes(path), QByteArray("abcdef"));
        }
        EXPECT_FALSE(QFile::exists(CStorageFile::ReplacementPath(path)));

        // The whole-file saves of the settings and notes.
        ASSERT_TRUE(WriteBytes(path, "abcdef"));
        const CFileSaver::Outcome saved = CFileSaver::Save(path, "new", &io);
        EXPECT_FALSE(saved.Ok());
        EXPECT_EQ(saved.step, c.chmodError ? CFileSaver::Step::Mode : CFileSaver::Step::SyncFolder);
        EXPECT_TRUE(saved.Describe().contains(QLatin1String(c.reason)))
            << qPrintable(saved.Describe());
        EXPECT_EQ(FileBytes(path), QByteArray(c.chmodError ? "abcdef" : "new"));
        EXPECT_FALSE(QFile::exists(CFileSaver::TemporaryPath(path)));
    }
}

namespace {

// The POSIX calls, counting the ones that wait for the disk or replace a file.
class CCountingIo : public CPosixStorageIo {
public:
    int syncs = 0;
    int renames = 0;
    int Fdatasync(int fd) override {
        ++syncs;
        return CPosixStorageIo::Fdatasync(fd);
    }
    int Fsync(int fd) override {
        ++syncs;
        return CPosixStorageIo::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        ++renames;
        return CPosixStorageIo::Rename(from, to);
    }
};

} // namespace

// Settings and logs are saved at every close, most often unchanged: a save of
// the very bytes the file holds leaves it alone and waits for no disk; any
// other bytes, of the same length or not, replace it.
TEST(FileSaver, SavingTheBytesTheFileHoldsLeavesItAlone) {
    const struct {
        const char* name;
        QByteArray saved;
        bool replaced;
    } cases[] = {
        {"the same bytes", QByteArray("abcdef"), false},
        {"one byte changed", QByteArray("abcdeF"), true},
        {"a byte more", QByteArray("abcdefg"), true},
        {"a byte less", QByteArray("abcde"), true},
        {"empty", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        ASSERT_TRUE(WriteBytes(path, "abcdef"));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QFile::Permissions mode = QFile::permissions(path);
        CCountingIo io;
        const CFileSaver::Outcome saved = CFileSaver::Save(path, c.saved, &io);
        EXPECT_TRUE(saved.Ok()) << qPrintable(saved.Describe());
        EXPECT_EQ(FileBytes(path), c.saved);
        EXPECT_EQ(io.renames, c.replaced ? 1 : 0);
        EXPECT_EQ(io.syncs > 0, c.replaced);
        EXPECT_EQ(QFile::permissions(path), mode);
        EXPECT_FALSE(QFile::exists(CFileSaver::TemporaryPath(path)));
    }
    // A file not there yet is written, empty or not.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    CCountingIo io;
    EXPECT_TRUE(CFileSaver::Save(path, QByteArray(), &io).Ok());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(io.renames, 1);
}

namespace {

// A journal of the present format built by hand: it names the first bytes
// of its file as they were.
QByteArray BoundJournalHeader(int64_t originalLength, uint32_t salt, const QByteArray& start) {
    QByteArray h("ZVKJRNL2");
    PutLE(h, originalLength, 8);
    PutLE(h, salt, 4);
    PutLE(h, start.size(), 4);
    h.append(start.leftJustified(64, '\0', true));
    h.append(4, '\0');
    PutLE(h, Crc(h), 4);
    return h;
}

} // namespace

// A journal is applied only to the file it was made for: the file rolled back
// with it must start as the journal says its file started. One that does not
// is left alone and the open says so; one whose header is damaged is removed
// with a word on standard error.
TEST(StorageJournal, AJournalIsAppliedOnlyToItsOwnFile) {
    const QByteArray rolledBack = QByteArray("01XYZ56789uvcdefghij");
    const QByteArray records = JournalRecord(kSalt, 2, "XYZ") + JournalRecord(kSalt, 10, "uv");
    QByteArray damaged = BoundJournalHeader(20, kSalt, rolledBack) + records;
    damaged[30] = char(damaged[30] ^ 0x40);
    const JournalCase cases[] = {
        {"its own file", BoundJournalHeader(20, kSalt, rolledBack) + records, rolledBack},
        {"its own short file", BoundJournalHeader(20, kSalt, rolledBack.left(5)) + records,
         rolledBack},
        {"another file of the same length",
         BoundJournalHeader(20, kSalt, QByteArray("another dictionary..")) + records, kChanged,
         false},
        {"a damaged header", damaged, kChanged},
    };
    for (const JournalCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        const QString journal = CStorageFile::JournalPath(path);
        ASSERT_TRUE(WriteBytes(path, kChanged));
        ASSERT_TRUE(WriteBytes(journal, c.journal));
        CStorageFile file;
        testing::internal::CaptureStderr();
        const bool opened = file.Open(path, CStorageFile::Mode::ReadOnly);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.opens) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("does not fit")))
                << qPrintable(file.ErrorString());
            EXPECT_EQ(FileBytes(path), kChanged);
            EXPECT_EQ(FileBytes(journal), c.journal);
            continue;
        }
        ASSERT_TRUE(opened) << qPrintable(file.ErrorString());
        file.Close();
        EXPECT_EQ(FileBytes(path), c.expected);
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_EQ(said.find("cut short") != std::string::npos, c.expected == kChanged) << said;
    }
}

// What happened in the field: the journal left by an interrupted change to
// one dictionary, copied beside another of the same length, must not turn the
// other into the first.
TEST(StorageJournal, AJournalCopiedBesideAnotherFileLeavesItAlone) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pdb"));
    const QString b = dir.filePath(QStringLiteral("b.pdb"));
    const QByteArray original = Pattern(9000);
    ASSERT_TRUE(WriteBytes(a, "first dictionary" + original.mid(16)));
    ASSERT_TRUE(WriteBytes(b, "other dictionary" + QByteArray(original.size() - 16, 'o')));
    const QByteArray before = FileBytes(a);
    const QByteArray other = FileBytes(b);

    // The change to a is stopped before its journal is removed.
    CFaultyStorageIo io;
    auto change = [&] {
        CStorageFile file(&io);
        if (!file.Open(a, CStorageFile::Mode::ReadWrite))
            return;
        file.WriteAt(6000, "CHANGED", 7);
    };
    io.Arm(CFaultyStorageIo::Fault::None, 0);
    change();
    ASSERT_TRUE(WriteBytes(a, before));
    io.Arm(CFaultyStorageIo::Fault::Crash, io.Changes());
    change();
    ASSERT_TRUE(io.Hit());
    ASSERT_TRUE(QFile::copy(CStorageFile::JournalPath(a), CStorageFile::JournalPath(b)));

    CStorageFile file;
    EXPECT_FALSE(file.Open(b, CStorageFile::Mode::ReadOnly));
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("does not fit")))
        << qPrintable(file.ErrorString());
    EXPECT_EQ(FileBytes(b), other);
    EXPECT_TRUE(QFile::exists(CStorageFile::JournalPath(b)));
    // Its own file is rolled back with it.
    ASSERT_TRUE(file.Open(a, CStorageFile::Mode::ReadOnly)) << qPrintable(file.ErrorString());
    file.Close();
    EXPECT_EQ(FileBytes(a), before);
}
