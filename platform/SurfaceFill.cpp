// The flood fill.
#include "platform/Surface.h"

#include "platform/SurfaceRows.h"

#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

namespace {

// First index in [i, end) whose pixel is not v, or end.
inline int RunEnd(const QRgb* row, int i, int end, QRgb v)
{
#ifdef __SSE2__
    const __m128i key = _mm_set1_epi32(int(v));
    for (; i + 4 <= end; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(px, key)));
        if (same != 0xF) return i + __builtin_ctz(~same & 0xF);
    }
#endif
    while (i < end && row[i] == v) ++i;
    return i;
}

// First index in [i, end) whose pixel is v, or end.
inline int NextOf(const QRgb* row, int i, int end, QRgb v)
{
    while (i < end && row[i] != v) ++i;
    return i;
}

}  // namespace

// Span fill (Heckbert): each entry says that row y - dy is filled over
// [xl, xr] and row y is to be explored there. A run found in row y is filled
// at once and pushes its row beyond (y + dy) over the run, and back toward
// the parent where it overhangs the parent's range, so each pixel is read
// about once.
QRect Surface::ExtFloodFillSurface(int x, int y, Colour c)
{
    if (Point(x, y) == kInvalidColour || Point(x, y) != c) return QRect();
    const QRgb from = ToQRgb(c), to = ToQRgb(FillColor);
    if (from == to) return QRect();
    const int W = img_.width(), H = img_.height();
    uchar* const bits = img_.bits();
    const qsizetype stride = img_.bytesPerLine();
    auto rowAt = [&](int ry) { return reinterpret_cast<QRgb*>(bits + ry * stride); };
    struct Segment { int y, xl, xr, dy; };
    std::vector<Segment> stack;
    stack.reserve(256);
    auto push = [&](int sy, int xl, int xr, int dy) {
        if (sy + dy >= 0 && sy + dy < H) stack.push_back({sy, xl, xr, dy});
    };
    SpanWriter out(*this);
    auto fill = [&](int ry, int l, int r) { out.Fill(ry, l, r + 1, to); };
    // The seed's row is explored first, as if the row below were filled at x.
    push(y, x, x, 1);
    push(y + 1, x, x, -1);
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        const int ry = s.y + s.dy;
        const QRgb* row = rowAt(ry);
        int l;
        int at = s.xl;
        if (row[at] == from) {
            l = at;
            while (l > 0 && row[l - 1] == from) --l;
            if (l < s.xl) push(ry, l, s.xl - 1, -s.dy);  // overhang on the left
        } else {
            at = NextOf(row, at + 1, s.xr + 1, from);
            if (at > s.xr) continue;
            l = at;
        }
        for (;;) {
            const int r = RunEnd(row, at, W, from) - 1;
            fill(ry, l, r);
            push(ry, l, r, s.dy);
            if (r > s.xr) push(ry, s.xr + 1, r, -s.dy);  // overhang on the right
            at = NextOf(row, r + 2, s.xr + 1, from);
            if (at > s.xr) break;
            l = at;
        }
    }
    return out.Changed();
}

}  // namespace vopa
