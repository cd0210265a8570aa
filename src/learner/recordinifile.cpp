#include "recordinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kMark[2] = {0xFF, 0xFE};
constexpr qint64 kCacheBytes = 64 * 1024;
constexpr qint64 kCopyChunk = 64 * 1024;

bool IsWhite(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

QString TrimRight(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && IsWhite(text[n - 1]))
        --n;
    return text.left(n).toString();
}

QString Trim(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsWhite(text[i]))
        ++i;
    return TrimRight(text.mid(i));
}

void AppendUtf16Le(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

bool HasMark(CStorageFile& file) {
    unsigned char mark[2];
    return file.Size() >= 2 && file.ReadAt(0, mark, 2) && mark[0] == kMark[0] &&
           mark[1] == kMark[1];
}

} // namespace

CRecordIniFile::~CRecordIniFile() {
    Close();
}

void CRecordIniFile::Close() {
    m_file.Close();
    m_cache = ReadCache();
    m_hasCurrent = false;
}

qint64 CRecordIniFile::End() const {
    // Only whole UTF-16 units behind the mark count.
    const qint64 size = m_file.Size();
    return size < kDataStart ? kDataStart : kDataStart + (size - kDataStart) / 2 * 2;
}

bool CRecordIniFile::ReadLine(CStorageFile& file, ReadCache& cache, qint64 pos, qint64 end,
                              Line& line) {
    if (pos < 0 || end - pos < 2)
        return false;
    const qint64 units = std::min<qint64>((end - pos) / 2, kMaxLine);
    const qint64 need = units * 2;
    if (pos < cache.pos || pos + need > cache.pos + cache.bytes.size()) {
        const qint64 len = std::min(std::max(kCacheBytes, need), end - pos);
        cache.bytes.resize(len);
        cache.pos = pos;
        if (!file.ReadAt(pos, cache.bytes.data(), len)) {
            cache.bytes.clear();
            cache.failed = true;
            return false;
        }
    }
    const char* p = cache.bytes.constData() + (pos - cache.pos);
    qint64 count = 0;
    while (count < units) {
        const char16_t c = qFromLittleEndian<char16_t>(p + count * 2);
        ++count;
        if (c == u'\n')
            break;
    }
    QString text(count, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, count, text.data());
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.endsWith(u'\r'))
        text.chop(1);
    line.text = text;
    line.start = pos;
    line.end = pos + count * 2;
    return true;
}

bool CRecordIniFile::ReadSection(CStorageFile& file, ReadCache& cache, qint64 pos, qint64 end,
                                 Section& section) {
    Line line;
    if (!ReadLine(file, cache, pos, end, line))
        return false;
    Section s;
    s.start = pos;
    s.header = line.text;
    s.headerEnd = line.end;
    qint64 at = line.end;
    while (ReadLine(file, cache, at, end, line)) {
        if (line.text.startsWith(u'['))
            break;
        const qsizetype eq = line.text.indexOf(u'=');
        if (eq >= 0) {
            s.keys.append(TrimRight(QStringView(line.text).left(eq)));
            s.values.append(Trim(QStringView(line.text).mid(eq + 1)));
            s.widths.append(int(line.text.size()));
        }
        at = line.end;
    }
    s.next = at;
    section = s;
    return true;
}

QByteArray CRecordIniFile::HeaderBytes(const QString& header) {
    QByteArray out;
    AppendUtf16Le(out, header.left(kHeaderWidth).leftJustified(kHeaderWidth, u' ') +
                           QStringLiteral("\r\n"));
    return out;
}

QByteArray CRecordIniFile::SectionBytes(const Section& section) {
    QByteArray out = HeaderBytes(section.header);
    for (qsizetype i = 0; i < section.keys.size(); ++i) {
        const QString& key = section.keys[i];
        const QString& value = section.values[i];
        const int width = section.widths[i];
        QString line = key + QStringLiteral(" = ") + value;
        if (line.size() > width)
            line = key + u'=' + value;
        if (line.size() > width)
            line.truncate(width);
        AppendUtf16Le(out, line.leftJustified(width, u' ') + QStringLiteral("\r\n"));
    }
    return out;
}

bool CRecordIniFile::CopyFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    CFileSaver out(m_io);
    if (!out.Begin(to)) {
        m_lastSave = out.Result();
        return false;
    }
    QByteArray chunk(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0 || (got > 0 && !out.Write(QByteArrayView(chunk.constData(), got)))) {
            out.Abort();
            m_lastSave = out.Result();
            return false;
        }
        if (got == 0)
            break;
    }
    const bool ok = out.Commit();
    m_lastSave = out.Result();
    return ok;
}

bool CRecordIniFile::RemoveBackup(const QString& backup) {
    // The removal must be durable before the file changes again: a backup that
    // came back after a power loss would be compacted over those changes.
    int error = 0;
    return CStorageJournal::RemoveFile(m_file.Io(), backup, &error);
}

bool CRecordIniFile::IsProperPrefix(const QString& prefixPath, const QString& path) {
    QFile a(prefixPath);
    QFile b(path);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() >= b.size())
        return false;
    QByteArray x(kCopyChunk, Qt::Uninitialized);
    QByteArray y(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = a.read(x.data(), x.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (b.read(y.data(), got) != got || std::memcmp(x.constData(), y.constData(), got) != 0)
            return false;
    }
}

CRecordIniFile::Outcome CRecordIniFile::CompactFrom(const QString& source, const QString& target) {
    CStorageFile in(m_io);
    if (!in.Open(source, CStorageFile::Mode::ReadOnly))
        return Outcome::Failed;
    // A file without the mark is read as UTF-16 from its first byte.
    const qint64 start = HasMark(in) ? kDataStart : 0;

    CFileSaver out(m_io);
    if (!out.Begin(target)) {
        m_lastSave = out.Result();
        return Outcome::Failed;
    }
    QByteArray bytes(reinterpret_cast<const char*>(kMark), 2);
    ReadCache cache;
    Section section;
    qint64 pos = start;
    int renumbered = 0;
    bool first = true;
    bool ok = true;
    while (ok && ReadSection(in, cache, pos, in.Size(), section)) {
        pos = section.next;
        // Text ahead of the first header is no section anybody can name; keeping
        // it as the first section would rename the real first one.
        if (!section.header.startsWith(u'['))
            continue;
        // Judged by the header as it will be written, so that compacting the
        // result again changes nothing.
        section.header.truncate(kHeaderWidth);
        if (TrimRight(section.header) == QLatin1String("[Deleted]"))
            continue;
        if (!first)
            section.header = QStringLiteral("[rec-%1]").arg(++renumbered);
        first = false;
        bytes += SectionBytes(section);
        if (bytes.size() >= kCopyChunk) {
            ok = out.Write(bytes);
            bytes.clear();
        }
    }
    // A read error must not pass for the end of the file.
    if (cache.failed || !ok || !out.Write(bytes)) {
        out.Abort();
        m_lastSave = out.Result();
        return Outcome::Failed;
    }
    if (!Probe(CompactStep::FileWritten))
        return Outcome::Halted;
    const bool committed = out.Commit();
    m_lastSave = out.Result();
    if (!committed)
        return Outcome::Failed;
    if (!Probe(CompactStep::FileReplaced))
        return Outcome::Halted;
    return Outcome::Done;
}

bool CRecordIniFile::Compact(const QString& backupFolder, const QString& path) {
    Close();
    const QString backup = QDir(backupFolder).filePath(BackupFileName());
    if (!CopyFile(path, backup))
        return false;
    if (!Probe(CompactStep::BackupMade))
        return false;
    switch (CompactFrom(backup, path)) {
    case Outcome::Done:
        // While the backup is there, the next Open would compact it again.
        return RemoveBackup(backup);
    case Outcome::Failed:
        // The file was not replaced and is whole; the copy is not needed.
        RemoveBackup(backup);
        return false;
    case Outcome::Halted:
        return false;
    }
    return false;
}

bool CRecordIniFile::Recover(const QString& backupFolder, const QString& path) {
    // The backup is made under another name and renamed into place, and the file
    // is replaced the same way, so a backup that is there holds the whole file as
    // it was before compaction. Finishing the compaction from it gives what the
    // interrupted one would have given, whether or not the file was replaced yet.
    const QString backup = QDir(backupFolder).filePath(BackupFileName());
    if (!QFileInfo::exists(backup))
        return true;
    // A compaction that wrote its copy straight to the backup and was stopped
    // while copying leaves a backup that is only the start of the untouched file.
    if (QFileInfo::exists(path) && IsProperPrefix(backup, path)) {
        if (!CopyFile(path, backup))
            return false;
        if (!Probe(CompactStep::BackupMade))
            return false;
    }
    if (CompactFrom(backup, path) != Outcome::Done)
        return false;
    return RemoveBackup(backup);
}

bool CRecordIniFile::ConvertUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // missing: created below; unreadable: opening fails below
    const QByteArray bytes = file.readAll();
    file.close();
    // The program's own form, or UTF-16 that lost its mark, is read as it is.
    if (bytes.isEmpty() || bytes.startsWith(QByteArray(reinterpret_cast<const char*>(kMark), 2)) ||
        (bytes.size() >= 2 && bytes[1] == 0))
        return true;
    QString text;
    if (!CIniFile::DecodeText(bytes, text))
        return true;
    // A text editor's UTF-8, with or without its mark and with either line end:
    // rewritten in the program's form in one step; the compaction that follows
    // gives its lines their widths.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray utf16(reinterpret_cast<const char*>(kMark), 2);
    utf16.resize(2 + text.size() * 2);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), utf16.data() + 2);
    CStorageFile converted(m_io);
    if (!converted.CreateWith(path, utf16))
        return false;
    converted.Close();
    return true;
}

bool CRecordIniFile::Open(const QString& backupFolder, const QString& path) {
    Close();
    m_path = path;
    m_sectionStart = m_headerEnd = m_nextSection = kDataStart;
    m_header.clear();
    m_keys.clear();
    m_values.clear();
    m_widths.clear();

    if (!Recover(backupFolder, path) || !ConvertUtf8(path))
        return false;
    if (!QFileInfo::exists(path)) {
        CStorageFile created(m_io);
        if (!created.Open(path, CStorageFile::Mode::Create) || !created.WriteAt(0, kMark, 2))
            return false;
    }
    if (!m_file.Open(path, CStorageFile::Mode::ReadWrite))
        return false;

    bool ready = false;
    if (HasMark(m_file)) {
        Line line;
        ready = ReadLine(m_file, m_cache, kDataStart, m_file.Size(), line) &&
                line.text.size() >= kHeaderWidth;
    }
    if (!ready) {
        Compact(backupFolder, path);
        // A backup still there would be compacted again at the next Open, undoing
        // whatever is changed meanwhile: do not work on the file then.
        if (QFileInfo::exists(QDir(backupFolder).filePath(BackupFileName())))
            return false;
        if (!m_file.Open(path, CStorageFile::Mode::ReadWrite))
            return false;
    }
    m_cache = ReadCache();
    return true;
}

bool CRecordIniFile::Commit() {
    if (m_file.Commit())
        return true;
    // The file is back as it was; what memory holds of it may not be.
    Forget();
    return false;
}

void CRecordIniFile::Rollback() {
    m_file.Rollback();
    Forget();
}

void CRecordIniFile::Forget() {
    m_cache = ReadCache();
    m_hasCurrent = false;
    m_header.clear();
    m_keys.clear();
    m_values.clear();
    m_widths.clear();
    m_sectionStart = m_headerEnd = m_nextSection = kDataStart;
}

void CRecordIniFile::SetCurrent(const Section& section) {
    m_hasCurrent = true;
    m_header = section.header;
    m_keys = section.keys;
    m_values = section.values;
    m_widths = section.widths;
    m_sectionStart = section.start;
    m_headerEnd = section.headerEnd;
    m_nextSection = section.next;
}

bool CRecordIniFile::ReadNextSection() {
    if (!m_file.IsOpen())
        return false;
    Section section;
    if (!ReadSection(m_file, m_cache, m_nextSection, m_file.Size(), section))
        return false;
    SetCurrent(section);
    return true;
}

bool CRecordIniFile::AppendSection(const QString& name) {
    Section section;
    section.header = name;
    section.start = section.headerEnd = section.next = End();
    SetCurrent(section);
    return true;
}

bool CRecordIniFile::WriteSlot(qint64 start, qint64 slotEnd, const QByteArray& bytes) {
    if (!m_file.IsOpen() || !m_file.IsWritable())
        return false;
    const qint64 slot = slotEnd - start;
    // Growing is allowed only where nothing follows.
    if (bytes.size() > slot && slotEnd < End())
        return false;
    QByteArray out = bytes;
    if (out.size() < slot) {
        // Lines that came shorter than the old ones (only in a file not written
        // here) leave a rest; blank it out as a line of blanks, which readers skip.
        const qint64 units = (slot - out.size()) / 2;
        AppendUtf16Le(out, QString(units - 1, u' ') + u'\n');
    }
    m_cache = ReadCache();
    return m_file.WriteAt(start, out.constData(), out.size());
}

bool CRecordIniFile::WriteSection() {
    if (!m_hasCurrent)
        return false;
    Section section;
    section.header = m_header;
    section.keys = m_keys;
    section.values = m_values;
    section.widths = m_widths;
    QByteArray bytes = SectionBytes(section);
    // A section appended after a last line that has no line end starts a line
    // of its own, or its header would be read as the end of that line.
    qint64 lead = 0;
    if (m_nextSection == m_sectionStart && m_sectionStart == End() && m_sectionStart > kDataStart) {
        char last[2];
        if (!m_file.ReadAt(m_sectionStart - 2, last, 2))
            return false;
        if (last[0] != '\n' || last[1] != 0) {
            QByteArray lineEnd;
            AppendUtf16Le(lineEnd, QStringLiteral("\r\n"));
            lead = lineEnd.size();
            bytes.prepend(lineEnd);
        }
    }
    if (!WriteSlot(m_sectionStart, m_nextSection, bytes))
        return false;
    m_sectionStart += lead;
    bytes.remove(0, lead);
    m_headerEnd = m_sectionStart + HeaderBytes(m_header).size();
    m_nextSection = std::max(m_nextSection, m_sectionStart + bytes.size());
    return true;
}

bool CRecordIniFile::RenameSection(const QString& name) {
    if (!m_hasCurrent)
        return false;
    m_header = name;
    const QByteArray bytes = HeaderBytes(name);
    if (!WriteSlot(m_sectionStart, m_headerEnd, bytes))
        return false;
    m_headerEnd = std::max(m_headerEnd, m_sectionStart + bytes.size());
    m_nextSection = std::max(m_nextSection, m_headerEnd);
    return true;
}

bool CRecordIniFile::MakeCurrent(const QString& name) {
    if (m_hasCurrent && TrimRight(m_header) == name)
        return true;
    if (!m_file.IsOpen())
        return false;
    Line line;
    qint64 pos = kDataStart;
    while (ReadLine(m_file, m_cache, pos, m_file.Size(), line)) {
        if (line.text.startsWith(u'[') && TrimRight(line.text) == name) {
            Section section;
            if (!ReadSection(m_file, m_cache, line.start, m_file.Size(), section))
                return false;
            SetCurrent(section);
            return true;
        }
        pos = line.end;
    }
    return false;
}

int CRecordIniFile::KeyIndex(const QString& key) const {
    return int(m_keys.indexOf(key));
}

bool CRecordIniFile::GetString(const QString& section, const QString& key, QString& value) {
    if (!MakeCurrent(section))
        return false;
    const int i = KeyIndex(key);
    if (i < 0)
        return false;
    value = m_values[i];
    return true;
}

bool CRecordIniFile::GetInt(const QString& section, const QString& key, int& value) {
    QString text;
    if (!GetString(section, key, text))
        return false;
    value = CIniFile::ParseInt(text);
    return true;
}

bool CRecordIniFile::GetRectValue(const QString& section, const QString& key, CIniRect& rect) {
    QString text;
    return GetString(section, key, text) && CIniFile::ParseRect(text, rect);
}

bool CRecordIniFile::GetTimeValue(const QString& section, const QString& key, QDateTime& time) {
    QString text;
    return GetString(section, key, text) && CIniFile::ParseTime(text, time);
}

bool CRecordIniFile::SetString(const QString& section, const QString& key, const QString& value) {
    if (!MakeCurrent(section))
        return false;
    const int i = KeyIndex(key);
    if (i >= 0) {
        m_values[i] = value;
        return true;
    }
    m_keys.append(key);
    m_values.append(value);
    // A line longer than the reader takes in one piece would not read back as one.
    m_widths.append(int(std::min<qsizetype>(key.size() + value.size() + 8, kMaxLine)));
    return true;
}

bool CRecordIniFile::SetInt(const QString& section, const QString& key, int value) {
    return SetString(section, key, CIniFile::FormatInt(value));
}

bool CRecordIniFile::SetRectValue(const QString& section, const QString& key,
                                  const CIniRect& rect) {
    return SetString(section, key, CIniFile::FormatRect(rect));
}

bool CRecordIniFile::SetTimeValue(const QString& section, const QString& key,
                                  const QDateTime& time) {
    return SetString(section, key, CIniFile::FormatTime(time));
}
