#pragma once

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

// JPEG files for the picture tests, written by libjpeg into memory.
namespace testjpegs {

enum class Kind { Baseline, Progressive, Gray, Cmyk };

// A width x height picture whose pixel (x, y) has red x * 255 / width, green
// y * 255 / height and blue 128 (gray pictures: the red value; CMYK pictures
// are written as Adobe writes them: inverted, with its marker).
inline QByteArray Encode(int width, int height, Kind kind = Kind::Baseline, int quality = 95) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    const int components = kind == Kind::Gray ? 1 : kind == Kind::Cmyk ? 4 : 3;
    cinfo.input_components = components;
    cinfo.in_color_space = kind == Kind::Gray   ? JCS_GRAYSCALE
                           : kind == Kind::Cmyk ? JCS_CMYK
                                                : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == Kind::Cmyk)
        jpeg_set_colorspace(&cinfo, JCS_CMYK);
    if (kind == Kind::Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    QByteArray row(width * components, '\0');
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const int r = x * 255 / width, g = y * 255 / height, b = 128;
            unsigned char* p = reinterpret_cast<unsigned char*>(row.data()) + x * components;
            if (kind == Kind::Gray) {
                p[0] = static_cast<unsigned char>(r);
            } else if (kind == Kind::Cmyk) {
                // Adobe's inverted inks: 255 is none.
                p[0] = static_cast<unsigned char>(r);
                p[1] = static_cast<unsigned char>(g);
                p[2] = static_cast<unsigned char>(b);
                p[3] = 255;
            } else {
                p[0] = static_cast<unsigned char>(r);
                p[1] = static_cast<unsigned char>(g);
                p[2] = static_cast<unsigned char>(b);
            }
        }
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// The file with the size in its first frame header (SOFn) set to width x
// height; unchanged when it has none.
inline QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = uint8_t(jpeg[i + 1]);
        if (uint8_t(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return jpeg;
}

} // namespace testjpegs
