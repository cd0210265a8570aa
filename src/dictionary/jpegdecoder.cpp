#include "jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>

namespace {

// libjpeg's error manager with a way back: every fatal error jumps to the
// setjmp in Run instead of ending the process, and warnings are not printed.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->back, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
    // Warnings (level -1) of a damaged scan are counted by libjpeg itself;
    // nothing is printed.
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void OutputMessage(j_common_ptr) {}

// Called between the passes over a progressive file: a file made of
// thousands of tiny scans would take minutes to decode.
void ProgressMonitor(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > CJpegDecoder::kMaxScans)
        ErrorExit(cinfo);
}

// One decompression from the bytes in memory. The object is not moved while
// libjpeg runs, and nothing with a destructor lives between the setjmp and the
// libjpeg calls that may jump back to it.
class CDecompression {
public:
    CDecompression() {
        m_cinfo.err = jpeg_std_error(&m_error.base);
        m_error.base.error_exit = ErrorExit;
        m_error.base.emit_message = EmitMessage;
        m_error.base.output_message = OutputMessage;
        m_progress.progress_monitor = ProgressMonitor;
    }
    ~CDecompression() {
        if (m_created)
            jpeg_destroy_decompress(&m_cinfo);
    }
    CDecompression(const CDecompression&) = delete;
    CDecompression& operator=(const CDecompression&) = delete;

    // Reads the header; false when libjpeg failed.
    bool Header(QByteArrayView jpeg) {
        if (jpeg.isEmpty())
            return false;
        if (setjmp(m_error.back))
            return false;
        jpeg_create_decompress(&m_cinfo);
        m_created = true;
        // The coefficients of a progressive picture are held whole; within
        // the pixel limit they need far less than this.
        m_cinfo.mem->max_memory_to_use = CJpegDecoder::kMaxWorkingMemory;
        m_cinfo.progress = &m_progress;
        jpeg_mem_src(&m_cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()),
                     static_cast<unsigned long>(jpeg.size()));
        return jpeg_read_header(&m_cinfo, TRUE) == JPEG_HEADER_OK;
    }

    // Decodes the scan lines into rgb, which holds width x height x 3 bytes.
    bool Pixels(char* rgb) {
        if (setjmp(m_error.back))
            return false;
        // CMYK and YCCK pictures come out as CMYK and are turned into RGB
        // here; everything else libjpeg turns into RGB itself.
        const bool cmyk =
            m_cinfo.jpeg_color_space == JCS_CMYK || m_cinfo.jpeg_color_space == JCS_YCCK;
        m_cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        m_cinfo.quantize_colors = FALSE;
        jpeg_start_decompress(&m_cinfo);
        const JDIMENSION width = m_cinfo.output_width;
        const int components = m_cinfo.output_components;
        if (width != m_cinfo.image_width || m_cinfo.output_height != m_cinfo.image_height ||
            components != (cmyk ? 4 : 3))
            return false;
        JSAMPARRAY row = (*m_cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&m_cinfo),
                                                      JPOOL_IMAGE, width * components, 1);
        const bool inverted = cmyk && m_cinfo.saw_Adobe_marker;
        while (m_cinfo.output_scanline < m_cinfo.output_height) {
            const JDIMENSION y = m_cinfo.output_scanline;
            if (jpeg_read_scanlines(&m_cinfo, row, 1) != 1)
                return false;
            unsigned char* out = reinterpret_cast<unsigned char*>(rgb) + size_t(y) * width * 3;
            if (!cmyk) {
                std::copy(row[0], row[0] + size_t(width) * 3, out);
                continue;
            }
            // Adobe writes CMYK inverted: 255 is no ink.
            for (JDIMENSION x = 0; x < width; ++x) {
                const unsigned char* p = row[0] + size_t(x) * 4;
                int c = p[0], m = p[1], y2 = p[2], k = p[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y2 = 255 - y2;
                    k = 255 - k;
                }
                out[x * 3 + 0] = static_cast<unsigned char>(c * k / 255);
                out[x * 3 + 1] = static_cast<unsigned char>(m * k / 255);
                out[x * 3 + 2] = static_cast<unsigned char>(y2 * k / 255);
            }
        }
        jpeg_finish_decompress(&m_cinfo);
        return true;
    }

    jpeg_decompress_struct& Info() { return m_cinfo; }

private:
    jpeg_decompress_struct m_cinfo{};
    ErrorManager m_error{};
    jpeg_progress_mgr m_progress{};
    bool m_created = false;
};

} // namespace

CJpegDecoder::Status CJpegDecoder::ReadSize(QByteArrayView jpeg, int* width, int* height) {
    *width = *height = 0;
    CDecompression decompression;
    if (!decompression.Header(jpeg))
        return Status::Damaged;
    *width = int(decompression.Info().image_width);
    *height = int(decompression.Info().image_height);
    return Status::Ok;
}

CJpegDecoder::Status CJpegDecoder::Decode(QByteArrayView jpeg, Image* image, int64_t maxPixels) {
    *image = Image();
    CDecompression decompression;
    if (!decompression.Header(jpeg))
        return Status::Damaged;
    const int64_t width = decompression.Info().image_width;
    const int64_t height = decompression.Info().image_height;
    if (width <= 0 || height <= 0)
        return Status::Damaged;
    if (width > maxPixels || height > maxPixels || width * height > maxPixels)
        return Status::TooLarge;
    QByteArray rgb;
    try {
        rgb.resize(qsizetype(width * height * 3));
    } catch (const std::bad_alloc&) {
        return Status::Memory;
    }
    if (!decompression.Pixels(rgb.data()))
        return Status::Damaged;
    image->width = int(width);
    image->height = int(height);
    image->rgb = std::move(rgb);
    return Status::Ok;
}
