#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// Decodes a JPEG file held in memory with libjpeg (libjpeg-turbo's IJG
// interface) into 8-bit RGB. The bytes are never trusted: a damaged or hostile
// file ends in a status, never in a crash, an exit or a huge allocation.
// libjpeg's errors return here through its error manager; a picture with more
// pixels than the limit is refused before anything of its size is allocated,
// and a file with an absurd number of scans (which would take minutes) is
// refused too. A picture cut short is decoded as far as it goes, the rest
// filled in by libjpeg, as viewers show it.
class CJpegDecoder {
public:
    // The largest picture decoded: 36 million pixels (6000 x 6000), about
    // 108 MB of RGB.
    static constexpr int64_t kMaxPixels = 36'000'000;
    // Scans of a progressive file; real files have a dozen.
    static constexpr int kMaxScans = 500;
    // libjpeg's own memory for one picture (its whole-image buffers).
    static constexpr long kMaxWorkingMemory = 512L * 1024 * 1024;

    enum class Status {
        Ok,
        Damaged,  // not a JPEG file, or libjpeg could not decode it
        TooLarge, // more pixels than the limit
        Memory,   // the pixels' buffer cannot be had
    };

    struct Image {
        int width = 0;
        int height = 0;
        // Rows of width x 3 bytes (red, green, blue), top row first.
        QByteArray rgb;
        int Stride() const { return width * 3; }
    };

    // Reads the header only: the picture's size. Damaged or Ok.
    static Status ReadSize(QByteArrayView jpeg, int* width, int* height);
    // Decodes the whole picture; on anything but Ok the image is empty.
    static Status Decode(QByteArrayView jpeg, Image* image, int64_t maxPixels = kMaxPixels);
};
