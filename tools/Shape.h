#pragma once
// What the rectangle and circle tools share: the rubber band and the pen and
// fill that the shape type gives.
#include "model/Document.h"

namespace vopa {

// The band from the press point (the image's pen position) to (X, Y), in
// view pixels, shown.
void PlaceShapeBand(OverlayRect& band, const Surface& image, int X, int Y, double Zoom);

// Pen width, fill style and fill colour of the image and of the selection
// after the shape type: 0 outline (pen width from widthSlot), 1 outline with
// the background colour inside, 2 filled in the tool colour with a 1-pixel
// outline.
void SetShapePen(Document& doc, int widthSlot);

}  // namespace vopa
