// GIF writer (giflib): one frame over the whole screen, no transparency.
//
// A picture of at most 256 colours keeps them exactly: its palette is its
// colours in the order they first appear. A picture of more is reduced to
// 256 colours by libimagequant, with its Floyd-Steinberg dithering.
#include "platform/picture/PictureInternal.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include <gif_lib.h>
#include <libimagequant.h>

namespace vopa::picture {
namespace {

constexpr int kMaxColours = 256;

// The picture's colours when there are at most 256 (0x00RRGGBB, in the
// order they first appear) and each pixel's index among them.
class ExactPalette {
public:
    // False when the picture has more than 256 colours.
    bool Build(const QImage& img, std::vector<GifByteType>& indices)
    {
        slots_.fill(kEmpty);
        colours_.clear();
        const int w = img.width(), h = img.height();
        indices.resize(std::size_t(w) * std::size_t(h));
        GifByteType* out = indices.data();
        std::uint32_t last = kEmpty;
        GifByteType lastIndex = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = row[x] & 0xFFFFFFu;
                if (c != last) {
                    const int i = IndexOf(c);
                    if (i < 0) return false;
                    last = c;
                    lastIndex = GifByteType(i);
                }
                *out++ = lastIndex;
            }
        }
        return true;
    }
    const std::vector<std::uint32_t>& Colours() const { return colours_; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::size_t kSlots = 1024;  // a power of two, four times the colours

    int IndexOf(std::uint32_t c)
    {
        std::size_t s = (c * 2654435761u) >> 22 & (kSlots - 1);
        for (;; s = (s + 1) & (kSlots - 1)) {
            if (slots_[s] == kEmpty) {
                if (colours_.size() == kMaxColours) return -1;
                slots_[s] = c;
                index_[s] = std::uint16_t(colours_.size());
                colours_.push_back(c);
                return index_[s];
            }
            if (slots_[s] == c) return index_[s];
        }
    }

    std::array<std::uint32_t, kSlots> slots_{};
    std::array<std::uint16_t, kSlots> index_{};
    std::vector<std::uint32_t> colours_;
};

// Reduces the picture to 256 colours with libimagequant; false when there is
// no memory for it.
bool Reduce(const QImage& img, std::vector<std::uint32_t>& palette, std::vector<GifByteType>& indices)
{
    const int w = img.width(), h = img.height();
    const std::size_t rowCount = std::size_t(h);
    // libimagequant reads R G B A bytes.
    std::vector<std::uint8_t> rgba(std::size_t(w) * rowCount * 4);
    std::vector<void*> rows(rowCount);
    std::vector<unsigned char*> outRows(rowCount);
    indices.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        std::uint8_t* d = rgba.data() + std::size_t(y) * std::size_t(w) * 4;
        rows[std::size_t(y)] = d;
        outRows[std::size_t(y)] = indices.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x, d += 4) {
            d[0] = std::uint8_t(qRed(s[x]));
            d[1] = std::uint8_t(qGreen(s[x]));
            d[2] = std::uint8_t(qBlue(s[x]));
            d[3] = 255;
        }
    }
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr || liq_set_max_colors(attr.get(), kMaxColours) != LIQ_OK) return false;
    std::unique_ptr<liq_image, void (*)(liq_image*)> image(liq_image_create_rgba_rows(attr.get(), rows.data(), w, h, 0),
                                                           liq_image_destroy);
    if (!image) return false;
    liq_result* quantised = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &quantised) != LIQ_OK) return false;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(quantised, liq_result_destroy);
    liq_set_dithering_level(result.get(), 1.0f);
    if (liq_write_remapped_image_rows(result.get(), image.get(), outRows.data()) != LIQ_OK) return false;
    const liq_palette* p = liq_get_palette(result.get());
    palette.clear();
    for (unsigned i = 0; i < p->count; ++i)
        palette.push_back(std::uint32_t(p->entries[i].r) << 16 | std::uint32_t(p->entries[i].g) << 8 | p->entries[i].b);
    return true;
}

int Output(GifFileType* gif, const GifByteType* data, int length)
{
    auto* dev = static_cast<QIODevice*>(gif->UserData);
    return int(dev->write(reinterpret_cast<const char*>(data), length));
}

}  // namespace

bool WriteGIF(const QImage& source, QIODevice& dev, int* error)
{
    auto fail = [error](int e) {
        if (error) *error = e;
        return false;
    };
    const QImage img = RowsToWrite(source, 65535, error);
    if (img.isNull()) return false;

    std::vector<GifByteType> indices;
    std::vector<std::uint32_t> palette;
    ExactPalette exact;
    if (exact.Build(img, indices)) palette = exact.Colours();
    else if (!Reduce(img, palette, indices)) return fail(ENOMEM);

    // The colour table holds a power of two entries, two at least.
    const int bits = std::max(1, GifBitSize(int(palette.size())));
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(1 << bits, nullptr),
                                                                   GifFreeMapObject);
    if (!map) return fail(ENOMEM);
    for (int i = 0; i < map->ColorCount; ++i) {
        const std::uint32_t c = std::size_t(i) < palette.size() ? palette[std::size_t(i)] : 0;
        map->Colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }

    int code = 0;
    GifFileType* gif = EGifOpen(&dev, Output, &code);
    if (!gif) return fail(ENOMEM);
    const int w = img.width(), h = img.height();
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, indices.data() + std::size_t(y) * std::size_t(w), w) == GIF_OK;
    if (!ok) code = gif->Error;
    if (EGifCloseFile(gif, ok ? &code : nullptr) != GIF_OK && ok) ok = false;
    if (ok) return true;
    // A failed write is the device's to report.
    return fail(code == E_GIF_ERR_NOT_ENOUGH_MEM ? ENOMEM : EIO);
}

}  // namespace vopa::picture
