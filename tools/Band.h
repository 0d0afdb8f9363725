#pragma once
// The rubber band between the press point and the pointer, in view pixels.
#include "model/Document.h"

namespace vopa {

// The band from the image point (cx, cy) to (X, Y) at the zoom. Each side
// keeps its own rounding: width = X z - cx z, not (X - cx) z.
inline void BandBetween(OverlayRect& band, float cx, float cy, int X, int Y, double Zoom)
{
    const double z = Zoom / 100;
    auto axis = [z](float c, int p, float& start, float& size) {
        if (p > c) {
            start = CSng(c * z);
            size = CSng(p * z - c * z);
        } else {
            start = CSng(p * z);
            size = CSng(c * z - p * z);
        }
    };
    axis(cx, X, band.Left, band.Width);
    axis(cy, Y, band.Top, band.Height);
}

}  // namespace vopa
