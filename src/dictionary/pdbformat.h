#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The fixed layout of a dictionary file: a 78-byte header, a list of 8-byte
// record entries, 2 filler bytes, a 12-byte app-info block, an optional block of
// category names, then the records. Multi-byte numbers are big-endian, except the
// length at the start of the categories block.
class CPdbFormat {
public:
    static constexpr int64_t kHeaderSize = 78;
    static constexpr int64_t kEntrySize = 8;
    static constexpr int64_t kFillerSize = 2;
    static constexpr int64_t kAppInfoSize = 12;
    static constexpr int64_t kCategoriesHeaderSize = 6;
    static constexpr int64_t kEmptyFileSize = kHeaderSize + kFillerSize + kAppInfoSize; // 92
    static constexpr int kMaxRecords = 65535;
    static constexpr int kMaxCategoryNames = 255;
    static constexpr int kMaxNameLength = 31;
    static constexpr int64_t kMaxFileSize = 0xFFFFFFFFLL;

    // Header fields.
    static constexpr int kNameOffset = 0;
    static constexpr int kSortInfoOffset = 56;
    static constexpr int kCountOffset = 76;

    // App-info fields.
    static constexpr int kFlagsAnswerVariants = 0x01;
    static constexpr int kFlagsUtf16 = 0x02;
    static constexpr int kLevelFlagsOwnLevels = 0x01;
    static constexpr int kLevelFlagsCutTail = 0x02;

    static int64_t EntryPos(int64_t i) { return kHeaderSize + kEntrySize * i; }
    static int64_t AppInfoPos(int64_t n) { return kHeaderSize + kEntrySize * n + kFillerSize; }
    static int64_t CategoriesPos(int64_t n) { return AppInfoPos(n) + kAppInfoSize; }

    // The 80 first bytes of a new file: header and filler. The name is cut to 31
    // characters, each stored as the low byte of its UTF-16 unit.
    static QByteArray NewHeader(const QString& name, uint32_t localSeconds, uint16_t count);
    // The 12-byte app-info block of a new file: UTF-16 texts and the three languages.
    static QByteArray NewAppInfo(uint8_t language1, uint8_t language2, uint8_t language3);
    // One record list entry.
    static QByteArray Entry(uint32_t offset, uint32_t uniqueId);

    static uint16_t GetBE16(const char* p)
    {
        return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
    }
    static uint32_t GetBE32(const char* p)
    {
        return (uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) |
               (uint32_t(uint8_t(p[2])) << 8) | uint32_t(uint8_t(p[3]));
    }
    static uint32_t GetLE32(const char* p)
    {
        return (uint32_t(uint8_t(p[3])) << 24) | (uint32_t(uint8_t(p[2])) << 16) |
               (uint32_t(uint8_t(p[1])) << 8) | uint32_t(uint8_t(p[0]));
    }
    static void PutBE16(char* p, uint16_t v)
    {
        p[0] = char(v >> 8);
        p[1] = char(v);
    }
    static void PutBE32(char* p, uint32_t v)
    {
        p[0] = char(v >> 24);
        p[1] = char(v >> 16);
        p[2] = char(v >> 8);
        p[3] = char(v);
    }
    static void PutLE32(char* p, uint32_t v)
    {
        p[0] = char(v);
        p[1] = char(v >> 8);
        p[2] = char(v >> 16);
        p[3] = char(v >> 24);
    }
};
