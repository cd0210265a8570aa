/*
 * Tests CStorageFile on real files in a temporary directory that goes away with each test. The
 * parameterised test writes known bytes, opens a gap, closes it again and compares the file with
 * the original after both steps; it closes the file before QFile reads it back, so the comparison
 * sees what reached the disk. The other tests check that out-of-range and read-only access is
 * refused and leaves the file as it was.
 */
#include "storagefile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    // i / 251 keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is (1792 + 1) &
    // 0xFF = 1, so a tail misplaced by 256 shows up.
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

struct GapCase {
    int size;
    int p;
    int k;
};

} // namespace

class StorageFileGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(StorageFileGap, OpenAndCloseMoveTheTailLikeMemmove)
{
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

    QByteArray grown = ReadAll(path);
    // The gap keeps old bytes; only what lies outside it is promised.
    EXPECT_EQ(grown.left(c.p), original.left(c.p));
    EXPECT_EQ(grown.mid(c.p + c.k), original.mid(c.p));

    ASSERT_TRUE(file.Open(path, CStorageFile::Mode::ReadWrite));
    // CloseGap takes the end of the gap, where the tail now starts: for p = 78 and k = 8 it gets
    // 86 and moves the tail back to 78.
    ASSERT_TRUE(file.CloseGap(c.p + c.k, c.k));
    file.Close();
    EXPECT_EQ(ReadAll(path), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageFileGap,
                         ::testing::Values(GapCase{0, 0, 5}, GapCase{10, 10, 3}, GapCase{10, 0, 8},
                                           GapCase{5000, 78, 8}, GapCase{5000, 100, 1024},
                                           GapCase{5000, 1, 1500}, GapCase{3000, 2999, 4000},
                                           GapCase{4096, 0, 0}));

TEST(StorageFile, ReadsOutsideTheFileFailWithoutTouchingIt)
{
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
    // The offset plus 0x20 does not fit a signed 64-bit number, so a range check that just adds
    // the two would overflow.
    EXPECT_FALSE(file.ReadAt(0x7FFFFFFFFFFFFFF0LL, buf, 0x20));
    // A gap of 4 bytes ending at 3 would begin at -1.
    EXPECT_FALSE(file.CloseGap(3, 4));
    EXPECT_FALSE(file.OpenGap(7, 1));
    EXPECT_EQ(file.Size(), 6);
}

TEST(StorageFile, ReadOnlyFilesRefuseWrites)
{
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
    EXPECT_EQ(ReadAll(path), QByteArray("hello"));
    EXPECT_FALSE(file.Open(dir.path(), CStorageFile::Mode::ReadOnly));
    EXPECT_FALSE(file.Open(dir.filePath(QStringLiteral("missing")), CStorageFile::Mode::ReadOnly));
    EXPECT_TRUE(file.ErrorString().contains(QStringLiteral("missing")));
}
