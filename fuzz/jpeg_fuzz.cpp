// libFuzzer target for the JPEG decoder: the input is a JPEG file as a picture
// pack would hold it. Decoding must end in a status, never a crash, a leak, an
// exit or a read outside the input; a decoded picture must have the size its
// header declares, within the pixel limit, and exactly its RGB bytes.

#include "fuzzwork.h"
#include "jpegdecoder.h"

#include <QByteArrayView>
#include <cstdint>

namespace {

// Smaller than the program's limit so that each input decodes quickly; the
// code paths are the same.
constexpr int64_t kFuzzPixels = 4'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView jpeg(reinterpret_cast<const char*>(data), qsizetype(size));
    int width = 0, height = 0;
    const CJpegDecoder::Status header = CJpegDecoder::ReadSize(jpeg, &width, &height);
    CJpegDecoder::Image image;
    const CJpegDecoder::Status status = CJpegDecoder::Decode(jpeg, &image, kFuzzPixels);
    if (status != CJpegDecoder::Status::Ok) {
        CFuzzWork::Check(image.rgb.isEmpty() && image.width == 0 && image.height == 0,
                         "a failed decode left a picture");
        return 0;
    }
    CFuzzWork::Check(header == CJpegDecoder::Status::Ok, "decoded a file whose header failed");
    CFuzzWork::Check(image.width == width && image.height == height,
                     "the picture's size differs from its header's");
    CFuzzWork::Check(image.width > 0 && image.height > 0 &&
                         int64_t(image.width) * image.height <= kFuzzPixels,
                     "a picture outside the limits");
    CFuzzWork::Check(image.rgb.size() == qsizetype(image.width) * image.height * 3,
                     "the pixels do not fill the picture");
    return 0;
}
