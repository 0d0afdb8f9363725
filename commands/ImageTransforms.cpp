#include "commands/ImageTransforms.h"

#include "platform/BothCores.h"
#include "platform/UndoStore.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <mutex>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

namespace {

// Runs rows(y0, y1) over [0, h): jobs of a quarter million pixels or more
// on both cores.
template <class F>
void ForRows(int h, qint64 pixelsPerRow, F&& rows)
{
    OnBothCores(0, h, qint64(h) * pixelsPerRow >= (qint64(1) << 18), rows);
}

// The grey level of every sum green x 150 + red x 76 + blue x 28. The three
// terms divided separately in double precision and rounded half to even give
// the nearest integer of sum / 255: a sum never lies on a half, since
// 2 x sum = 255 x (2k + 1) has no integer solution, and the double error
// is far below 1 / 510.
const std::array<std::uint8_t, 255 * 254 + 1>& GreyOfSum()
{
    static const auto table = [] {
        std::array<std::uint8_t, 255 * 254 + 1> t{};
        for (int s = 0; s <= 255 * 254; ++s) t[s] = std::uint8_t((2 * s + 255) / 510);
        return t;
    }();
    return table;
}

// The whole surface declared as written, and its rows reached through one
// pointer taken here, so worker threads never call a QImage method that may
// detach.
struct WholeImage {
    explicit WholeImage(Surface& s) : rect(s.Bounds())
    {
        QImage& img = s.BeginWrite(rect);
        bits = img.bits();
        stride = img.bytesPerLine();
        w = rect.width();
        h = rect.height();
    }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
    QRect rect;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int w = 0, h = 0;
};

}  // namespace

QRect MirrorHorizontal(Surface& s)
{
    const WholeImage img(s);
    ForRows(img.h, img.w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) std::reverse(img.Row(y), img.Row(y) + img.w);
    });
    return img.rect;
}

QRect MirrorVertical(Surface& s)
{
    const WholeImage img(s);
    ForRows(img.h / 2, img.w * 2, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) std::swap_ranges(img.Row(y), img.Row(y) + img.w, img.Row(img.h - 1 - y));
    });
    return img.rect;
}

int GetGrayLevel(Colour c)
{
    const int red = c % 256, green = (c / 256) % 256, blue = (c / 256 / 256) % 256;
    return int(RoundHalfEven(green * 150 / 255.0 + red * 76 / 255.0 + blue * 28 / 255.0));
}

bool IsTwoToneIndex(int index)
{
    switch (index) {
    case 0: case 2: case 3: case 5: case 6: case 8: case 9: return true;
    default: return false;
    }
}

Colour TwoToneColour(int index, int v)
{
    switch (index) {
    case 0: return RGB(v, v, v);
    case 2: return RGB(255, v, v);
    case 3: return RGB(v, 0, 0);
    case 5: return RGB(v, 255, v);
    case 6: return RGB(0, v, 0);
    case 8: return RGB(v, v, 255);
    case 9: return RGB(0, 0, v);
    default: return RGB(v, v, v);
    }
}

QRect TwoTone(Surface& s, int index, const std::function<void(double)>& progress)
{
    if (s.Bounds().isEmpty() || !IsTwoToneIndex(index)) return QRect();
    // The 255 possible outputs, as pixels.
    std::array<QRgb, 255> out{};
    for (int v = 0; v < 255; ++v) out[v] = ToQRgb(TwoToneColour(index, v));
    const auto& grey = GreyOfSum();

    // Each output is a constant with the grey level in some of its channels:
    // then four pixels at a time take the same sums and levels as the tables
    // (level = (sum + 127) / 255, see GreyOfSum).
    const QRgb base = out[0];
    const QRgb inRed = out[1] & 0xFF0000u ? 0xFF0000u : 0, inGreen = out[1] & 0xFF00u ? 0xFF00u : 0,
               inBlue = out[1] & 0xFFu ? 0xFFu : 0;
    bool linear = true;
    for (QRgb v = 0; v < 255; ++v)
        linear = linear && out[v] == (base | ((v << 16) & inRed) | ((v << 8) & inGreen) | (v & inBlue));

    // The rows through one pointer taken here, before anything is declared.
    const QRect rect = s.Bounds();
    QRect none;
    QImage& img = s.BeginWrite(none);
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const int w = rect.width(), h = rect.height();
    auto recolour = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            int x = 0;
#ifdef __SSE2__
            if (linear) {
                // Per pixel green x 150 + red x 76 + blue x 28 as two
                // products of 16-bit pairs, added.
                const __m128i zero = _mm_setzero_si128(), weights = _mm_set_epi16(0, 76, 150, 28, 0, 76, 150, 28);
                const __m128i k127 = _mm_set1_epi32(127), magic = _mm_set1_epi32(0x8081),
                              k0101 = _mm_set1_epi32(0x0101);
                const __m128i vBase = _mm_set1_epi32(int(base)), mask = _mm_set1_epi32(int(inRed | inGreen | inBlue));
                for (; x + 4 <= w; x += 4) {
                    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                    const __m128 lo = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(p, zero), weights)),
                                 hi = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(p, zero), weights));
                    const __m128i sum = _mm_add_epi32(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))),
                                                      _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))));
                    // (m * 0x8081) >> 23 is m / 255 for every m below 65536.
                    const __m128i v = _mm_srli_epi32(_mm_mulhi_epu16(_mm_add_epi32(sum, k127), magic), 7);
                    // The level in all three channels, then those it goes in.
                    const __m128i twice = _mm_mullo_epi16(v, k0101);
                    const __m128i o = _mm_or_si128(vBase, _mm_and_si128(_mm_or_si128(twice, _mm_slli_epi32(twice, 8)), mask));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), o);
                }
            }
#endif
            for (; x < w; ++x) {
                const QRgb p = row[x];
                row[x] = out[grey[((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 76 + (p & 0xFF) * 28]];
            }
        }
    };
    // Bands of a tile's height, each declared (the undo store saves its
    // pixels) and recoloured at once, while the band is in the cache; the
    // two cores take a half of the bands each and declare in turn.
    constexpr int kBand = UndoStore::kTile;
    std::mutex declaring;
    auto bands = [&](int y0, int y1) {
        for (int y = y0; y < y1; y += kBand) {
            const int end = std::min(y1, y + kBand);
            {
                const std::lock_guard<std::mutex> one(declaring);
                QRect band(0, y, w, end - y);
                s.BeginWrite(band);
            }
            recolour(y, end);
        }
    };
    // Parts of about two million pixels; the progress is told between them
    // once 30 ms have passed since it was last told.
    const int part = std::max(1, int((qint64(1) << 21) / std::max(w, 1)) / kBand) * kBand;
    QElapsedTimer since;
    since.start();
    for (int y = 0; y < h; y += part) {
        const int y1 = std::min(h, y + part);
        ForRows((y1 - y + kBand - 1) / kBand, qint64(w) * kBand,
                [&](int b0, int b1) { bands(y + b0 * kBand, std::min(y1, y + b1 * kBand)); });
        if (progress && since.elapsed() >= 30) {
            progress(double(y1) / h);
            since.restart();
        }
    }
    if (progress) progress(1.0);
    return rect;
}

}  // namespace vopa
