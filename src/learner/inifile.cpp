#include "inifile.h"

#include "smallfilereader.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <cerrno>
#include <ctime>
#include <limits>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

bool IsKeyStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

int Saturate(qint64 value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

// Reads an integer the way %d does: white space, an optional sign, at least one
// digit. Advances pos past what it read.
bool ScanInt(QStringView text, qsizetype& pos, int& value) {
    qsizetype i = pos;
    while (i < text.size() && IsBlank(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    qint64 magnitude = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        if (magnitude <= qint64(std::numeric_limits<int>::max()) + 1)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i == digitsStart)
        return false;
    value = Saturate(negative ? -magnitude : magnitude);
    pos = i;
    return true;
}

bool ScanLiteral(QStringView text, qsizetype& pos, QStringView literal) {
    if (text.size() - pos < literal.size() || text.mid(pos, literal.size()) != literal)
        return false;
    pos += literal.size();
    return true;
}

// Reads "PREFIX(n,n,...)" with count numbers. The closing parenthesis is not
// needed, as sscanf does not report a literal after the last conversion.
bool ScanNumbers(QStringView text, QStringView prefix, int* numbers, int count) {
    qsizetype pos = 0;
    if (!ScanLiteral(text, pos, prefix))
        return false;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !ScanLiteral(text, pos, u","))
            return false;
        if (!ScanInt(text, pos, numbers[i]))
            return false;
    }
    return true;
}

void AppendUtf16Le(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

} // namespace

CIniFile::~CIniFile() {
    Save();
}

void CIniFile::Clear() {
    m_fileName.clear();
    m_sectionOrder.clear();
    m_sections.clear();
}

bool CIniFile::LoadFailed(CFileFailure::Cause cause, int error) {
    m_failure = CFileFailure{m_fileName, cause, error};
    return false;
}

bool CIniFile::Load(const QString& path) {
    Clear();
    m_fileName = path;

    QByteArray bytes;
    if (!CSmallFileReader::Read(path, kMaxFileSize, bytes, m_failure))
        return false;

    QString text;
    if (!DecodeText(bytes, text))
        return LoadFailed(CFileFailure::Cause::Encoding, 0);
    Parse(text);
    return true;
}

bool CIniFile::LoadLearnerFile(const QString& path, CLoadReport& report) {
    report = CLoadReport();
    if (Load(path))
        return true;
    if (m_failure.cause == CFileFailure::Cause::System &&
        (m_failure.error == ENOENT || m_failure.error == ENOTDIR))
        return false; // a first start
    report.unreadable = true;
    report.readFailure = m_failure;
    report.keptAs = CFileFailure::KeepAside(path);
    return false;
}

bool CIniFile::DecodeText(const QByteArray& bytes, QString& text) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    auto utf16 = [&](qsizetype from) {
        // Only whole UTF-16 units count; an odd last byte is dropped.
        text.resize((n - from) / 2);
        qFromLittleEndian<char16_t>(p + from, text.size(), text.data());
    };
    text.clear();
    if (n == 0)
        return true;
    // The program's own form: UTF-16 little-endian after the mark.
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        utf16(0);
        return true;
    }
    // UTF-8, as a text editor saves it, with or without its mark.
    QByteArrayView body(bytes);
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        body = body.sliced(3);
    else if (n >= 2 && p[0] != 0 && p[1] == 0) {
        // UTF-16 little-endian that lost its mark: ASCII in every other byte.
        utf16(0);
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder(body);
    return !decoder.hasError();
}

bool CIniFile::Save(const QString& path) {
    if (!path.isEmpty())
        m_fileName = path;
    if (m_fileName.isEmpty())
        return false;

    m_lastSave = CFileSaver::Save(m_fileName, Serialize(), m_io);
    if (m_lastSave.Ok())
        return true;
    m_failure = CFileFailure::FromErrno(m_fileName, m_lastSave.error);
    return false;
}

bool CIniFile::GetString(const QString& section, const QString& key, QString& value) const {
    auto it = m_sections.constFind(section);
    if (it == m_sections.constEnd())
        return false;
    return it.value().Get(key, value);
}

bool CIniFile::SetString(const QString& section, const QString& key, const QString& value) {
    SectionFor(section).Set(key, value);
    return true;
}

bool CIniFile::GetInt(const QString& section, const QString& key, int& value) const {
    QString text;
    if (!GetString(section, key, text))
        return false;
    value = ParseInt(text);
    return true;
}

bool CIniFile::SetInt(const QString& section, const QString& key, int value) {
    return SetString(section, key, FormatInt(value));
}

const CIniSection* CIniFile::Section(const QString& name) const {
    auto it = m_sections.constFind(name);
    return it == m_sections.constEnd() ? nullptr : &it.value();
}

CIniSection& CIniFile::SectionFor(const QString& name) {
    auto it = m_sections.find(name);
    if (it != m_sections.end())
        return it.value();
    m_sectionOrder.append(name);
    return m_sections[name];
}

void CIniFile::Parse(QStringView text) {
    m_sectionOrder.clear();
    m_sections.clear();

    enum State { BeforeSection, InName, BetweenEntries, InKey, AfterEquals, InValue };
    State state = BeforeSection;
    // Points into the map; only creating a section inserts, and that moves it on.
    CIniSection* current = nullptr;
    qsizetype start = 0;
    QString key;

    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            break;
        switch (state) {
        case BeforeSection:
        case BetweenEntries:
            if (c == u'[') {
                start = i + 1;
                state = InName;
            } else if (state == BetweenEntries && IsKeyStart(c)) {
                start = i;
                state = InKey;
            }
            break;
        case InName:
            if (c == u']') {
                current = &SectionFor(text.mid(start, i - start).toString());
                state = BetweenEntries;
            }
            break;
        case InKey:
            if (c == u'=') {
                key = text.mid(start, i - start).toString();
                state = AfterEquals;
            }
            break;
        case AfterEquals:
            if (c == u'\r' || c == u'\n') {
                current->Set(key, QString());
                state = BetweenEntries;
            } else if (c != u' ' && c != u'\t') {
                start = i;
                state = InValue;
            }
            break;
        case InValue:
            if (c == u'\r' || c == u'\n') {
                current->Set(key, text.mid(start, i - start).toString());
                state = BetweenEntries;
            }
            break;
        }
    }
    if (state == InValue)
        current->Set(key, text.mid(start, i - start).toString());
}

QByteArray CIniFile::Serialize() const {
    QByteArray out;
    const char16_t mark = kByteOrderMark;
    AppendUtf16Le(out, QStringView(&mark, 1));
    for (const QString& name : m_sectionOrder) {
        QString lines = QStringLiteral("\r\n[") + name + QStringLiteral("]\r\n");
        const CIniSection& section = *Section(name);
        for (const QString& key : section.Keys()) {
            QString value;
            section.Get(key, value);
            lines += key + u'=' + value + QStringLiteral("\r\n");
        }
        AppendUtf16Le(out, lines);
    }
    return out;
}

int CIniFile::ParseInt(QStringView text) {
    qsizetype pos = 0;
    int value = 0;
    return ScanInt(text, pos, value) ? value : 0;
}

QString CIniFile::FormatInt(int value) {
    return QString::number(value);
}

bool CIniFile::ParseRect(QStringView text, CIniRect& rect) {
    int n[4];
    if (!ScanNumbers(text, u"RECT(", n, 4))
        return false;
    rect = CIniRect{n[0], n[1], n[2], n[3]};
    return true;
}

QString CIniFile::FormatRect(const CIniRect& rect) {
    return QStringLiteral("RECT(%1,%2,%3,%4)")
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.right)
        .arg(rect.bottom);
}

bool CIniFile::ParseTime(QStringView text, QDateTime& time) {
    int n[5];
    if (!ScanNumbers(text, u"TIME(", n, 5))
        return false;
    // Out-of-range fields are carried over as mktime does; absurd ones are refused
    // so that the arithmetic below cannot overflow.
    for (int v : n) {
        if (v < -1000000 || v > 1000000)
            return false;
    }
    std::tm tm = {};
    tm.tm_year = n[0] - 1900;
    tm.tm_mon = n[1] - 1;
    tm.tm_mday = n[2];
    tm.tm_hour = n[3];
    tm.tm_min = n[4];
    tm.tm_sec = 0;
    tm.tm_isdst = -1; // the system decides whether daylight saving applies
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == std::time_t(-1))
        return false;
    time = QDateTime::fromSecsSinceEpoch(qint64(seconds));
    return true;
}

QString CIniFile::FormatTime(const QDateTime& time) {
    // An invalid time stands for "none", written as the moment 0.
    const std::time_t seconds = time.isValid() ? std::time_t(time.toSecsSinceEpoch()) : 0;
    std::tm tm = {};
    if (!localtime_r(&seconds, &tm))
        tm = std::tm{};
    return QStringLiteral("TIME(%1,%2,%3,%4,%5)")
        .arg(qint64(tm.tm_year) + 1900)
        .arg(tm.tm_mon + 1)
        .arg(tm.tm_mday)
        .arg(tm.tm_hour)
        .arg(tm.tm_min);
}
