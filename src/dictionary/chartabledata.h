#pragma once

#include <cstddef>
#include <cstdint>

// Generated data: the character table and keyboard layout resources.
struct CharTableEntry {
    int id;
    const uint8_t* data;
    size_t size;
};

extern const CharTableEntry kCharTableEntries[];
extern const size_t kCharTableEntryCount;
