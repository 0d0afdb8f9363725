#include "commands/ImageTransforms.h"

#include "platform/BothCores.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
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

    const WholeImage img(s);
    const int w = img.w, h = img.h;
    auto recolour = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* row = img.Row(y);
            int x = 0;
#ifdef __SSE2__
            if (linear) {
                const __m128i byte = _mm_set1_epi32(0xFF), k150 = _mm_set1_epi32(150), k76 = _mm_set1_epi32(76),
                              k28 = _mm_set1_epi32(28), k127 = _mm_set1_epi32(127),
                              magic = _mm_set1_epi32(0x8081);
                const __m128i vBase = _mm_set1_epi32(int(base)), mRed = _mm_set1_epi32(int(inRed)),
                              mGreen = _mm_set1_epi32(int(inGreen)), mBlue = _mm_set1_epi32(int(inBlue));
                for (; x + 4 <= w; x += 4) {
                    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                    // Sums below 65536 in the low 16 bits of each pixel.
                    const __m128i b = _mm_and_si128(p, byte), g = _mm_and_si128(_mm_srli_epi32(p, 8), byte),
                                  r = _mm_and_si128(_mm_srli_epi32(p, 16), byte);
                    const __m128i sum = _mm_add_epi32(
                        _mm_add_epi32(_mm_mullo_epi16(g, k150), _mm_mullo_epi16(r, k76)), _mm_mullo_epi16(b, k28));
                    // (m * 0x8081) >> 23 is m / 255 for every m below 65536.
                    const __m128i v = _mm_srli_epi32(_mm_mulhi_epu16(_mm_add_epi32(sum, k127), magic), 7);
                    const __m128i o = _mm_or_si128(
                        _mm_or_si128(vBase, _mm_and_si128(_mm_slli_epi32(v, 16), mRed)),
                        _mm_or_si128(_mm_and_si128(_mm_slli_epi32(v, 8), mGreen), _mm_and_si128(v, mBlue)));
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
    // Bands of about two million pixels; the progress is told between them
    // once 30 ms have passed since it was last told.
    const int band = std::max(1, int((qint64(1) << 21) / std::max(w, 1)));
    QElapsedTimer since;
    since.start();
    for (int y = 0; y < h; y += band) {
        const int y1 = std::min(h, y + band);
        ForRows(y1 - y, w, [&](int a, int b) { recolour(y + a, y + b); });
        if (progress && since.elapsed() >= 30) {
            progress(double(y1) / h);
            since.restart();
        }
    }
    if (progress) progress(1.0);
    return img.rect;
}

}  // namespace vopa
