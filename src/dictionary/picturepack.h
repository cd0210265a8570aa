#pragma once

#include "picturelookupstate.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class CFieldLanguage;

// A dictionary's picture pack: a companion file with the container layout of a
// sound pack (CSoundPack reads it), whose clips are pictures. An entry is named
// by the sound key of the record's word; its data is 3 bytes that are skipped,
// then a JPEG file.
//
// A missing, unreadable or damaged pack, or a missing entry, is simply no
// picture: nothing here shows a message. Every position and size read from the
// pack, or handed back in by the caller, is checked against the file before
// anything is read or allocated.
class CPicturePack {
public:
    // Bytes in front of the JPEG file in an entry's data.
    static constexpr int64_t kSkippedBytes = 3;
    // Shown by the caller when ReadPicture returns Memory.
    static constexpr int kMessageNoMemory = 65043;

    enum class Status {
        Ok,
        Open,    // the pack is missing, not a regular file, or cannot be opened
        Damaged, // the header or the range asked for lies outside the file, or size < 3
        Memory,  // the picture's buffer cannot be had
        Io,      // a read failed
    };

    // The pack of a dictionary: its path with the last three characters
    // replaced by "img". Empty (no pack) for a path shorter than that, which
    // would otherwise name the dictionary itself.
    static QString PackPathOf(const QString& dictionaryPath);

    // Looks up the picture of a record's word: clears state.found, computes the
    // word's sound key (its field's language and the record index, as for the
    // word's sound) and looks it up with LookupKey. Returns state.found.
    static bool Lookup(const QString& packPath, const QString& word, const CFieldLanguage& language,
                       int recordIndex, CPictureLookupState& state);
    // Clears state.found and scans the index of the pack at packPath in order;
    // the first entry named key exactly decides. Its picture is found when its
    // data lies inside the file and holds at least the skipped bytes; then
    // state.offset and state.size are set. A later entry of the same name is
    // never tried. Returns state.found.
    static bool LookupKey(const QString& packPath, const QByteArray& key,
                          CPictureLookupState& state);

    // The JPEG bytes of the picture whose data is size bytes at file position
    // offset of the pack: the data without its first kSkippedBytes bytes.
    // Damaged when size < kSkippedBytes or the range is not inside the pack's
    // data region; jpeg is then empty.
    static Status ReadPicture(const QString& packPath, int64_t offset, int64_t size,
                              QByteArray* jpeg);
    static Status ReadPicture(const QString& packPath, const CPictureLookupState& state,
                              QByteArray* jpeg) {
        return ReadPicture(packPath, state.offset, state.size, jpeg);
    }
};
