#pragma once
// The floating selection and the tools and commands that make,
// move, crop and end it: the selection tool (5), the pointer tool (0), the
// crop tool (7), and the pixel work of Select All, Paste, Cut and Delete
// selection, all on the document model.
#include "model/Document.h"

#include <cstdint>

namespace vopa {

// Tool 5: drags a rubber band and lifts the pixels under it on release.
void SelectionStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
// Tool 0: moves the floating selection.
void PointerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
// Tool 7: drags a band and, after the question, keeps only what it marks.
void CropStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);

// The rubber band of the selection and crop tools: from the press point
// (cx, cy) to (X, Y), image pixels, placed in view pixels and clipped to
// the view's inner area (width w, height h) in this order.
void PlaceBand(OverlayRect& band, float cx, float cy, int X, int Y, double Zoom, int w, int h);

// Select All: the whole image floats, with the background colour beneath
// it. False (nothing changed) when the memory for it cannot be had.
bool SelectAll(Document& doc, Colour background);
// Paste: an existing selection is dropped into the image, then the picture
// floats with its top-left corner at view position (px, py) and is stamped.
// False (nothing floats) when the memory for it cannot be had.
bool FloatPicture(Document& doc, const Surface& picture, int px, int py);
// Cut's and Delete selection's clearing: the selection takes the
// background colour, is stamped into the image and ends.
void ClearFloating(Document& doc, Colour background);

}  // namespace vopa
