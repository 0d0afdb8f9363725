#pragma once
// Row writers shared by the surface's drawing sources.
#include "platform/Surface.h"

#include <QRgb>
#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vopa {

// Fills [x0, x1) of a row with v.
inline void Surface::FillSpan(QRgb* row, int x0, int x1, QRgb v)
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(v));
    for (; x0 + 4 <= x1; x0 += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x0), four);
#endif
    std::fill(row + x0, row + x1, v);
}

// The same, short runs written inline.
inline void Surface::FillRun(QRgb* row, int x0, int x1, QRgb v)
{
    if (x1 - x0 <= 8) {
        for (int x = x0; x < x1; ++x) row[x] = v;
        return;
    }
    FillSpan(row, x0, x1, v);
}

}  // namespace vopa
