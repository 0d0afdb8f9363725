// A look at an existing GIF or PNG file before it is written over: how many
// images a GIF holds, and whether either has a transparent pixel (which the
// program shows as white). Kept apart from the readers: it decodes only what
// it must and stops at the first answer.
#include "platform/PictureProbe.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <png.h>

namespace vopa {
namespace {

// ---- GIF -------------------------------------------------------------------

int ReadGif(GifFileType* gif, GifByteType* data, int length)
{
    return int(static_cast<QFile*>(gif->UserData)->read(reinterpret_cast<char*>(data), length));
}

// Skips the rest of an image's compressed data.
bool SkipImage(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
    while (block)
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    return true;
}

// Reads all lines of the image about to be read (so the next record can be
// read after it); *uses tells whether any of its pixels has the colour index.
bool ReadImage(GifFileType* gif, int index, bool* uses)
{
    const int w = gif->Image.Width, h = gif->Image.Height;
    std::vector<GifPixelType> line(std::size_t(std::max(w, 1)));
    for (int y = 0; y < h; ++y) {
        if (DGifGetLine(gif, line.data(), w) != GIF_OK) return false;
        if (!*uses && std::memchr(line.data(), index, std::size_t(w))) *uses = true;
    }
    return true;
}

void ProbeGif(QFile& file, ExistingPicture& found)
{
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadGif, &error);
    if (!gif) return;
    int images = 0;
    int transparentIndex = NO_TRANSPARENT_COLOR;  // of the next image
    for (bool more = true; more;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) break;
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (DGifGetImageDesc(gif) != GIF_OK) {
                more = false;
                break;
            }
            if (++images > 1) {
                found.severalFrames = true;
                more = false;
                break;
            }
            const GifImageDesc& d = gif->Image;
            const bool coversScreen = d.Left == 0 && d.Top == 0 && d.Width >= gif->SWidth && d.Height >= gif->SHeight;
            if (!coversScreen) found.transparent = true;
            // Only a transparent colour makes the pixels worth decoding;
            // otherwise the image just stands between us and the next.
            if (!coversScreen || transparentIndex == NO_TRANSPARENT_COLOR) more = SkipImage(gif);
            else more = ReadImage(gif, transparentIndex, &found.transparent);
            transparentIndex = NO_TRANSPARENT_COLOR;
            break;
        }
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
                more = false;
                break;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparentIndex = gcb.TransparentColor;
            }
            while (block && more)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) more = false;
            break;
        }
        default: more = false; break;  // the end, or something we cannot read
        }
    }
    DGifCloseFile(gif, &error);
}

// ---- PNG -------------------------------------------------------------------

// Everything the decoding touches lives here, outside the frame that calls
// setjmp, so nothing of it is lost when libpng jumps back.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QFile* file = nullptr;
    std::vector<png_byte> row;
    ~PngJob() { png_destroy_read_struct(&png, &info, nullptr); }
};

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "file ends early");
}

// Whether any pixel's alpha is below full; false also when the file stops
// being readable before one is found.
bool PngHasTransparentPixel(PngJob& job)
{
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_set_read_fn(job.png, &job, ReadPng);
    png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(job.png, job.info);
    const int colour = png_get_color_type(job.png, job.info);
    const bool tRNS = png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !tRNS) return false;  // no means of transparency
    // Every kind of pixel as grey or RGB with a full alpha channel, keeping
    // 16-bit samples, so "below full" is exact.
    png_set_expand(job.png);
    png_set_gray_to_rgb(job.png);
    const int passes = png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    const int bytesPerSample = png_get_bit_depth(job.png, job.info) == 16 ? 2 : 1;
    const png_uint_32 w = png_get_image_width(job.png, job.info), h = png_get_image_height(job.png, job.info);
    if (png_get_channels(job.png, job.info) != 4) return false;
    // The row starts opaque: an interlaced pass fills only some of its
    // pixels, and the others hold pixels of rows already looked at.
    job.row.assign(png_get_rowbytes(job.png, job.info), 0xFF);
    const std::size_t pixelBytes = std::size_t(4 * bytesPerSample);
    const std::size_t alphaAt = std::size_t(3 * bytesPerSample);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(job.png, job.row.data(), nullptr);
            const png_byte* p = job.row.data() + alphaAt;
            for (png_uint_32 x = 0; x < w; ++x, p += pixelBytes)
                if (p[0] != 0xFF || (bytesPerSample == 2 && p[1] != 0xFF)) return true;
        }
    }
    return false;
}

void ProbePng(QFile& file, ExistingPicture& found)
{
    auto job = std::make_unique<PngJob>();
    job->file = &file;
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job.get(), OnPngError, OnPngWarning);
    if (!job->png) return;
    job->info = png_create_info_struct(job->png);
    if (!job->info) return;
    found.transparent = PngHasTransparentPixel(*job);
}

}  // namespace

ExistingPicture ProbeExistingPicture(const QString& path)
{
    ExistingPicture found;
    if (!QFileInfo(path).isFile()) return found;  // nothing there, or a folder, a FIFO, a device
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return found;
    const QByteArray head = file.peek(8);
    if (head.startsWith("GIF8")) ProbeGif(file, found);
    else if (head == QByteArray("\x89PNG\r\n\x1a\n", 8)) ProbePng(file, found);
    return found;
}

}  // namespace vopa
