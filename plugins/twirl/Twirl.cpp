#include "plugins/twirl/Twirl.h"

#include "platform/BothCores.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

#include <cmath>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vopa::twirl {

namespace {

// Nearest integer, halves to even, for coordinates: one conversion under the
// default rounding mode. Values beyond 32 bits (and NaN) give INT_MIN, which
// lies outside every picture.
inline int Nearest(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return CLng(v);
#endif
}

// The destination positions (rotated by cr, sr) of the samples c[i], s[i]
// on the ring of radius r around (cx, cy), each rounded to the nearest
// integer, halves to even; n is even.
void RingCoordinates(const double* c, const double* s, int n, double cr, double sr, double r, double cx, double cy,
                     int* dx, int* dy)
{
#if defined(__SSE2__)
    const __m128d vcr = _mm_set1_pd(cr), vsr = _mm_set1_pd(sr), vr = _mm_set1_pd(r);
    const __m128d vcx = _mm_set1_pd(cx), vcy = _mm_set1_pd(cy);
    for (int i = 0; i < n; i += 2) {
        const __m128d vc = _mm_loadu_pd(c + i), vs = _mm_loadu_pd(s + i);
        const __m128d x = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_mul_pd(vcr, vc), _mm_mul_pd(vsr, vs)), vr), vcx);
        const __m128d y = _mm_add_pd(_mm_mul_pd(_mm_add_pd(_mm_mul_pd(vsr, vc), _mm_mul_pd(vcr, vs)), vr), vcy);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dx + i), _mm_cvtpd_epi32(x));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dy + i), _mm_cvtpd_epi32(y));
    }
#else
    for (int i = 0; i < n; ++i) {
        dx[i] = Nearest((cr * c[i] - sr * s[i]) * r + cx);
        dy[i] = Nearest((sr * c[i] + cr * s[i]) * r + cy);
    }
#endif
}

}  // namespace

bool PaintedMask::Allocate(int w, int h)
{
    bits_.reset();
    cols_ = rows_ = 0;
    if (w < 0 || h < 0) return false;
    const std::size_t stride = (std::size_t(w) + 1 + 7) / 8;
    bits_.reset(new (std::nothrow) std::uint8_t[stride * (std::size_t(h) + 1)]());
    if (!bits_) return false;
    cols_ = w + 1;
    rows_ = h + 1;
    stride_ = stride;
    return true;
}

Rings RingsFor(int W, int H, double a)
{
    Rings g{};
    g.cx = W / 2.0;
    g.cy = H / 2.0;
    if (g.cy > g.cx) {
        // The difference is taken as a 16-bit integer; a picture taller than
        // that by far uses the 32-bit rounding, the same value.
        const std::optional<std::int16_t> d16 = CInt(g.cy - g.cx);
        g.r0 = g.cy - (d16 ? double(*d16) : double(CLng(g.cy - g.cx)));
    } else {
        g.r0 = g.cy;
    }
    const double R = (W >= H ? W : H) / 2.0;
    g.k = a / (R * 100);
    return g;
}

qint64 RenderBytes(qint64 w, qint64 h)
{
    if (w <= 0 || h <= 0) return 0;
    return 4 * w * h + PaintedMask::Bytes(w, h);
}

bool RenderFits(qint64 w, qint64 h)
{
    // The same guard as every picture: Dest is a second copy of it, the
    // mask one byte more per pixel.
    return PictureFits(w, h) && RenderBytes(w, h) <= PictureMemoryBudget();
}

void RenderTwirl(const Surface& Source, Surface& Dest, double a, PaintedMask& Painted, RingListener* listener)
{
    const int W = Source.ScaleWidth(), H = Source.ScaleHeight();
    if (W <= 0 || H <= 0 || Dest.ScaleWidth() != W || Dest.ScaleHeight() != H || Painted.Columns() != W + 1 ||
        Painted.Rows() != H + 1)
        return;
    const Rings g = RingsFor(W, H, a);
    const double R = (W >= H ? W : H) / 2.0;
    const double d = R / (R * 100);  // 0.01

    // The angles of one ring are the same on every ring: their sines and
    // cosines are taken once, from the same running sum t.
    std::vector<double> ct, st;
    ct.reserve(630);
    st.reserve(630);
    for (double t = 0; t <= 6.283; t += d) {
        ct.push_back(std::cos(t));
        st.push_back(std::sin(t));
    }
    const int n = int(ct.size());

    const QImage& src = Source.Image();
    QRect all = Dest.Bounds();
    QImage& dst = Dest.BeginWrite(all);
    const QRgb* sbits = reinterpret_cast<const QRgb*>(src.constBits());
    const qsizetype sstride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* dbits = reinterpret_cast<QRgb*>(dst.bits());
    const qsizetype dstride = dst.bytesPerLine() / qsizetype(sizeof(QRgb));
    const unsigned uW = unsigned(W), uH = unsigned(H);
    const double cx = g.cx, cy = g.cy;

    // A destination keeps the first sample that reaches it, so the rings
    // go in order; but the destinations of the top half of the mask and of
    // the bottom half are apart, so each half takes every ring in order on
    // a core of its own, writing only its own rows of Dest and of the mask.
    // Only the first half tells the listener.
    const int padded = (n + 1) & ~1;
    ct.resize(padded, 0.0);
    st.resize(padded, 0.0);
    const unsigned split = uH / 2;
    auto half = [&](unsigned rowFrom, unsigned rowTo, RingListener* told) {
        // Destinations of one ring, worked out before any pixel is touched,
        // so the mask reads of a ring overlap instead of waiting on each
        // other; the source position only for a destination not marked yet.
        std::vector<int> coords(std::size_t(padded) * 2);
        int* const dx = coords.data();
        int* const dy = dx + padded;
        const double* const cosines = ct.data();
        const double* const sines = st.data();
        // What the loop over the samples reads, as its own copies: a byte
        // stored into the mask might otherwise be any of them, and each
        // would be read again after it.
        const PaintedMask::Marks marks = Painted.Marking();
        const QRgb* const from = sbits;
        QRgb* const to = dbits;
        const qsizetype fromStride = sstride, toStride = dstride;
        const unsigned w = uW, h = uH, first = rowFrom, rows = rowTo - rowFrom;
        const double centreX = cx, centreY = cy;
        const int count = n;
        double rot = 0;
        for (double r = g.r0; r >= 0; r -= kRingStep) {
            rot += g.k;
            // cos(rot + t) and sin(rot + t) by the angle-addition formulas.
            // They may differ from the directly taken values in the last
            // bits, which moves a rounded coordinate only where it lies that
            // close to a half; the tests hold the result to the direct
            // formulas pixel for pixel.
            const double cr = std::cos(rot), sr = std::sin(rot);
            RingCoordinates(cosines, sines, padded, cr, sr, r, centreX, centreY, dx, dy);
            for (int i = 0; i < count; ++i) {
                const int x = dx[i], y = dy[i];
                // Positions outside the mask are neither written nor marked.
                if (unsigned(x) > w || unsigned(y) - first > rows) continue;
                if (marks.TestAndMark(x, y)) continue;
                const int sx = Nearest(cosines[i] * r + centreX), sy = Nearest(sines[i] * r + centreY);
                if (unsigned(sx) < w && unsigned(sy) < h && unsigned(x) < w && unsigned(y) < h)
                    to[y * toStride + x] = from[sy * fromStride + sx];
            }
            if (told) told->RingDone(r);
        }
    };
    OnBothCores(0, 2, H >= 2 && qint64(W) * H >= (qint64(1) << 20), [&](int from, int to) {
        if (to - from == 2) {  // a small picture: one pass over all rows
            half(0, uH, listener);
            return;
        }
        if (from == 0)
            half(0, split - 1, listener);
        else
            half(split, uH, nullptr);
    });
}

void DrawTwirl(Surface& pic, double a)
{
    pic.Cls();
    const double cx = pic.ScaleWidth() / 2.0, cy = pic.ScaleHeight() / 2.0;
    double s = 0;
    for (double b = 100; b >= 0; b -= 0.1) {
        s = s + a / 10000;
        const double bc = b * std::cos(s), bs = b * std::sin(s);
        pic.SetPixelV(CLng(bc + cx), CLng(bs + cy), 0);
        pic.SetPixelV(CLng(cx - bc), CLng(cy - bs), 0);
        pic.SetPixelV(CLng(cx - bs), CLng(cy + bc), 0);
        pic.SetPixelV(CLng(cx + bs), CLng(cy - bc), 0);
    }
}

}  // namespace vopa::twirl
