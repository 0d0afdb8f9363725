#pragma once
// Small rasterising helpers shared by the surfaces and the view overlays.
#include <cstdlib>

namespace vopa {

// Visits every pixel of the one-pixel line from (x0, y0) to (x1, y1), both
// end points included, in order (Bresenham).
template <class Visit>
void WalkLine(int x0, int y0, int x1, int y1, Visit&& visit)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

}  // namespace vopa
