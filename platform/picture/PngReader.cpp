// PNG reader (libpng).
//
// Colour: palette, grey and low bit depths are expanded to RGB (a sample of
// n bits repeats its bits, as 2-bit 3 becomes 255); a transparent colour
// (tRNS) becomes an alpha channel. The program's pictures have no
// transparency, so every pixel is laid over white the way ImageMagick
// flattens a picture onto white (OverWhite8, OverWhite16), so opaque 16-bit
// samples become v / 257 without their fraction too.
// Gamma and colour profile chunks do not change the samples.
//
// Damage: the header (everything up to the first image data) must be whole,
// or the file is refused. Image data that ends early or is corrupt keeps the
// rows decoded so far; the rest of the picture is white, with a warning. An
// error after the last row (a cut trailer) only costs a warning. Warnings
// libpng gives about ancillary chunks (a known-bad colour profile, a bad
// checksum on a text chunk) do not touch the pixels and are not reported.
#include "platform/picture/PictureInternal.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace vopa::picture {
namespace {

void ReadFromInput(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<PictureInput*>(png_get_io_ptr(png));
    if (in->Read(out, length) != length) png_error(png, "file ends early");
}

// Everything the decoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libpng jumps back.
struct Job {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PictureInput* in = nullptr;
    char message[200] = {};
    PictureResult admission;  // the claimed size; a refusal before allocating
    QString refusal;
    QImage image;
    bool wide = false;        // 16-bit samples, read as they are
    bool alpha = false;
    bool interlaced = false;
    int passes = 1;
    int passesDone = 0;       // passes read in full
    std::vector<png_byte> wideRows;  // RGBA, 8 bytes a pixel: one row, or all of them when interlaced
    ~Job()
    {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void OnError(png_structp png, png_const_charp msg)
{
    auto* job = static_cast<Job*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", msg ? msg : "error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// RGBA with 16-bit big-endian samples over white, into a picture row.
void FlattenRow16(const png_byte* s, QRgb* out, int w)
{
    for (int x = 0; x < w; ++x, s += 8) {
        const std::uint32_t r = (s[0] << 8) | s[1], g = (s[2] << 8) | s[3], b = (s[4] << 8) | s[5],
                            a = (s[6] << 8) | s[7];
        out[x] = qRgb(int(OverWhite16(r, a)), int(OverWhite16(g, a)), int(OverWhite16(b, a)));
    }
}

// The fewest bytes a PNG can have whose image data starts at byte pos. The
// filtered rows hold every pixel's bits (and a filter byte per row when not
// interlaced); deflate codes at most 258 bytes in 2 bits, 1032 bytes a byte.
std::int64_t MinimumFileSize(std::size_t pos, png_uint_32 w, png_uint_32 h, int bitsPerPixel, bool interlaced)
{
    const unsigned __int128 bits = (unsigned __int128)w * h * unsigned(bitsPerPixel);
    unsigned __int128 raw = (bits + 7) / 8;
    if (!interlaced) raw += h;
    const unsigned __int128 min = pos + (raw + 1031) / 1032;
    return min > (unsigned __int128)INT64_MAX ? INT64_MAX : std::int64_t(min);
}

png_bytep RowPointer(Job& job, int y)
{
    if (!job.wide) return job.image.scanLine(y);
    const std::size_t stride = std::size_t(job.image.width()) * 8;
    return job.wideRows.data() + (job.interlaced ? stride * std::size_t(y) : 0);
}

// Returns false when libpng stopped with an error (job.message says why).
bool Run(Job& job)
{
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_set_read_fn(job.png, job.in, ReadFromInput);
    // The memory guard decides about the size, not libpng's own limits.
    png_set_user_limits(job.png, 0x7fffffffu, 0x7fffffffu);
    // Text, profiles and other ancillary chunks larger than this are dropped.
    png_set_chunk_malloc_max(job.png, 8u << 20);
    png_set_benign_errors(job.png, 1);
    // Image data is taken in small pieces, so that data cut short keeps all
    // but its last piece's rows.
    png_set_compression_buffer_size(job.png, 512);
#ifdef VOPA_FUZZ_IGNORE_CRC
    // Fuzzing: mutated bytes reach the decoder instead of failing the checksum.
    png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_read_info(job.png, job.info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(job.png, job.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    job.interlaced = interlace != PNG_INTERLACE_NONE;
    const int bitsPerPixel = depth * png_get_channels(job.png, job.info);
    job.wide = depth == 16;
    // Besides the picture: an interlaced picture of 16-bit samples is read
    // whole into rows of 8 bytes a pixel first.
    const std::int64_t extra = job.wide && job.interlaced ? std::int64_t(w) * 8 * h : 0;
    if (!AdmitPicture(job.admission, w, h, job.in->Size(),
                      MinimumFileSize(std::size_t(job.in->Position()), w, h, bitsPerPixel, job.interlaced), extra))
        return true;

    job.alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
    png_set_expand(job.png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(job.png);
    if (job.wide) {
        if (!job.alpha) png_set_filler(job.png, 0xFFFF, PNG_FILLER_AFTER);  // RGBA, opaque
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(job.png);  // QRgb in memory: B G R A
        if (!job.alpha) png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
#else
        if (job.alpha)
            png_set_swap_alpha(job.png);
        else
            png_set_filler(job.png, 0xFF, PNG_FILLER_BEFORE);
#endif
    }
    job.passes = job.interlaced ? png_set_interlace_handling(job.png) : 1;
    png_read_update_info(job.png, job.info);
    if (png_get_rowbytes(job.png, job.info) != std::size_t(w) * (job.wide ? 8 : 4)) {
        job.refusal = QStringLiteral("unsupported PNG pixel layout");
        return true;
    }

    job.image = AllocatePicture(job.admission, w, h);
    if (job.image.isNull()) return true;
    // What no row reaches stays white.
    job.image.fill(0xFFFFFFFFu);
    if (job.wide) job.wideRows.assign(std::size_t(w) * 8 * (job.interlaced ? h : 1), 0xFF);
    for (int pass = 0; pass < job.passes; ++pass) {
        for (int y = 0; y < int(h); ++y) {
            png_read_row(job.png, RowPointer(job, y), nullptr);
            if (job.wide && !job.interlaced)
                FlattenRow16(RowPointer(job, y), reinterpret_cast<QRgb*>(job.image.scanLine(y)), int(w));
        }
        job.passesDone = pass + 1;
    }
    png_read_end(job.png, nullptr);
    return true;
}

// After the rows that were read: pixels with alpha go over white.
void Flatten(Job& job)
{
    const int w = job.image.width();
    if (job.wide) {
        if (!job.interlaced) return;  // flattened row by row
        for (int y = 0; y < job.image.height(); ++y)
            FlattenRow16(RowPointer(job, y), reinterpret_cast<QRgb*>(job.image.scanLine(y)), w);
        return;
    }
    if (!job.alpha) return;
    for (int y = 0; y < job.image.height(); ++y) FlattenRow8(reinterpret_cast<QRgb*>(job.image.scanLine(y)), w);
}

}  // namespace

PictureResult DecodePNG(PictureInput& in)
{
    auto job = std::make_unique<Job>();
    job->in = &in;
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job.get(), OnError, OnWarning);
    if (!job->png) return Refuse(QStringLiteral("PNG decoder could not start"), PictureProblem::CannotRead);
    job->info = png_create_info_struct(job->png);
    if (!job->info) return Refuse(QStringLiteral("PNG decoder could not start"), PictureProblem::CannotRead);

    const bool finished = Run(*job);
    if (job->admission.problem != PictureProblem::None) return std::move(job->admission);
    if (!job->refusal.isEmpty()) return Refuse(job->refusal);
    const QString msg = QString::fromLatin1(job->message);
    if (job->image.isNull()) return Refuse(QStringLiteral("damaged PNG file (%1)").arg(msg));

    PictureResult r;
    Flatten(*job);
    r.width = job->image.width();
    r.height = job->image.height();
    if (!finished) {
        r.warning = job->passesDone == job->passes
                        ? QStringLiteral("damaged PNG data after the picture (%1)").arg(msg)
                        : QStringLiteral("damaged or truncated PNG image data (%1); the rest is white").arg(msg);
    }
    r.image = std::move(job->image);
    return r;
}

PictureResult DecodePNG(const std::uint8_t* data, std::size_t size)
{
    PictureInput in(data, size);
    return DecodePNG(in);
}

}  // namespace vopa::picture
