// Reads arbitrary bytes as an INI file (straight through Parse and from a file
// through Load), writes the document and reads the written form again: writing
// that must give the same bytes. Also takes every value as a number, rectangle
// and time.
#include "fuzzwork.h"
#include "inifile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

QString Units(const char* data, qsizetype size) {
    QString text(size / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(data, text.size(), text.data());
    return text;
}

void CheckWrittenFormIsStable(const CIniFile& ini) {
    const QByteArray first = ini.Serialize();
    CIniFile again;
    again.Parse(Units(first.constData(), first.size()));
    if (again.Serialize() != first)
        std::abort();
    if (again.Sections() != ini.Sections())
        std::abort();
}

void ReadTypedValues(const CIniFile& ini) {
    for (const QString& name : ini.Sections()) {
        const CIniSection* section = ini.Section(name);
        for (const QString& key : section->Keys()) {
            int number = 0;
            if (!ini.GetInt(name, key, number))
                std::abort();
            QString value;
            section->Get(key, value);
            CIniRect rect;
            CIniFile::ParseRect(value, rect);
            QDateTime time;
            if (CIniFile::ParseTime(value, time))
                CIniFile::FormatTime(time);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    CIniFile direct;
    direct.Parse(Units(bytes, qsizetype(size)));
    CheckWrittenFormIsStable(direct);
    ReadTypedValues(direct);

    const QString path = CFuzzWork::Path(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes, qint64(size)) != qint64(size))
            return 0;
    }
    CIniFile loaded;
    loaded.Load(path);
    CheckWrittenFormIsStable(loaded);
    // Load reads what Parse reads once it has found the mark.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE && loaded.Serialize() != direct.Serialize())
        std::abort();
    loaded.Unbind();
    return 0;
}
