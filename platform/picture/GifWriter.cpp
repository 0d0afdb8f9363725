// GIF writer (giflib): one frame over the whole screen, no transparency.
//
// A picture of at most 256 colours keeps them exactly: its palette is its
// colours in the order they first appear. A picture of more is reduced to
// 256 colours by libimagequant, with its Floyd-Steinberg dithering.
#include "platform/picture/PictureInternal.h"

#include "platform/BothCores.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <gif_lib.h>
#include <libimagequant.h>

namespace vopa::picture {
namespace {

constexpr int kMaxColours = 256;
constexpr int kBands = 2;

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

// libimagequant runs its loops on OpenMP threads, one per core unless told
// otherwise, and the runtime keeps them once started. The reduction keeps
// its work on the thread that calls it: the team size is set to one on that
// thread while the object lives. The runtime is looked up by name, as the
// one libimagequant brought in; a libimagequant built without OpenMP brings
// none and there is nothing to limit.
class OneOpenMPThread {
public:
    OneOpenMPThread()
        : set_(reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))),
          get_(reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "omp_get_max_threads")))
    {
        if (!set_ || !get_) return;
        before_ = get_();
        set_(1);
    }
    ~OneOpenMPThread()
    {
        if (before_ > 0) set_(before_);
    }
    OneOpenMPThread(const OneOpenMPThread&) = delete;
    OneOpenMPThread& operator=(const OneOpenMPThread&) = delete;

private:
    void (*set_)(int);
    int (*get_)();
    int before_ = 0;
};

using Attr = std::unique_ptr<liq_attr, void (*)(liq_attr*)>;
using Image = std::unique_ptr<liq_image, void (*)(liq_image*)>;
using Result = std::unique_ptr<liq_result, void (*)(liq_result*)>;

// The picture as libimagequant reads it, row by row in R G B A, and the
// sample of it that the palette is chosen from: on a large picture every
// row's every fourth pixel, from a start that changes from row to row so
// that no regular pattern hides a colour; on a smaller one the whole
// picture. The rows are handed over as libimagequant asks for them, so no
// copy of the picture is held.
class RgbaPicture {
public:
    static constexpr std::int64_t kSampledFrom = std::int64_t(1) << 20;
    static constexpr int kStep = 4;

    explicit RgbaPicture(const QImage& img)
        : img_(img),
          width_(img.width()),
          step_(width_ >= kStep && std::int64_t(width_) * img.height() >= kSampledFrom ? kStep : 1),
          sampleWidth_(width_ / step_)
    {
    }

    int Width() const { return width_; }
    int Height() const { return img_.height(); }

    // Rows [first, first + count) of the picture for libimagequant; the view
    // must outlive the image made from it.
    struct RowsView {
        const RgbaPicture* picture;
        int first;
    };
    static Image Rows(liq_attr* attr, const RowsView& view, int count)
    {
        return Image(liq_image_create_custom(attr, &PictureRow, const_cast<RowsView*>(&view), view.picture->width_,
                                             count, 0),
                     liq_image_destroy);
    }
    Image Sample(liq_attr* attr) const
    {
        return Image(liq_image_create_custom(attr, &SampleRow, const_cast<RgbaPicture*>(this), sampleWidth_, Height(), 0),
                     liq_image_destroy);
    }

private:
    static liq_color Rgba(QRgb p) { return {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)), 255}; }
    const QRgb* Source(int y) const { return reinterpret_cast<const QRgb*>(img_.constScanLine(y)); }

    static void PictureRow(liq_color out[], int row, int width, void* user)
    {
        const auto* view = static_cast<const RowsView*>(user);
        const QRgb* s = view->picture->Source(view->first + row);
        for (int x = 0; x < width; ++x) out[x] = Rgba(s[x]);
    }
    static void SampleRow(liq_color out[], int row, int width, void* user)
    {
        const auto* self = static_cast<const RgbaPicture*>(user);
        const QRgb* s = self->Source(row);
        const int step = self->step_;
        const int start = step == 1 ? 0 : int((std::uint32_t(row) * 2654435761u) >> 16) % step;
        for (int i = 0; i < width; ++i) out[i] = Rgba(s[start + i * step]);
    }

    const QImage& img_;
    int width_, step_, sampleWidth_;
};

// One band of the picture reduced: libimagequant's settings, the palette
// quantised from the sample, and whether the band's rows were written.
//
// Speed 8 is the first of libimagequant's settings without edge maps and
// k-means passes, which cost several times as long for a few tenths of a dB
// on a photo; of the faster ones it keeps the largest histogram (655,360
// colours before near ones merge). The dithering is libimagequant's full
// Floyd-Steinberg.
struct Band {
    Attr attr{nullptr, liq_attr_destroy};
    Result result{nullptr, liq_result_destroy};
    bool written = false;

    bool Quantise(const RgbaPicture& in)
    {
        attr.reset(liq_attr_create());
        if (!attr || liq_set_max_colors(attr.get(), kMaxColours) != LIQ_OK || liq_set_speed(attr.get(), 8) != LIQ_OK)
            return false;
        const Image sample = in.Sample(attr.get());
        liq_result* r = nullptr;
        if (!sample || liq_image_quantize(sample.get(), attr.get(), &r) != LIQ_OK) return false;
        result.reset(r);
        return liq_set_dithering_level(r, 1.0f) == LIQ_OK;
    }
    // Writes the indices of rows [y0, y1), dithered.
    bool Write(const RgbaPicture& in, int y0, int y1, unsigned char** outRows)
    {
        const RgbaPicture::RowsView view{&in, y0};
        const Image rows = RgbaPicture::Rows(attr.get(), view, y1 - y0);
        written = rows && liq_write_remapped_image_rows(result.get(), rows.get(), outRows + y0) == LIQ_OK;
        return written;
    }
    const liq_palette& Palette() { return *liq_get_palette(result.get()); }
};

bool SamePalette(const liq_palette& a, const liq_palette& b)
{
    return a.count == b.count && std::equal(a.entries, a.entries + a.count, b.entries, [](liq_color p, liq_color q) {
               return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
           });
}

}  // namespace

bool ReduceColours(const QImage& img, std::vector<std::uint32_t>& palette, std::vector<std::uint8_t>& indices,
                   bool bothCores)
{
    if (img.width() <= 0 || img.height() <= 0) return false;
    const RgbaPicture in(img);
    const int w = in.Width(), h = in.Height();
    const auto rowCount = std::size_t(h);
    indices.resize(std::size_t(w) * rowCount);
    std::vector<unsigned char*> outRows(rowCount);
    for (int y = 0; y < h; ++y) outRows[std::size_t(y)] = indices.data() + std::size_t(y) * std::size_t(w);

    // The dithering runs down the picture in two bands, each carrying its
    // error on its own: the same bands whether they run one after the other
    // or side by side, so the result does not depend on the cores. Each band
    // quantises the sample for itself (a libimagequant result is not to be
    // used by two threads at once) and so gets the same palette.
    const int bands = std::min(kBands, h);
    auto firstRow = [h, bands](int b) { return int(std::int64_t(h) * b / bands); };
    std::array<Band, kBands> band;
    OnBothCores(0, bands, bothCores, [&](int from, int to) {
        OneOpenMPThread oneThread;
        for (int b = from; b < to; ++b) {
            Band& mine = band[std::size_t(b)];
            if (mine.Quantise(in)) mine.Write(in, firstRow(b), firstRow(b + 1), outRows.data());
        }
    });
    for (int b = 0; b < bands; ++b)
        if (!band[std::size_t(b)].written) return false;

    // Should a band's palette differ all the same, it is dithered again to
    // the first band's.
    OneOpenMPThread oneThread;
    for (int b = 1; b < bands; ++b)
        if (!SamePalette(band[std::size_t(b)].Palette(), band[0].Palette()) &&
            !band[0].Write(in, firstRow(b), firstRow(b + 1), outRows.data()))
            return false;
    const liq_palette& p = band[0].Palette();
    palette.clear();
    for (unsigned i = 0; i < p.count; ++i)
        palette.push_back(std::uint32_t(p.entries[i].r) << 16 | std::uint32_t(p.entries[i].g) << 8 | p.entries[i].b);
    return true;
}

namespace {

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
    else if (!ReduceColours(img, palette, indices, std::int64_t(img.width()) * img.height() >= (std::int64_t(1) << 18)))
        return fail(ENOMEM);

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
