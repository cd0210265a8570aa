// Opens arbitrary bytes as a record-slot file (sometimes with a left-over
// compaction backup beside it), reads every section, looks sections up by name,
// rewrites one in place, renames it, appends one and compacts twice. Aborts
// when a rewrite, a rename or an append touches bytes outside its section, a
// refused change alters the file, what was written is not read back, or
// compacting is not stable.
#include "fuzzwork.h"
#include "recordinifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QString Name(const QString& header) {
    qsizetype n = header.size();
    while (n > 0 && (header[n - 1] == u' ' || header[n - 1] == u'\t' || header[n - 1] == u'\r' ||
                     header[n - 1] == u'\n' || header[n - 1] == u'\v' || header[n - 1] == u'\f'))
        --n;
    return header.left(n);
}

// The end of the whole units behind the mark, where appending starts.
qint64 End(qint64 size) {
    return size < 2 ? 2 : 2 + (size - 2) / 2 * 2;
}

// A change of the file that may touch only the bytes from start to end (end -1:
// to the end of the file). A refused change leaves the file as it was.
void CheckChange(const QString& path, const QByteArray& before, qint64 start, qint64 end, bool done,
                 const char* what) {
    const QByteArray after = CFuzzWork::Read(path);
    if (!done) {
        CFuzzWork::Check(after == before, what);
        return;
    }
    CFuzzWork::Check(after.left(start) == before.left(start), what);
    if (end >= 0)
        CFuzzWork::Check(after.size() == before.size() && after.mid(end) == before.mid(end), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = CFuzzWork::Folder();
    const QString path = CFuzzWork::Path(QStringLiteral("dtrepeat.ini"));
    const QString backup = QDir(folder).filePath(CRecordIniFile::BackupFileName());
    QFile::remove(backup);

    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // A first byte of 0xB2 puts a backup beside the file: the next byte times
    // four bytes of it, the rest is the file.
    if (input.size() > 2 && uint8_t(input[0]) == 0xB2) {
        const qsizetype length = std::min<qsizetype>(uint8_t(input[1]) * 4, input.size() - 2);
        CFuzzWork::Write(backup, input.mid(2, length));
        input = input.mid(2 + length);
    }
    CFuzzWork::Write(path, input);

    CRecordIniFile file;
    if (!file.Open(folder, path))
        return 0;
    QStringList names;
    for (int i = 0; i < 2000 && file.ReadNextSection(); ++i) {
        names << Name(file.Header());
        const QStringList keys = file.Keys();
        for (const QString& key : keys) {
            QString value;
            int number = 0;
            CIniRect rect;
            QDateTime time;
            if (!file.GetString(names.last(), key, value))
                std::abort();
            file.GetInt(names.last(), key, number);
            file.GetRectValue(names.last(), key, rect);
            file.GetTimeValue(names.last(), key, time);
        }
    }
    for (qsizetype i = 0; i < names.size() && i < 20; ++i) {
        QString value;
        file.GetString(names[i], QStringLiteral("num_rep"), value);
    }

    if (!names.isEmpty()) {
        const QString name = names[names.size() / 2];
        QString value;
        file.GetString(name, QString(), value); // makes it current
        const QByteArray before = CFuzzWork::Read(path);
        const qint64 start = file.SectionStart();
        const qint64 next = file.NextSection();
        const bool last = next >= End(before.size());
        const bool written = file.WriteSection();
        const QByteArray after = CFuzzWork::Read(path);
        if (after.left(start) != before.left(start))
            std::abort();
        if (!last && after.mid(next) != before.mid(next))
            std::abort();
        if (!written && after != before)
            std::abort();

        // A value changed in the section is written inside it, and read back.
        QString key;
        if (!file.Keys().isEmpty()) {
            key = file.Keys().first();
            if (!file.SetString(name, key, QStringLiteral("TIME(2008,1,2,3,4)")))
                std::abort();
        }
        {
            const QByteArray kept = CFuzzWork::Read(path);
            const qint64 from = file.SectionStart();
            const qint64 to = file.NextSection() >= End(kept.size()) ? -1 : file.NextSection();
            const bool done = file.WriteSection();
            CheckChange(path, kept, from, to, done, "a section's rewrite touched another");
            QString value;
            if (done && !key.isEmpty() &&
                (!file.GetString(name, key, value) ||
                 value != QStringLiteral("TIME(2008,1,2,3,4)")))
                CFuzzWork::Check(false, "a rewritten value was not read back");
        }
        // A rename rewrites only the section's own bytes.
        {
            const QByteArray kept = CFuzzWork::Read(path);
            const qint64 from = file.SectionStart();
            const qint64 to = file.NextSection() >= End(kept.size()) ? -1 : file.NextSection();
            const bool done = file.RenameSection(QStringLiteral("[Deleted]"));
            CheckChange(path, kept, from, to, done, "a rename touched another section");
        }
    }
    // A new section goes after everything there is and is found again by a
    // fresh reading of the file, with its values.
    {
        const QByteArray kept = CFuzzWork::Read(path);
        const bool done = file.AppendSection(QStringLiteral("[rec-7]")) &&
                          file.SetInt(QStringLiteral("[rec-7]"), QStringLiteral("num_rep"), 3) &&
                          file.SetRectValue(QStringLiteral("[rec-7]"), QStringLiteral("lang"),
                                            CIniRect{1, 2, 3, 0}) &&
                          file.WriteSection();
        CheckChange(path, kept, End(kept.size()), -1, done, "an appended section touched another");
        if (done) {
            CRecordIniFile again;
            if (!again.Open(folder, path))
                CFuzzWork::Check(false, "a file with an appended section cannot be opened");
            QString header;
            QStringList keys;
            QStringList values;
            for (int i = 0; i < 4000 && again.ReadNextSection(); ++i) {
                header = again.Header();
                keys = again.Keys();
                values = again.Values();
            }
            CFuzzWork::Check(
                Name(header) == QStringLiteral("[rec-7]") &&
                    keys == QStringList{QStringLiteral("num_rep"), QStringLiteral("lang")} &&
                    values.value(0) == QStringLiteral("3"),
                "an appended section was not read back last");
        }
    }

    // Compacting is what an interrupted compaction is finished with, so doing it
    // again must change nothing.
    if (file.Compact(folder, path)) {
        const QByteArray once = CFuzzWork::Read(path);
        CRecordIniFile again;
        if (!again.Open(folder, path))
            std::abort();
        while (again.ReadNextSection()) {
        }
        if (!again.Compact(folder, path) || CFuzzWork::Read(path) != once)
            std::abort();
    }
    return 0;
}
