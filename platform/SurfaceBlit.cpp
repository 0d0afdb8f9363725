// Block and stretch copies between surfaces.
#include "platform/Surface.h"

#include "platform/BothCores.h"
#include "platform/Picture.h"

#include <algorithm>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

QRect BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy)
{
    if (w <= 0 || h <= 0) return QRect();
    // Clip against the source, then the destination.
    QRect s = QRect(sx, sy, w, h) & src.Bounds();
    if (s.isEmpty()) return QRect();
    QRect d = QRect(dx + (s.left() - sx), dy + (s.top() - sy), s.width(), s.height()) & dst.Bounds();
    if (d.isEmpty()) return QRect();
    const int offX = sx - dx, offY = sy - dy;  // source = destination + offset
    const bool same = &dst == &src;
    QImage tmp;
    if (same) tmp = src.Image().copy(d.translated(offX, offY));
    QImage& out = dst.BeginWrite(d);
    for (int y = d.top(); y <= d.bottom(); ++y) {
        const QRgb* from = same ? reinterpret_cast<const QRgb*>(tmp.constScanLine(y - d.top()))
                                : reinterpret_cast<const QRgb*>(src.Image().constScanLine(y + offY)) + d.left() + offX;
        std::copy_n(from, d.width(), reinterpret_cast<QRgb*>(out.scanLine(y)) + d.left());
    }
    return d;
}

namespace {

// n pixels of a row twice as wide as src, from src[0] (its second copy
// first when secondHalf), opaque. From the head on, each source pixel fills
// a pair. A large picture's rows are streamed past the cache (stream).
void DoubleRow(const QRgb* src, QRgb* out, int n, bool secondHalf, bool stream)
{
    int x = 0;
    if (secondHalf && n > 0) out[x++] = *src++ | 0xFF000000u;
#ifdef __SSE2__
    if (stream && (reinterpret_cast<quintptr>(out + x) & 15) == 8 && x + 2 <= n) {
        out[x] = out[x + 1] = *src++ | 0xFF000000u;
        x += 2;
    }
    stream = stream && (reinterpret_cast<quintptr>(out + x) & 15) == 0;
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 8 <= n; x += 8, src += 4) {
        const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), opaque);
        __m128i* to = reinterpret_cast<__m128i*>(out + x);
        if (stream) {
            _mm_stream_si128(to, _mm_unpacklo_epi32(v, v));
            _mm_stream_si128(to + 1, _mm_unpackhi_epi32(v, v));
        } else {
            _mm_storeu_si128(to, _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(to + 1, _mm_unpackhi_epi32(v, v));
        }
    }
#endif
    for (; x + 2 <= n; x += 2, ++src) out[x] = out[x + 1] = *src | 0xFF000000u;
    if (x < n) out[x] = *src | 0xFF000000u;
}

// Stretch copy of the source block (sx, sy, sw, sh) of sImg onto the block
// (dx, dy, dw, dh) of out, written only in the rows [y0, y1] of d (already
// clipped and declared). Enlarging takes source index floor(i*sn/dn);
// shrinking ANDs the source range floor(i*sn/dn) .. floor((i+1)*sn/dn)-1.
void StretchRows(uchar* obase, qsizetype ostride, const QRect& d, int y0, int y1, int dx, int dy, int dw, int dh,
                 const QImage& sImg, int sx, int sy, int sw, int sh)
{
    auto range = [](qint64 i, int dn, int sn, int& first, int& last) {
        first = int(i * sn / dn);
        last = (sn > dn) ? int((i + 1) * sn / dn) - 1 : first;
    };
    const QRect sb = sImg.rect();
    // Each destination column's source columns, relative to cLo.
    std::vector<int> colFirst(d.width()), colLast(d.width());
    int cLo = sb.right() + 1, cHi = -1;
    bool single = true;  // every column takes exactly one source column
    for (int x = d.left(); x <= d.right(); ++x) {
        int c0, c1;
        range(x - dx, dw, sw, c0, c1);
        c0 = std::max(c0 + sx, sb.left());
        c1 = std::min(c1 + sx, sb.right());
        colFirst[x - d.left()] = c0;
        colLast[x - d.left()] = c1;
        single = single && c0 == c1;
        if (c0 <= c1) {
            cLo = std::min(cLo, c0);
            cHi = std::max(cHi, c1);
        }
    }
    if (cLo > cHi) return;
    // Twice as wide: every source column twice, from the first one.
    const bool doubled = qint64(dw) == 2 * qint64(sw) && d.left() - dx >= 0 &&
                         colFirst[0] == (d.left() - dx) / 2 + sx && colLast[d.width() - 1] == (d.right() - dx) / 2 + sx;
    // Rows of a large picture's copy go straight to memory.
    const bool stream = qint64(d.width()) * d.height() >= (qint64(1) << 22);
    std::vector<QRgb> acc(size_t(cHi - cLo + 1));
    int lastR0 = -1, lastR1 = -1, lastY = -1;
    for (int y = y0; y <= y1; ++y) {
        int r0, r1;
        range(y - dy, dh, sh, r0, r1);
        r0 = std::max(r0 + sy, sb.top());
        r1 = std::min(r1 + sy, sb.bottom());
        if (r0 > r1) continue;
        QRgb* orow = reinterpret_cast<QRgb*>(obase + y * ostride);
        if (doubled && r0 == r1) {
            DoubleRow(reinterpret_cast<const QRgb*>(sImg.constScanLine(r0)) + colFirst[0], orow + d.left(), d.width(),
                      (d.left() - dx) % 2 != 0, stream);
            continue;
        }
        if (r0 == lastR0 && r1 == lastR1) {  // an enlarged row repeats the one above
            std::copy_n(reinterpret_cast<const QRgb*>(obase + lastY * ostride) + d.left(), d.width(), orow + d.left());
            continue;
        }
        lastR0 = r0;
        lastR1 = r1;
        lastY = y;
        // The source rows ANDed together, then each column range of them.
        const QRgb* srow = reinterpret_cast<const QRgb*>(sImg.constScanLine(r0)) + cLo;
        if (r1 > r0) {
            std::copy_n(srow, acc.size(), acc.data());
            for (int ry = r0 + 1; ry <= r1; ++ry) {
                const QRgb* more = reinterpret_cast<const QRgb*>(sImg.constScanLine(ry)) + cLo;
                for (size_t i = 0; i < acc.size(); ++i) acc[i] &= more[i];
            }
            srow = acc.data();
        }
        if (single) {
            for (int x = d.left(); x <= d.right(); ++x) orow[x] = srow[colFirst[x - d.left()] - cLo] | 0xFF000000u;
            continue;
        }
        for (int x = d.left(); x <= d.right(); ++x) {
            const int c0 = colFirst[x - d.left()] - cLo, c1 = colLast[x - d.left()] - cLo;
            if (c0 > c1) continue;
            QRgb a = srow[c0];
            for (int c = c0 + 1; c <= c1; ++c) a &= srow[c];
            orow[x] = a | 0xFF000000u;
        }
    }
#ifdef __SSE2__
    if (stream) _mm_sfence();  // the streamed rows are seen by whoever reads next
#endif
}

void StretchInto(QImage& out, const QRect& d, int dx, int dy, int dw, int dh, const QImage& sImg, int sx, int sy,
                 int sw, int sh)
{
    // The rows are reached through one pointer taken here: the threads never
    // call a QImage method that may detach.
    uchar* base = out.bits();
    const qsizetype stride = out.bytesPerLine();
    OnBothCores(d.top(), d.bottom() + 1, qint64(d.width()) * d.height() >= (qint64(1) << 20), [&](int y0, int y1) {
        StretchRows(base, stride, d, y0, y1 - 1, dx, dy, dw, dh, sImg, sx, sy, sw, sh);
    });
}

}  // namespace

QRect StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return QRect();
    if (dw == sw && dh == sh) return BitBlt(dst, dx, dy, dw, dh, src, sx, sy);
    QRect d = QRect(dx, dy, dw, dh) & dst.Bounds();
    if (d.isEmpty()) return QRect();
    QImage tmp;  // the source, copied first when the surfaces are one
    const QImage* sImg = &src.Image();
    if (&dst == &src) {
        tmp = src.Image().copy();
        sImg = &tmp;
    }
    QImage& out = dst.BeginWrite(d);
    StretchInto(out, d, dx, dy, dw, dh, *sImg, sx, sy, sw, sh);
    return d;
}

bool Surface::ResizeStretched(int w, int h)
{
    if (w <= 0 || h <= 0 || !PictureFits(w, h)) return false;
    if (w == img_.width() && h == img_.height()) return true;
    QImage n(w, h, QImage::Format_RGB32);
    if (n.isNull()) return false;
    StretchInto(n, n.rect(), 0, 0, w, h, img_, 0, 0, img_.width(), img_.height());
    Reshaping();
    img_ = n;
    AllChanged();
    return true;
}

}  // namespace vopa
