#pragma once
// The span writer through which every shape of a surface writes its pixels:
// rows of pixels, each clipped to the surface once and declared (to the undo
// store and the dirty rectangle) before it is written.
#include "platform/Surface.h"

#include <QRgb>
#include <algorithm>
#include <climits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

// Fills [x0, x1) of a row with v.
inline void FillSpan(QRgb* row, int x0, int x1, QRgb v)
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(v));
    for (; x0 + 4 <= x1; x0 += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x0), four);
#endif
    std::fill(row + x0, row + x1, v);
}

// The same, short runs written inline: from four to eight pixels as two
// blocks of four that may overlap.
inline void FillRun(QRgb* row, int x0, int x1, QRgb v)
{
    const int n = x1 - x0;
#ifdef __SSE2__
    if (n >= 4 && n <= 8) {
        const __m128i four = _mm_set1_epi32(int(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x0), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x1 - 4), four);
        return;
    }
#endif
    if (n <= 8) {
        for (int x = x0; x < x1; ++x) row[x] = v;
        return;
    }
    FillSpan(row, x0, x1, v);
}

// Bounds of the pixels a run of writes changed.
struct Extent {
    int l = INT_MAX, r = INT_MIN, t = INT_MAX, b = INT_MIN;
    void Add(int x0, int x1, int y)  // [x0, x1) in row y
    {
        l = std::min(l, x0);
        r = std::max(r, x1 - 1);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    void Add(const Extent& o)
    {
        l = std::min(l, o.l);
        r = std::max(r, o.r);
        t = std::min(t, o.t);
        b = std::max(b, o.b);
    }
    QRect Rect() const { return l > r ? QRect() : QRect(QPoint(l, t), QPoint(r, b)); }
};

class SpanWriter {
public:
    explicit SpanWriter(Surface& s) : s_(s), w_(s.ScaleWidth()), h_(s.ScaleHeight()) {}

    // Row y's pixels [x0, x1) take v.
    void Fill(int y, int x0, int x1, QRgb v)
    {
        if (QRgb* row = Span(y, x0, x1)) FillRun(row, x0, x1, v);
    }
    // Clips [x0, x1) of row y to the surface and declares what is left; the
    // row to write those pixels into, or null when none are left.
    QRgb* Span(int y, int& x0, int& x1)
    {
        if (!Clip(y, x0, x1)) return nullptr;
        QRect r(x0, y, x1 - x0, 1);
        Take(s_.BeginWrite(r));
        changed_.Add(x0, x1, y);
        return Row(y);
    }

    // Shapes of very many short spans (the lines of a gradient) declare
    // their rectangles first, and then write inside them only: each span
    // clipped to its rectangle into DeclaredRow, and noted.
    QRect Declare(const QRect& r)
    {
        QRect c = r;
        Take(s_.BeginWrite(c));
        return c;
    }
    // Row y of the declared pixels (only read here: other threads may write
    // the rows too).
    QRgb* DeclaredRow(int y) const { return Row(y); }
    void Note(const Extent& written) { changed_.Add(written); }

    // Everything written so far.
    QRect Changed() const { return changed_.Rect(); }

private:
    bool Clip(int y, int& x0, int& x1) const
    {
        if (y < 0 || y >= h_) return false;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, w_);
        return x0 < x1;
    }
    // The pixels are taken once, after the first declaration.
    void Take(QImage& img)
    {
        if (bits_) return;
        bits_ = img.bits();
        stride_ = img.bytesPerLine();
    }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    Surface& s_;
    const int w_, h_;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    Extent changed_;
};

}  // namespace vopa
