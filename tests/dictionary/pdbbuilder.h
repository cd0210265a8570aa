/*
 * Lays out a whole dictionary file in memory from plain field values. A test fills a TestPdb, adds
 * records made by Utf16Record or Latin1Record, and calls Bytes for the image or Write to put it on
 * disk. Bytes derives the record offsets and the category position from the sizes of the parts, so
 * these stay consistent when records or names change.
 */
#pragma once

// Builds dictionary files byte by byte, independently of the code under test,
// so that tests can compare whole files.

#include "testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TestRecord {
    QByteArray bytes; // three terminated texts, already encoded
    uint8_t category = 0;
    uint8_t points = 0;
    uint32_t uniqueId = 0;
};

// Writes the low byte of a code unit first, then two zero bytes as terminator: "A" becomes 41 00
// 00 00. An empty text is the terminator alone, and a character outside the basic plane takes two
// units.
inline QByteArray Utf16z(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    out.append(2, '\0');
    return out;
}

inline TestRecord Utf16Record(const QString& f1, const QString& f2, const QString& f3,
                              uint8_t category = 0, uint8_t points = 0, uint32_t uniqueId = 0) {
    return {Utf16z(f1) + Utf16z(f2) + Utf16z(f3), category, points, uniqueId};
}

inline TestRecord Latin1Record(const QByteArray& f1, const QByteArray& f2, const QByteArray& f3,
                               uint8_t category = 0, uint8_t points = 0, uint32_t uniqueId = 0) {
    QByteArray bytes = f1 + '\0' + f2 + '\0' + f3 + '\0';
    return {bytes, category, points, uniqueId};
}

struct TestPdb {
    QByteArray name = "Test";
    uint32_t date = 0;
    uint8_t flags = 0x02;
    uint8_t levelFlags = 0;
    uint8_t languages[3] = {0, 3, 2};
    uint16_t blockStart = 0, currentRecord = 0, learnedCount = 0;
    uint8_t blockLearned = 0;
    bool hasCategories = false;
    uint8_t selectedCategory = 0;
    std::vector<QByteArray> categoryNames; // 8-bit, without terminators
    // With categories present, zero stands for the computed position; another value is written as
    // given, so a test can store a position that doesn't match the file.
    uint32_t sortInfo = 0;                 // 0: 92 + 8n when categories are present
    std::vector<TestRecord> records;

    // Stores the high byte first, 0x1234 as 12 34, over bytes that are already there; the callers
    // size the array beforehand.
    static void BE16(QByteArray& b, int pos, uint16_t v) {
        b[pos] = char(v >> 8);
        b[pos + 1] = char(v);
    }
    static void BE32(QByteArray& b, int pos, uint32_t v) {
        b[pos] = char(v >> 24);
        b[pos + 1] = char(v >> 16);
        b[pos + 2] = char(v >> 8);
        b[pos + 3] = char(v);
    }

    QByteArray Bytes() const {
        const int n = int(records.size());
        QByteArray header(78, '\0');
        // Copies at most 31 bytes, so the byte at position 31 stays zero and ends the name.
        for (int i = 0; i < name.size() && i < 31; ++i)
            header[i] = name[i];
        BE16(header, 32, 8);
        BE32(header, 36, date);
        BE32(header, 40, date);
        BE32(header, 44, date);
        BE32(header, 52, 80);
        header.replace(60, 8, "DATAZK01");
        // 92 is the 78-byte header, the 2 bytes after the record list and the 12-byte block; 8n is
        // the list itself. With three records the category block starts at 116.
        if (hasCategories)
            BE32(header, 56, sortInfo ? sortInfo : uint32_t(92 + 8 * n));
        BE16(header, 76, uint16_t(n));

        QByteArray tail(2, '\0');
        tail[0] = char(0x80);
        QByteArray appInfo(12, '\0');
        BE16(appInfo, 0, blockStart);
        BE16(appInfo, 2, currentRecord);
        BE16(appInfo, 4, learnedCount);
        appInfo[6] = char(flags);
        appInfo[7] = char(blockLearned);
        appInfo[8] = char(levelFlags);
        appInfo[9] = char(languages[0]);
        appInfo[10] = char(languages[1]);
        appInfo[11] = char(languages[2]);
        tail += appInfo;
        if (hasCategories) {
            QByteArray names;
            for (const QByteArray& c : categoryNames)
                names += c + '\0';
            QByteArray block(6, '\0');
            // The length of the names goes low byte first, unlike the numbers written by BE16 and
            // BE32. It counts the terminators but not this 6-byte block.
            block[0] = char(names.size());
            block[1] = char(names.size() >> 8);
            block[2] = char(names.size() >> 16);
            block[3] = char(names.size() >> 24);
            block[4] = char(selectedCategory);
            tail += block + names;
        }
        QByteArray list;
        QByteArray data;
        // Record offsets count from the start of the file, so the first record lies behind the
        // header, the list and the complete tail. One record and no categories give 78 + 8 + 14 =
        // 100. The tail must be finished before this line.
        uint32_t offset = uint32_t(78 + 8 * n + tail.size());
        for (const TestRecord& r : records) {
            QByteArray entry(8, '\0');
            BE32(entry, 0, offset + uint32_t(data.size()));
            // Only the low 24 bits of the id are stored; byte 4 of the entry stays zero.
            entry[5] = char(r.uniqueId >> 16);
            entry[6] = char(r.uniqueId >> 8);
            entry[7] = char(r.uniqueId);
            list += entry;
            data += r.bytes;
            // Two more bytes follow the texts of a record, so the next offset grows by the text
            // size plus 2.
            data += char(r.category);
            data += char(r.points);
        }
        return header + list + tail + data;
    }

    bool Write(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(Bytes()) >= 0;
    }
};
