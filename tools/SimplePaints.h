#pragma once
// The soft round dabs of the sprayer, the lighten/darken brush and the blur
// brush. A dab of size s with h rings covers every pixel within s of its
// centre; ring i (1..h) has radius (s / h) x i rounded, and each pixel is
// changed once, by the innermost ring that holds it.
#include "platform/Surface.h"

#include <cmath>
#include <cstdint>

namespace vopa {

class Document;

// The dab's offsets in the order the dab routines visit them: ring by ring,
// dx in the outer loop and dy in the inner one, each offset once, skipping
// those an earlier (inner) ring already took. visit(ring, dx, dy).
template <class Visit>
void WalkDab(int size, int rings, Visit&& visit);

// The tool colour's share grows toward the centre: the pixel keeps
// position / steps of its old colour.
Colour FadeToToolColor(Colour O, int steps, int position);
// The same toward black (darken) or white.
Colour FadeToWhiteOrBlack(Colour O, int steps, int position, bool darken);

// One dab centred at (x, y). Pixels outside the surface are left alone.
void SprayAt(Surface& dc, float x, float y, int size, int rings);
void SharpenAt(Surface& dc, float x, float y, int size, int rings, bool darken);
// Each offset (px, py) of the dab averages the 2x2 block whose lower right
// pixel it is and writes the average into the block. Only the block's pixels
// inside the surface are averaged, so an edge keeps its colour.
void BlurAt(Surface& dc, float x, float y, int size, int rings);

// The engine step the three dab tools share: a dab at the pointer on every
// press and drag step, none at the release, and the view refresh every time.
// sizeSlot is the tool's size option.
using DabRoutine = void (*)(Surface& dc, float x, float y, int size, int rings);
void DabStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing, int sizeSlot, DabRoutine dab);

// ---------------------------------------------------------------- inline

namespace detail {
// Largest m with m * m <= v (v >= 0).
inline int ISqrt(int v)
{
    int m = int(std::sqrt(double(v)));
    while (m * m > v) --m;
    while ((m + 1) * (m + 1) <= v) ++m;
    return m;
}
}  // namespace detail

template <class Visit>
void WalkDab(int size, int rings, Visit&& visit)
{
    if (rings <= 0 || size <= 0) return;
    // Ring radii never shrink, so what the earlier rings took is the disc of
    // the previous radius: in each column a run of rows around dy = 0.
    int prev = -1;  // no ring yet
    for (int i = 1; i <= rings; ++i) {
        const int r = CLng(double(size) / rings * i);
        const int r2 = r * r, p2 = prev * prev;
        for (int dx = -r; dx <= r; ++dx) {
            const int m = detail::ISqrt(r2 - dx * dx);
            if (prev < 0 || dx * dx > p2) {
                for (int dy = -m; dy <= m; ++dy) visit(i, dx, dy);
                continue;
            }
            const int taken = detail::ISqrt(p2 - dx * dx);  // rows -taken..taken are done
            for (int dy = -m; dy < -taken; ++dy) visit(i, dx, dy);
            for (int dy = taken + 1; dy <= m; ++dy) visit(i, dx, dy);
        }
        prev = r;
    }
}

}  // namespace vopa
