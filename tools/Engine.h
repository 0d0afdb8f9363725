#pragma once
// The one routine that carries out every tool step, and the view refresh
// that ends the steps that change pixels.
#include "model/Document.h"

#include <cstdint>

namespace vopa {

// One step of the current tool on the document's image (Buffer). X, Y is the
// rounded image position; Drawing is -1 for the press and drag steps, 0 for
// the finishing step at the release.
void ApplyTool(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);

// Stamps the floating selection into the image and refreshes the view where
// the image changed. The stamp copies only what changed since the last one
// (the selection's written parts, or all of it after a move or a write into
// the image beneath it); the image is the same as after a whole stamp.
void RefreshCanvas(Document& doc, double Zoom);

// The image already shows the floating selection at its place (it was just
// lifted from there): the next stamp copies only what changes after this.
void MarkStamped(Document& doc);

// Esc during a drag: the document goes back to its state at the press, the
// rubber bands and lines disappear and the gradient's angle label shows no
// angle; the undo copy stays as it was before the press.
void CancelTool(Document& doc);

// The drawing surface of a painting step and the offset of the pointer on it:
// the image, or the floating selection while one exists.
struct PaintTarget {
    Surface& surface;
    double dx, dy;  // subtract from image coordinates
};
PaintTarget PaintTargetOf(Document& doc);

}  // namespace vopa
