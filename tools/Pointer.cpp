// Tool 0: the pointer tool moves the floating selection. Each
// step restores the old place from SelectedBack, moves the selection, saves
// what lies beneath the new place and stamps the selection there; the first
// move after a lift so reveals the background colour, later moves restore
// the image as it was beneath.
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

namespace vopa {

void PointerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    if (!doc.HasSelection()) return;
    const int zf = CLng(Zoom / 100);
    Surface& img = doc.Buffer;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    OverlayRect& band = doc.SelectArea;
    const int w = sel.ScaleWidth(), h = sel.ScaleHeight();
    auto restore = [&] { BitBlt(img, CLng(sel.Left), CLng(sel.Top), w, h, back, 0, 0); };
    auto moveTo = [&](double left, double top) {
        sel.Left = back.Left = CSng(left);
        sel.Top = back.Top = CSng(top);
    };
    if (Drawing == -1) {
        // A move starts from this document's own band (one origin per
        // document; a single global one would make a second document's
        // selection jump).
        if (!doc.SelectMoving) {
            doc.SelectOrigin = {CLng(band.Left), CLng(band.Top)};
            doc.SelectMoving = true;
        }
        band.Left = CSng(double(X) * zf - (double(img.CurrentX) * zf - doc.SelectOrigin.x));
        band.Top = CSng(double(Y) * zf - (double(img.CurrentY) * zf - doc.SelectOrigin.y));
        restore();
        moveTo(band.Left * 100 / Zoom, band.Top * 100 / Zoom);
    } else {
        doc.SelectMoving = false;
        restore();
        doc.SelectOrigin = {CLng(band.Left / 100 * 100), CLng(band.Top / 100 * 100)};
        moveTo(doc.SelectOrigin.x * 100 / Zoom, doc.SelectOrigin.y * 100 / Zoom);
    }
    // Save the new place, then stamp the selection there.
    BitBlt(back, 0, 0, w, h, img, CLng(sel.Left), CLng(sel.Top));
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
