#pragma once
// What the view PaintArea shows: the image magnified by the whole zoom factor
// (image pixel (i, j) covers view pixels i*z .. i*z+z-1), or below 100 % its
// reduced copy pixel for pixel, a one-pixel border,
// and the visible overlays drawn by inverting the pixels under their outlines.
#include "model/Document.h"

#include <QImage>
#include <QRect>
#include <QRegion>

namespace vopa {

constexpr QRgb kViewBorder = 0xFF808080u;

// Renders the part r of the view, in the view widget's own coordinates
// (the inner area starts at (1, 1)), into a new RGB32 image of r's size.
// Brings the reduced copy up to date first.
QImage RenderView(Document& doc, const QRect& r);

// The bounding rectangle of an overlay's outline in inner view pixels.
QRect OverlayBounds(const OverlayRect& o);
QRect OverlayBounds(const OverlayLine& o);
// The pixels around an ellipse overlay's outline, in strips of rows: what a
// change of the ellipse repaints.
QRegion EllipseOutlineStrips(const OverlayRect& o);

}  // namespace vopa
