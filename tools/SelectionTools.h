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
// The band's image pixels below 100 %, where a view pixel shows a block of
// 2^k x 2^k image pixels: every block from the one under the press point
// (cx, cy) to the one under (X, Y), in either direction, clipped to the
// image (empty when nothing is left).
QRect BandBlocks(const Document& doc, float cx, float cy, int X, int Y);
// The selection and crop band from the press point (cx, cy) to (X, Y) at
// the document's zoom, in view pixels; below 100 % drawn around the view
// pixels that show BandBlocks. Returns the band's image rectangle, unrounded.
QRectF PlaceSelectionBand(OverlayRect& band, const Document& doc, float cx, float cy, int X, int Y);
// The band's image rectangle as the release finds it: from 100 % on the
// band last shown; below, the blocks from the press to the release (the
// band is placed there).
QRectF ReleasedBand(OverlayRect& band, const Document& doc, float cx, float cy, int X, int Y);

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
