#pragma once
// Small rasterising helpers shared by the surfaces and the view overlays.
#include <algorithm>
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

// The pixels [lo, hi] of one row; empty when lo > hi.
struct Run {
    int lo = 0, hi = -1;
    bool Empty() const { return lo > hi; }
};

// The last x in [in, out) for which inside(x) holds, where inside holds on
// [in, some x] and on nothing after it, and fails at out. The search gallops
// from guess, so an answer near the guess costs little.
template <class Inside>
int LastInside(int in, int out, int guess, const Inside& inside)
{
    guess = std::clamp(guess, in, out - 1);
    long step = 1;
    if (inside(guess)) {
        in = guess;
        while (in + step < out && inside(int(in + step))) {
            in = int(in + step);
            step *= 2;
        }
        out = int(std::min<long>(out, in + step));
    } else {
        out = guess;
        while (out - step > in && !inside(int(out - step))) {
            out = int(out - step);
            step *= 2;
        }
        in = int(std::max<long>(in, out - step));
    }
    while (out - in > 1) {
        const int mid = in + (out - in) / 2;
        if (inside(mid))
            in = mid;
        else
            out = mid;
    }
    return in;
}

// The run of a row of a convex shape: inside(x) holds on one run around xm,
// or nowhere when it fails at xm, and fails at xLeft and xRight on either
// side. Searched outward from hint (the run of the row next to it): a row
// whose ends moved little from there costs little.
template <class Inside>
Run ConvexRowRun(const Inside& inside, int xm, int xLeft, int xRight, Run hint)
{
    if (!inside(xm)) return {};
    const int hi = LastInside(xm, xRight, hint.Empty() ? xm : hint.hi, inside);
    const int lo = -LastInside(-xm, -xLeft, hint.Empty() ? -xm : -hint.lo, [&](int v) { return inside(-v); });
    return {lo, hi};
}

// A row of a shape whose rows are single runs, given the runs of the rows
// above and below: its outline (the pixels with a 4-neighbour outside the
// shape), as up to two runs, and its inside.
struct OutlineRow {
    Run left, right, inner;
};
inline OutlineRow SplitOutline(Run above, Run row, Run below)
{
    if (row.Empty()) return {};
    const Run inner{std::max({row.lo + 1, above.lo, below.lo}), std::min({row.hi - 1, above.hi, below.hi})};
    if (above.Empty() || below.Empty() || inner.Empty()) return {row, {}, {}};
    return {{row.lo, inner.lo - 1}, {inner.hi + 1, row.hi}, inner};
}

}  // namespace vopa
