/*
 * Builds a sound or picture pack next to a dictionary from a folder of files named after its words
 * or translations. Make turns the text of each record into a key, turns each file name into a key
 * of the same sort, and pairs the two. It goes over the paired files twice: the first pass reads
 * and checks them and keeps just their sizes, hashes and any converted pictures, and the second
 * reads them again and hands the clips to the pack writer. Writing starts only once no file has a
 * problem, and the clips must follow the order and sizes announced to the writer.
 */
#include "packmaker.h"

#include "dictcontext.h"
#include "dictdatabase.h"
#include "jpegdecoder.h"
#include "packwriter.h"
#include "picturepack.h"
#include "soundkey.h"
#include "soundpack.h"
#include "storagefile.h"
#include "wavedecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Words listed by name in the summary before the rest is only counted.
constexpr int kListedWords = 20;

// A JPEG file opens with the start-of-image marker FF D8, and the third FF begins the next marker.
// A match only picks the branch in Check; the decoder still has to accept the whole file.
bool IsJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF");
}

// With 23 items the text has 20 quoted names and "and 3 more"; with exactly 20 nothing is added.
QString Join(const QStringList& items) {
    QStringList shown = items.mid(0, kListedWords);
    for (QString& s : shown)
        s = QStringLiteral("\"%1\"").arg(s);
    QString text = shown.join(QStringLiteral(", "));
    if (items.size() > kListedWords)
        text += QStringLiteral(" and %1 more").arg(items.size() - kListedWords);
    return text;
}

} // namespace

QString CPackMaker::PackPath(const QString& dictionaryPath, Kind kind) {
    switch (kind) {
    case Kind::WordSounds:
        return CDictDatabase::Companion(dictionaryPath, "snd");
    case Kind::TranslationSounds:
        return CDictDatabase::Companion(dictionaryPath, "sn2");
    case Kind::Pictures:
        return CDictDatabase::Companion(dictionaryPath, "img");
    }
    return QString();
}

// Returns an empty array on any failure, which Check takes as the sign of an unreadable picture.
QByteArray CPackMaker::ConvertToJpeg(const QByteArray& picture) {
    QBuffer in;
    in.setData(picture);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    const QSize size = reader.size();
    // The size is asked for before the pixels are decoded, so an oversized picture is refused
    // without allocating its image. The product is taken in 64 bits because 65536 x 65536 would
    // overflow an int. A format that cannot tell its size up front is refused too.
    if (!size.isValid() || int64_t(size.width()) * size.height() > CJpegDecoder::kMaxPixels)
        return QByteArray();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QByteArray();
    // Transparent parts (the background of most drawings) become white, as
    // the study screen around the picture.
    QImage flat(image.size(), QImage::Format_RGB888);
    // A new QImage holds uninitialised pixels, so the fill must come before drawing.
    flat.fill(Qt::white);
    {
        // The inner scope ends the painter before flat is handed to the writer.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(flat))
        return QByteArray();
    return jpeg;
}

// On failure the result is false and *error holds a message that names the file; on success bytes
// holds exactly what was read, at most kMaxFileSize.
bool CPackMaker::ReadFile(const QString& path, QByteArray* bytes, QString* error) const {
    bytes->clear();
    const int fd = CStorageFile::OpenRegularForReading(path, *error);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && st.st_size > kMaxFileSize) {
        ::close(fd);
        *error = QStringLiteral("%1: larger than %2 MiB").arg(path).arg(kMaxFileSize >> 20);
        return false;
    }
    // Read to the end, never past the limit, whatever the size said.
    try {
        bytes->resize(ok ? qsizetype(st.st_size) : 0);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        *error = QStringLiteral("%1: not enough memory to read it").arg(path);
        return false;
    }
    qsizetype got = 0;
    // The buffer starts at the reported size and grows by 64 KiB whenever it is full, so a file
    // that grew meanwhile is still read to its end. For a 100-byte file the first read fills it,
    // the buffer becomes 65636 bytes, and the next read returns 0. Growth stops at one byte over
    // the limit, and that extra byte tells a file of exactly the limit from a larger one.
    while (ok) {
        if (got == bytes->size()) {
            if (got >= kMaxFileSize + 1)
                break;
            bytes->resize(std::min<qsizetype>(kMaxFileSize + 1, got + 65536));
        }
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        // A signal cut the read short before any data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    // Saved before close, which may overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (!ok) {
        *error = QStringLiteral("%1: cannot read: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(readError)));
        return false;
    }
    // Drops the part of the buffer that was grown but not filled.
    bytes->truncate(got);
    if (got > kMaxFileSize) {
        *error = QStringLiteral("%1: larger than %2 MiB").arg(path).arg(kMaxFileSize >> 20);
        return false;
    }
    return true;
}

// Returns an empty string when the file can be packed, otherwise the message for the user.
// source.path must be set already; for a picture that is not JPEG, source.converted is filled as
// well.
QString CPackMaker::Check(Source& source, const QByteArray& bytes, Kind kind) const {
    if (kind != Kind::Pictures) {
        CWaveDecoder wave;
        if (!wave.Decode(bytes))
            return QStringLiteral("%1: not a wave file that can be played").arg(source.path);
        return QString();
    }
    if (IsJpeg(bytes)) {
        CJpegDecoder::Image image;
        // The decoded image is thrown away: decoding only proves that the file can be shown. The
        // JPEG itself is packed unchanged, so it loses no quality.
        switch (CJpegDecoder::Decode(bytes, &image)) {
        case CJpegDecoder::Status::Ok:
            return QString();
        case CJpegDecoder::Status::TooLarge:
            return QStringLiteral("%1: more than %2 million pixels")
                .arg(source.path)
                .arg(CJpegDecoder::kMaxPixels / 1000000);
        case CJpegDecoder::Status::Memory:
            return QStringLiteral("%1: not enough memory to decode it").arg(source.path);
        case CJpegDecoder::Status::Damaged:
            break;
        }
        return QStringLiteral("%1: a damaged JPEG file").arg(source.path);
    }
    source.converted = ConvertToJpeg(bytes);
    if (source.converted.isEmpty())
        return QStringLiteral("%1: not a JPEG or PNG picture that can be read (or more than %2 "
                              "million pixels)")
            .arg(source.path)
            .arg(CJpegDecoder::kMaxPixels / 1000000);
    return QString();
}

// An empty converted means that the file's own bytes are packed. The length returned must equal
// the size Make puts in the entry for this source.
QByteArray CPackMaker::Clip(const Source& source, const QByteArray& bytes, Kind kind) {
    if (kind != Kind::Pictures)
        return bytes;
    // A picture's data: three bytes the program skips, then the JPEG file.
    return QByteArray(CPicturePack::kSkippedBytes, '\0') +
           (source.converted.isEmpty() ? bytes : source.converted);
}

// Returns false with the reason in m_error and an empty m_summary, or true with the summary
// filled.
bool CPackMaker::Make(const QString& dictionaryPath, const QString& folder, Kind kind, bool force) {
    m_error.clear();
    m_summary.clear();
    auto fail = [this](const QString& error) {
        m_error = error;
        return false;
    };
    const QString target = PackPath(dictionaryPath, kind);
    // exists follows links and is false for a link whose target is gone, so links are tested
    // separately.
    if ((QFileInfo::exists(target) || QFileInfo(target).isSymLink()) && !force)
        return fail(QStringLiteral("%1: already exists (use --force to replace it)").arg(target));
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return fail(QStringLiteral("%1: not a folder").arg(folder));

    // The keys of the records, each once, in record order.
    CDictContext context;
    CDictDatabase db(context);
    if (!db.Open(dictionaryPath, CDictDatabase::OpenMode::ReadOnly))
        return fail(db.LastError());
    const bool translations = kind == Kind::TranslationSounds;
    // The index must go with the field read below: 2 with field3, 0 with field1. Pictures are
    // matched by word, like word sounds.
    const CFieldLanguage& language = context.fields[translations ? 2 : 0];
    // keys holds each key once and sets the order of the pack; recordKeys has one entry per
    // record, repeats included, for the coverage count. wordOf keeps the text of the first record
    // with a key, for messages.
    QList<QByteArray> keys;
    QList<QByteArray> recordKeys;
    QHash<QByteArray, QString> wordOf;
    for (int i = 0; i < db.RecordCount(); ++i) {
        if (!db.ReadRecord(i))
            return fail(db.LastError());
        const QString& text = translations ? db.record.field3 : db.record.field1;
        const QByteArray key = CSoundKey::Of(text, language, i);
        recordKeys.append(key);
        if (!wordOf.contains(key)) {
            wordOf.insert(key, text);
            keys.append(key);
        }
    }
    db.Close();

    // The files, by the key of their names.
    QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    std::map<QByteArray, QStringList> filesOf;
    QStringList unused;
    for (const QFileInfo& file : files) {
        // Only the last suffix is cut, so "e.g..wav" gives "e.g.". A name with nothing but blanks
        // before the suffix cannot stand for a word.
        const QString base = file.completeBaseName();
        if (base.trimmed().isEmpty()) {
            unused.append(file.fileName());
            continue;
        }
        const QByteArray key = CSoundKey::Of(base, language, 0);
        if (wordOf.contains(key))
            filesOf[key].append(file.filePath());
        else
            unused.append(file.fileName());
    }

    QStringList problems;
    QList<Source> sources;
    QStringList missing;
    for (const QByteArray& key : keys) {
        const auto it = filesOf.find(key);
        // A word without a file is no error; it is only reported in the summary.
        if (it == filesOf.end()) {
            missing.append(wordOf.value(key));
            continue;
        }
        // Happens with "cat.wav" and "cat.wave", for example: both names give the same key, and
        // neither file is preferred.
        if (it->second.size() > 1) {
            problems.append(QStringLiteral("%1: all are named after \"%2\"; keep one of them")
                                .arg(it->second.join(QStringLiteral(", ")), wordOf.value(key)));
            continue;
        }
        Source source;
        source.key = key;
        source.path = it->second.first();
        QByteArray bytes;
        QString error;
        if (!ReadFile(source.path, &bytes, &error)) {
            problems.append(error);
            continue;
        }
        const QString problem = Check(source, bytes, kind);
        if (!problem.isEmpty()) {
            problems.append(problem);
            continue;
        }
        // The bytes are dropped after this round; size and hash are enough to notice a change on
        // the second read.
        source.size = bytes.size();
        source.hash = qHash(bytes);
        sources.append(source);
    }
    // Problems are gathered over all the words, so one run reports them together, one per line.
    if (!problems.isEmpty())
        return fail(problems.join(u'\n'));

    QList<CPackWriter::Entry> entries;
    for (const Source& s : sources) {
        // Must mirror Clip: with three skipped bytes, a 1000-byte JPEG is announced as 1003.
        const int64_t size = s.converted.isEmpty() ? s.size : s.converted.size();
        entries.append({s.key, size + (kind == Kind::Pictures ? CPicturePack::kSkippedBytes : 0)});
    }
    CPackWriter writer(m_io);
    if (!writer.Begin(target, entries))
        return fail(writer.ErrorString());
    for (const Source& s : sources) {
        QByteArray bytes;
        QString error;
        if (!ReadFile(s.path, &bytes, &error))
            return fail(error);
        // The announced size and the check both rest on the first read, so a changed file ends the
        // run. This holds for converted pictures too, although their clip comes from the first
        // read.
        if (bytes.size() != s.size || qHash(bytes) != s.hash)
            return fail(QStringLiteral("%1: changed while the pack was written").arg(s.path));
        if (!writer.WriteClip(Clip(s, bytes, kind)))
            return fail(writer.ErrorString());
    }
    if (!writer.Commit())
        return fail(writer.ErrorString());

    QSet<QByteArray> packed;
    for (const Source& s : sources)
        packed.insert(s.key);
    qsizetype covered = 0;
    // Counts records, not keys: if two of three records share a key and only that key has a file,
    // the summary says 1 file for 2 of 3 records.
    for (const QByteArray& key : recordKeys)
        covered += packed.contains(key) ? 1 : 0;
    const QString what =
        kind == Kind::Pictures ? QStringLiteral("pictures") : QStringLiteral("sounds");
    m_summary = QStringLiteral("%1: %2 %3, for %4 of %5 records\n")
                    .arg(target)
                    .arg(sources.size())
                    .arg(what)
                    .arg(covered)
                    .arg(recordKeys.size());
    if (!missing.isEmpty())
        m_summary +=
            QStringLiteral("%1 %2 without a file: %3\n")
                .arg(missing.size())
                .arg(translations ? QStringLiteral("translations") : QStringLiteral("words"),
                     Join(missing));
    if (!unused.isEmpty())
        m_summary += QStringLiteral("%1 files named after no %2: %3\n")
                         .arg(unused.size())
                         .arg(translations ? QStringLiteral("translation") : QStringLiteral("word"),
                              Join(unused));
    return true;
}
