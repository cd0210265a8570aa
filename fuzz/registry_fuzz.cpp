// Reads arbitrary bytes as a registry file, writes it out and reads that text
// again: the second reading must hold exactly what the first one did and write
// the same text. The settings then read from it. Kept in memory: the file
// layer around the text (Load, Save) is covered by the tests, and its fsync
// would slow the fuzzer a hundredfold.
#include "registry.h"
#include "settings.h"
#include "stringtable.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CStringTable strings;
    CRegistry first(QString{});
    first.LoadFromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray text = first.ToBytes();

    CRegistry second(QString{});
    second.LoadFromBytes(text);
    if (!(second == first) || second.ToBytes() != text)
        __builtin_trap();

    CSettings settings(strings);
    settings.Read(second);
    return 0;
}
