/*
 * Gives the canvas's view size at the whole zoom factor, and starts a new image of a given size
 * and background.
 */
#include "document/Canvas.h"

#include <algorithm>

namespace vopa {

Canvas::Canvas()
{
    Buffer.Fill = FillStyle::Solid;
    BufferSelected.Fill = FillStyle::Solid;
}

// Zoom 300 gives 3; below 100 % the factor stays 1.
int Canvas::ZoomFactor() const { return std::max(1, CLng(Zoom / 100)); }
int Canvas::ViewInnerWidth() const { return Buffer.ScaleWidth() * ZoomFactor(); }
int Canvas::ViewInnerHeight() const { return Buffer.ScaleHeight() * ZoomFactor(); }

bool Canvas::NewImage(int w, int h, Colour back)
{
    // The background colour is set only after both size steps succeed.
    if (!ImageSizeFits(w, h)) return false;
    if (!Buffer.SetScaleSize(w, h)) return false;
    Buffer.SetBackColor(back);
    return true;
}

}  // namespace vopa
