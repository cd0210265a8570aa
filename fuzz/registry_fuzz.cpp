// Reads arbitrary bytes as a registry file, saves it and reads the saved file
// again: the second reading must hold exactly what the first one did, and the
// settings must read from either without trouble.
#include "registry.h"
#include "settings.h"
#include "stringtable.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool WriteFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CStringTable strings;
    const QString inputPath = Folder().filePath(QStringLiteral("input.reg"));
    const QString savedPath = Folder().filePath(QStringLiteral("saved.reg"));
    if (!WriteFile(inputPath, data, size))
        return 0;

    CRegistry first(inputPath);
    if (!first.Load())
        return 0;

    const QByteArray text = first.ToBytes();
    QFile::remove(savedPath);
    CRegistry saved(savedPath);
    saved.LoadFromBytes(text);
    if (!saved.Save())
        __builtin_trap();
    CRegistry second(savedPath);
    if (!second.Load() || !(second == first) || second.ToBytes() != text)
        __builtin_trap();
    CSettings settings(strings);
    settings.Read(second);
    return 0;
}
