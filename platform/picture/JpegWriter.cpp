// JPEG writer (libjpeg-turbo through the libjpeg interface): baseline
// JFIF, quality 92, no chroma subsampling (4:4:4, so painted lines and text
// keep their colour), optimised Huffman tables. The rows go to libjpeg as
// they are, 0xAARRGGBB words, which libjpeg-turbo reads as B G R X bytes.
#include "platform/picture/PictureInternal.h"

#include <QtCore/QIODevice>

#include <cerrno>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace vopa::picture {
namespace {

constexpr int kQuality = 92;
constexpr std::size_t kBufferBytes = std::size_t(1) << 16;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void OnError(j_common_ptr cinfo)
{
    auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

// Everything the encoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libjpeg jumps back.
struct Job {
    ErrorManager err;
    jpeg_compress_struct cinfo;
    jpeg_destination_mgr dest;
    bool created = false;
    QIODevice* dev = nullptr;
    bool writeFailed = false;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kBufferBytes);
    ~Job()
    {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

Job& JobOf(j_compress_ptr cinfo) { return *static_cast<Job*>(cinfo->client_data); }

void InitDestination(j_compress_ptr cinfo)
{
    Job& job = JobOf(cinfo);
    job.dest.next_output_byte = job.buffer.data();
    job.dest.free_in_buffer = job.buffer.size();
}

bool Put(Job& job, std::size_t n)
{
    if (job.dev->write(reinterpret_cast<const char*>(job.buffer.data()), qint64(n)) == qint64(n)) return true;
    job.writeFailed = true;
    return false;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    Job& job = JobOf(cinfo);
    // libjpeg asks for the whole buffer to go out, whatever free_in_buffer says.
    if (!Put(job, job.buffer.size())) std::longjmp(job.err.jump, 1);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    Job& job = JobOf(cinfo);
    if (!Put(job, job.buffer.size() - job.dest.free_in_buffer)) std::longjmp(job.err.jump, 1);
}

bool Encode(Job& job, const QImage& img)
{
    jpeg_compress_struct& c = job.cinfo;
    if (setjmp(job.err.jump)) return false;
    jpeg_create_compress(&c);
    job.created = true;
    c.client_data = &job;
    job.dest.init_destination = InitDestination;
    job.dest.empty_output_buffer = EmptyOutputBuffer;
    job.dest.term_destination = TermDestination;
    c.dest = &job.dest;
    c.image_width = JDIMENSION(img.width());
    c.image_height = JDIMENSION(img.height());
    c.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.in_color_space = JCS_EXT_BGRX;
#else
    c.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    constexpr int kRows = 16;
    JSAMPROW rows[kRows];
    while (c.next_scanline < c.image_height) {
        const int n = int(std::min<JDIMENSION>(kRows, c.image_height - c.next_scanline));
        for (int i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(img.constScanLine(int(c.next_scanline) + i));
        jpeg_write_scanlines(&c, rows, JDIMENSION(n));
    }
    jpeg_finish_compress(&c);
    return true;
}

}  // namespace

bool WriteJPEG(const QImage& source, QIODevice& dev, int* error)
{
    const QImage img = RowsToWrite(source, JPEG_MAX_DIMENSION, error);
    if (img.isNull()) return false;
    auto job = std::make_unique<Job>();
    job->dev = &dev;
    job->cinfo.err = jpeg_std_error(&job->err.pub);
    job->err.pub.error_exit = OnError;
    job->err.pub.emit_message = OnMessage;
    if (Encode(*job, img)) return true;
    // A failed write is the device's to report; anything else that stops
    // libjpeg here is running out of memory.
    if (error && !job->writeFailed) *error = ENOMEM;
    return false;
}

}  // namespace vopa::picture
