#include "platform/ReducedViews.h"

#include "platform/BothCores.h"

#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

namespace {

// A pixel's four channels in four 16-bit lanes (blue, red, green, alpha), so
// that sums of up to four pixels never carry from one lane into the next.
inline std::uint64_t Spread(QRgb p)
{
    return (p & 0x00FF00FFu) | (std::uint64_t(p & 0xFF00FF00u) << 24);
}

inline QRgb Pack(std::uint64_t s)
{
    s &= 0x00FF00FF00FF00FFull;
    return QRgb(s & 0x00FF00FFu) | QRgb((s >> 24) & 0xFF00FF00u);
}

// Averages, each lane rounded to nearest with halves up.
inline QRgb Average4(QRgb a, QRgb b, QRgb c, QRgb d)
{
    return Pack((Spread(a) + Spread(b) + Spread(c) + Spread(d) + 0x0002000200020002ull) >> 2);
}

inline QRgb Average2(QRgb a, QRgb b) { return Pack((Spread(a) + Spread(b) + 0x0001000100010001ull) >> 1); }

#ifdef __SSE2__
// Four pixels of the level below from the 2x4 blocks at a and b: the same
// sums in 16-bit lanes.
inline void Average4x4(const QRgb* a, const QRgb* b, QRgb* out)
{
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4));
    // Column sums, two source pixels a register.
    const __m128i s0 = _mm_add_epi16(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero));
    const __m128i s1 = _mm_add_epi16(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero));
    const __m128i s2 = _mm_add_epi16(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
    const __m128i s3 = _mm_add_epi16(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
    // Neighbouring columns together: one output pixel a 64-bit half.
    const __m128i o01 = _mm_add_epi16(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1));
    const __m128i o23 = _mm_add_epi16(_mm_unpacklo_epi64(s2, s3), _mm_unpackhi_epi64(s2, s3));
    const __m128i r01 = _mm_srli_epi16(_mm_add_epi16(o01, two), 2);
    const __m128i r23 = _mm_srli_epi16(_mm_add_epi16(o23, two), 2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(r01, r23));
}
#endif

// Rows [y0, y1) of dst, columns [x0, x1].
void ReduceRows(const QImage& src, QImage& dst, int y0, int y1, int x0, int x1, const uchar* srcBits,
                uchar* dstBits)
{
    const qsizetype sStride = src.bytesPerLine(), dStride = dst.bytesPerLine();
    const int sw = src.width(), sh = src.height();
    // The last column whose 2x2 block is whole.
    const int wholeEnd = std::min(x1, sw / 2 - 1);
    for (int y = y0; y < y1; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(srcBits + 2 * y * sStride);
        const QRgb* b = 2 * y + 1 < sh ? reinterpret_cast<const QRgb*>(srcBits + (2 * y + 1) * sStride) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(dstBits + y * dStride);
        int x = x0;
        if (b) {
#ifdef __SSE2__
            for (; x + 3 <= wholeEnd; x += 4) Average4x4(a + 2 * x, b + 2 * x, out + x);
#endif
            for (; x <= wholeEnd; ++x) out[x] = Average4(a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]);
            if (x <= x1) out[x] = Average2(a[2 * x], b[2 * x]);  // the odd last column
        } else {
            for (; x <= wholeEnd; ++x) out[x] = Average2(a[2 * x], a[2 * x + 1]);
            if (x <= x1) out[x] = a[2 * x];  // the corner of odd sizes
        }
    }
}

// The pixels of dst inside r (dst's own pixels) from src, steps levels above
// it, with every level between rounded as its own level would be, but never
// held whole.
void ReduceLevels(const QImage& src, QImage& dst, int steps, const QRect& r)
{
    const QRect area = r & dst.rect();
    if (area.isEmpty()) return;
    // Row pointers taken here, before any thread starts: no detach inside.
    const uchar* s = src.constBits();
    uchar* d = dst.bits();
    const qsizetype sStride = src.bytesPerLine(), dStride = dst.bytesPerLine();
    const int block = 1 << steps;
    // The source columns under area: from an even column, to the end of
    // area's last block or the picture's edge, so that each step halves
    // them as it would halve the whole level.
    const int left = area.left() << steps;
    const int width = std::min((area.right() + 1) << steps, src.width()) - left;
    const bool large = qint64(area.width()) * area.height() * block * block >= (1 << 20);
    OnBothCores(area.top(), area.bottom() + 1, large, [&](int y0, int y1) {
        // Each row of dst from its band of 2^steps rows of src, through the
        // levels between, each one band of rows of its own (small, so they
        // stay in the cache). Bands start on even rows, and a band cut off by
        // the picture's bottom edge keeps its odd last row: every step sees
        // exactly the blocks that the whole level would.
        QImage between[ReducedViews::kLevels];
        int w = width;
        for (int i = 1; i < steps; ++i) {
            w = (w + 1) / 2;
            between[i] = QImage(w, block >> i, QImage::Format_RGB32);
            if (between[i].isNull()) return;
        }
        for (int y = y0; y < y1; ++y) {
            const int first = y << steps;
            QImage above(s + first * sStride + left * qsizetype(sizeof(QRgb)), width,
                         std::min(block, src.height() - first), sStride, src.format());
            for (int i = 1; i <= steps; ++i) {
                const int rows = (above.height() + 1) / 2, columns = (above.width() + 1) / 2;
                if (i < steps) {
                    QImage& band = between[i];
                    ReduceRows(above, band, 0, rows, 0, columns - 1, above.constBits(), band.bits());
                    above = QImage(band.constBits(), columns, rows, band.bytesPerLine(), band.format());
                } else {
                    ReduceRows(above, dst, 0, 1, 0, columns - 1, above.constBits(),
                               d + y * dStride + area.left() * qsizetype(sizeof(QRgb)));
                }
            }
        }
    });
}

}  // namespace

void ReducedViews::Clear()
{
    for (int k = 1; k <= kLevels; ++k) {
        level_[k] = QImage();
        stale_[k] = QRect();
    }
    size_ = QSize();
}

const QImage& ReducedViews::Level(const QImage& picture, int k, const QRect& changed)
{
    static const QImage none;
    if (k < 1 || k > kLevels) return none;
    if (picture.size() != size_) {
        Clear();
        size_ = picture.size();
    }
    for (int i = 1; i <= kLevels; ++i)
        if (!level_[i].isNull()) stale_[i] |= changed & picture.rect();
    // Only level k is made or brought up to date, from the nearest level
    // above it that is up to date (else from the picture itself); the others
    // catch up when they are shown. So the first view at 6.25 % reads the
    // picture once and makes no level it does not show, and a stroke there
    // reads only the picture pixels it changed.
    int from = k - 1;
    while (from > 0 && (level_[from].isNull() || !stale_[from].isEmpty())) --from;
    const QImage& above = from == 0 ? picture : level_[from];
    QImage& level = level_[k];
    if (level.isNull()) {
        level = QImage((picture.width() + (1 << k) - 1) >> k, (picture.height() + (1 << k) - 1) >> k,
                       QImage::Format_RGB32);
        if (!level.isNull()) ReduceLevels(above, level, k - from, level.rect());
    } else if (!stale_[k].isEmpty()) {
        // The changed picture pixels l..r touch the level's pixels l>>k .. r>>k.
        const QRect& c = stale_[k];
        ReduceLevels(above, level, k - from, QRect(QPoint(c.left() >> k, c.top() >> k), QPoint(c.right() >> k, c.bottom() >> k)));
    }
    stale_[k] = QRect();
    return level_[k];
}

}  // namespace vopa
