#pragma once

#include <cstdint>

// What the last picture lookup found, kept by the document for the record on
// the study screen. found is cleared by every lookup; offset and size keep the
// values of the last successful lookup and mean something only while found.
struct CPictureLookupState {
    bool found = false;
    // File position of the picture's data (data start + entry offset); the
    // data is 3 bytes to skip and then the JPEG file.
    int64_t offset = 0;
    // Bytes of the picture's data, the 3 skipped bytes included.
    int64_t size = 0;
};
