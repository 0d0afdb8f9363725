// Tool 0: the pointer tool moves the floating selection. The selection
// follows the image pixel under the pointer: it stands as many image pixels
// from where the move began as the pixel under the pointer now stands from
// the one under the press. A step that takes it to another pixel restores
// the old place from SelectedBack, saves what lies beneath the new place and
// stamps the selection there; the first move after a lift so reveals the
// background colour, later moves restore the image as it was beneath. A
// step that leaves it on its pixel writes nothing.
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

namespace vopa {

void PointerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    if (!doc.HasSelection()) return;
    Surface& img = doc.Buffer;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    OverlayRect& band = doc.SelectArea;
    // A move starts from this document's own band and selection (one origin
    // per document; a single global one would make a second document's
    // selection jump).
    if (!doc.SelectMoving) {
        doc.SelectOrigin = {CLng(band.Left), CLng(band.Top)};
        doc.SelectFrom = {sel.Left, sel.Top};
        doc.SelectMoving = true;
    }
    const float left = CSng(doc.SelectFrom.x + (X - doc.StartX)), top = CSng(doc.SelectFrom.y + (Y - doc.StartY));
    const double z = Zoom / 100;
    band.Left = CSng(left * z);
    band.Top = CSng(top * z);
    if (Drawing == 0) {
        doc.SelectMoving = false;
        doc.SelectOrigin = {CLng(band.Left), CLng(band.Top)};
    }
    const bool samePixel = CLng(left) == CLng(sel.Left) && CLng(top) == CLng(sel.Top);
    const int w = sel.ScaleWidth(), h = sel.ScaleHeight();
    // Restore the old place.
    if (!samePixel) BitBlt(img, CLng(sel.Left), CLng(sel.Top), w, h, back, 0, 0);
    sel.Left = back.Left = left;
    sel.Top = back.Top = top;
    if (samePixel) return;
    // Save the new place, then stamp the selection there.
    BitBlt(back, 0, 0, w, h, img, CLng(sel.Left), CLng(sel.Top));
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
