// GIF reader (giflib). The picture has the logical screen's size; the first
// frame is drawn at its offset. The program's pictures have no
// transparency, so what a viewer shows as transparent lies over white, as
// ImageMagick flattens a GIF onto white: the rest of the screen and the
// pixels of the frame's transparent colour are white.
//
// Rules for what the file leaves open:
//  - an index past the end of the frame's colour table shows entry 0 of the
//    table; a frame with no colour table at all (neither local nor global)
//    shows index i as grey (i, i, i);
//  - a frame cut short keeps the lines decoded so far (a partly decoded
//    line has index 0 where its data ran out); the rest of the screen keeps
//    white, with a warning;
//  - only the first frame of an animation is read.
#include "platform/picture/PictureInternal.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vopa::picture {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

int ReadFromInput(GifFileType* gif, GifByteType* buf, int len)
{
    if (len <= 0) return 0;
    return int(static_cast<PictureInput*>(gif->UserData)->Read(buf, std::size_t(len)));
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser()
    {
        int err = 0;
        if (gif) DGifCloseFile(gif, &err);
    }
};

QString GifError(int code)
{
    const char* s = GifErrorString(code);
    return s ? QString::fromLatin1(s) : QStringLiteral("error %1").arg(code);
}

// Colours for all 256 indices of a colour table.
std::array<QRgb, 256> Lookup(const ColorMapObject* map)
{
    std::array<QRgb, 256> lut;
    if (!map || map->ColorCount <= 0 || !map->Colors) {
        for (int i = 0; i < 256; ++i) lut[i] = qRgb(i, i, i);
        return lut;
    }
    const int n = std::min(map->ColorCount, 256);
    for (int i = 0; i < n; ++i) lut[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    for (int i = n; i < 256; ++i) lut[i] = lut[0];
    return lut;
}

// Row of the frame the i-th coded line belongs to.
int FrameRow(int i, int height, bool interlaced)
{
    if (!interlaced) return i;
    static constexpr int start[4] = {0, 4, 2, 1};
    static constexpr int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int n = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (i < n) return start[pass] + i * step[pass];
        i -= n;
    }
    return height;  // not reached for i < height
}

// The fewest bytes a GIF can have whose frame of fw x fh pixels starts with
// its LZW data at byte pos. The LZW codes grow to at most 4096 table
// entries, so one code stands for at most 4096 pixels, and every code has
// at least 3 bits: the data holds at least ceil(fw x fh / 4096) x 3 bits,
// after the code-size byte, and a block terminator and the trailer follow.
std::int64_t MinimumFileSize(std::size_t pos, int fw, int fh)
{
    const std::int64_t pixels = std::int64_t(std::max(fw, 0)) * std::max(fh, 0);
    const std::int64_t codes = (pixels + 4095) / 4096;
    return std::int64_t(pos) + 1 + (codes * 3 + 7) / 8 + 2;
}

}  // namespace

PictureResult DecodeGIF(PictureInput& in)
{
    int err = 0;
    GifFileType* gif = DGifOpen(&in, ReadFromInput, &err);
    if (!gif) return Refuse(QStringLiteral("damaged GIF header (%1)").arg(GifError(err)));
    GifCloser closer{gif};

    PictureResult r;
    const int sw = gif->SWidth, sh = gif->SHeight;
    int transparent = -1;  // from the graphics control block before the first frame
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return Refuse(QStringLiteral("damaged GIF data before the first image (%1)").arg(GifError(gif->Error)));
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR)
                return Refuse(QStringLiteral("damaged GIF extension (%1)").arg(GifError(gif->Error)));
            if (code == GRAPHICS_EXT_FUNC_CODE && ext) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
            }
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
                    return Refuse(QStringLiteral("damaged GIF extension (%1)").arg(GifError(gif->Error)));
            }
            continue;
        }
        if (type == TERMINATE_RECORD_TYPE) return Refuse(QStringLiteral("GIF file holds no image"));
        if (type != IMAGE_DESC_RECORD_TYPE) return Refuse(QStringLiteral("damaged GIF data"));
        break;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return Refuse(QStringLiteral("damaged GIF image descriptor (%1)").arg(GifError(gif->Error)));

    const GifImageDesc& desc = gif->Image;
    const int left = desc.Left, top = desc.Top, fw = desc.Width, fh = desc.Height;
    if (!AdmitPicture(r, sw, sh, in.Size(), MinimumFileSize(std::size_t(in.Position()), fw, fh))) return r;
    r.image = AllocatePicture(r, sw, sh);
    if (r.image.isNull()) return r;

    r.image.fill(kWhite);
    if (fw <= 0 || fh <= 0 || left >= sw || top >= sh) return r;  // nothing of the frame on screen
    std::array<QRgb, 256> lut = Lookup(desc.ColorMap ? desc.ColorMap : gif->SColorMap);
    if (transparent >= 0 && transparent < 256) lut[std::size_t(transparent)] = kWhite;

    // The last coded line that lands on the screen: decoding stops there.
    int lastVisible = -1;
    for (int i = 0; i < fh; ++i)
        if (top + FrameRow(i, fh, desc.Interlace) < sh) lastVisible = i;

    std::vector<GifPixelType> line(std::size_t(fw), 0);
    const int visibleWidth = std::min(fw, sw - left);
    for (int i = 0; i <= lastVisible; ++i) {
        std::fill(line.begin(), line.end(), GifPixelType(0));
        const bool ok = DGifGetLine(gif, line.data(), fw) != GIF_ERROR;
        const int y = top + FrameRow(i, fh, desc.Interlace);
        if (y < sh) {
            QRgb* out = reinterpret_cast<QRgb*>(r.image.scanLine(y)) + left;
            for (int x = 0; x < visibleWidth; ++x) out[x] = lut[line[std::size_t(x)]];
        }
        if (!ok) {
            r.warning = QStringLiteral("damaged or truncated GIF image data (%1); the rest is white")
                            .arg(GifError(gif->Error));
            break;
        }
    }
    return r;
}

PictureResult DecodeGIF(const std::uint8_t* data, std::size_t size)
{
    PictureInput in(data, size);
    return DecodeGIF(in);
}

}  // namespace vopa::picture
