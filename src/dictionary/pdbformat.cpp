/*
 * Builds the fixed blocks of a dictionary file in memory: each starts as zero bytes and gets its
 * fields at fixed positions, so whatever is not set stays zero. Placing the blocks in a file is
 * left to the caller.
 */
#include "pdbformat.h"

#include <cstring>

QByteArray CPdbFormat::NewHeader(const QString& name, uint32_t localSeconds, uint16_t count)
{
    QByteArray header(kHeaderSize + kFillerSize, '\0');
    char* h = header.data();
    // With at most 31 characters, byte 31 stays zero and ends the name before the attributes at
    // 32.
    const qsizetype length = std::min<qsizetype>(name.size(), kMaxNameLength);
    for (qsizetype i = 0; i < length; ++i)
        h[i] = static_cast<char>(name[i].unicode() & 0xFF);
    PutBE16(h + 32, 0x0008);              // attributes
    PutBE32(h + 36, localSeconds);        // creation date
    PutBE32(h + 40, localSeconds);        // modification date
    PutBE32(h + 44, localSeconds);        // backup date
    PutBE32(h + 52, 80);                  // app-info offset, never kept up to date
    std::memcpy(h + 60, "DATA", 4);
    std::memcpy(h + 64, "ZK01", 4);
    PutBE16(h + kCountOffset, count);
    h[78] = static_cast<char>(0x80);
    h[79] = 0;
    return header;
}

QByteArray CPdbFormat::NewAppInfo(uint8_t language1, uint8_t language2, uint8_t language3)
{
    QByteArray appInfo(kAppInfoSize, '\0');
    appInfo[6] = static_cast<char>(kFlagsUtf16);
    appInfo[9] = static_cast<char>(language1);
    appInfo[10] = static_cast<char>(language2);
    appInfo[11] = static_cast<char>(language3);
    return appInfo;
}

QByteArray CPdbFormat::Entry(uint32_t offset, uint32_t uniqueId)
{
    QByteArray entry(kEntrySize, '\0');
    PutBE32(entry.data(), offset);
    // Three bytes hold the ID, so its top 8 bits are dropped: 0x01020304 is stored as 02 03 04.
    entry[5] = static_cast<char>(uniqueId >> 16);
    entry[6] = static_cast<char>(uniqueId >> 8);
    entry[7] = static_cast<char>(uniqueId);
    return entry;
}
