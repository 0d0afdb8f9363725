// PNG writer (libpng): 8-bit RGB, no alpha, not interlaced.
//
// Compression: the Up filter on every row and zlib level 3. On a 4000 x
// 3000 photograph (bench/Photo.h) this gave a 12.10 MB file where level 6
// gave 12.46 MB in 3.6 times the time, libpng's adaptive choice among all
// five filters 12.65 MB in 4.3 times, and level 1 13.31 MB in two thirds of
// the time; ImageMagick's own file was 12.19 MB.
#include "platform/picture/PictureInternal.h"

#include <QtCore/QIODevice>

#include <cerrno>
#include <csetjmp>
#include <memory>

#include <png.h>

namespace vopa::picture {
namespace {

constexpr int kZlibLevel = 3;

// Everything the encoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libpng jumps back.
struct Job {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice* dev = nullptr;
    int failure = 0;  // ENOMEM or EIO when libpng stops; a device failure is the device's
    ~Job() { png_destroy_write_struct(&png, &info); }
};

void OnError(png_structp png, png_const_charp)
{
    auto* job = static_cast<Job*>(png_get_error_ptr(png));
    if (job->failure == 0) job->failure = EIO;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Write(png_structp png, png_bytep data, png_size_t length)
{
    auto* job = static_cast<Job*>(png_get_io_ptr(png));
    if (job->dev->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void Flush(png_structp) {}

bool Encode(Job& job, const QImage& img)
{
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_set_write_fn(job.png, &job, Write, Flush);
    png_set_IHDR(job.png, job.info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(job.png, kZlibLevel);
    png_set_filter(job.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_buffer_size(job.png, 1 << 20);
    png_write_info(job.png, job.info);
    // The rows are 0xAARRGGBB words: the filler byte is stripped, and in
    // memory order of a little-endian machine the colours stand B G R.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(job.png);
    png_set_filler(job.png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(job.png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < img.height(); ++y)
        png_write_row(job.png, const_cast<png_bytep>(img.constScanLine(y)));
    png_write_end(job.png, job.info);
    return true;
}

}  // namespace

bool WritePNG(const QImage& source, QIODevice& dev, int* error)
{
    const QImage img = RowsToWrite(source, PNG_UINT_31_MAX, error);
    if (img.isNull()) return false;
    auto job = std::make_unique<Job>();
    job->dev = &dev;
    job->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job.get(), OnError, OnWarning);
    if (job->png) job->info = png_create_info_struct(job->png);
    if (!job->png || !job->info) {
        if (error) *error = ENOMEM;
        return false;
    }
    if (Encode(*job, img)) return true;
    if (error) *error = job->failure;
    return false;
}

}  // namespace vopa::picture
