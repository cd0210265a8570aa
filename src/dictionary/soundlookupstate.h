#pragma once

#include <cstdint>

// What the last sound lookup found, kept by the document for the record on the
// study screen. found is cleared by every lookup (and whenever another record
// becomes current); the two positions keep the values of the last successful
// lookup and always refer to the pack that the lookup was asked about (the
// first pack of a chain of links), so that an entry can be copied from there.
struct CSoundLookupState {
    bool found = false;
    // File position of the found entry's index entry; 0 until a lookup succeeds.
    int64_t entryPosition = 0;
    // File position of the found entry's clip (data start + clip offset).
    int64_t clipPosition = 0;

    bool HasEntry() const { return entryPosition > 0; }
};
