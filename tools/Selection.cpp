// Tool 5: the selection tool. The press and drag steps show the
// rubber band SelectArea; the release lifts the pixels under it into the
// floating selection, or drops the selection when the pointer did not leave
// the press point.
#include "model/AppState.h"
#include "tools/Band.h"
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

#include <algorithm>

namespace vopa {

void PlaceBand(OverlayRect& band, float cx, float cy, int X, int Y, double Zoom, int w, int h)
{
    BandBetween(band, cx, cy, X, Y, Zoom);
    if (band.Width > w - band.Left) band.Width = w - band.Left;
    if (band.Height > h - band.Top) band.Height = h - band.Top;
    if (band.Left < 0) {
        band.Width = band.Width + band.Left;
        band.Left = 0;
    }
    if (band.Top < 0) {
        band.Height = band.Height + band.Top;
        band.Top = 0;
    }
    band.Visible = true;
}

namespace {

// The lift: the band's pixels become the floating selection; what lies
// beneath it is the background colour until it moves. The image is not
// changed. False when there is nothing to lift (a band clipped away) or no
// memory for it.
bool Lift(Document& doc, double Zoom)
{
    const double k = 100 / Zoom;
    const OverlayRect band = doc.SelectArea;
    const int w = CLng(band.Width * k), h = CLng(band.Height * k);
    if (w < 1 || h < 1) return false;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    if (!sel.SetScaleSize(w, h) || !back.SetScaleSize(w, h)) return false;
    sel.Cls();
    sel.Left = back.Left = CSng(band.Left * k);
    sel.Top = back.Top = CSng(band.Top * k);
    BitBlt(sel, 0, 0, w, h, doc.Buffer, CLng(band.Left * k), CLng(band.Top * k));
    back.SetBackColor(App().colours.BackgroundColour());
    doc.SelectOrigin = {CLng(band.Left), CLng(band.Top)};
    MarkStamped(doc);
    return true;
}

}  // namespace

void SelectionStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    doc.CropArea.Visible = false;
    const float cx = doc.Buffer.CurrentX, cy = doc.Buffer.CurrentY;
    if (Drawing == -1) {
        PlaceBand(doc.SelectArea, cx, cy, X, Y, Zoom, doc.ViewInnerWidth(), doc.ViewInnerHeight());
        return;
    }
    // Only a pointer that left the press point by more than one pixel lifts.
    const bool left = (X != CLng(cx) || Y != CLng(cy)) && (cx > X + 1 || cx < X - 1 || cy > Y + 1 || cy < Y - 1);
    if (left && Lift(doc, Zoom)) return;  // SelectArea stays visible
    // A click, or a drag of at most one pixel: the selection's pixels are
    // already in the image; it ends.
    doc.SelectArea.Visible = false;
}

bool SelectAll(Document& doc, Colour background)
{
    Surface& img = doc.Buffer;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    const int w = img.ScaleWidth(), h = img.ScaleHeight();
    if (!sel.SetScaleSize(w, h) || !back.SetScaleSize(w, h)) return false;
    sel.Cls();
    doc.SelectArea = {false, 0, 0, float(doc.ViewInnerWidth()), float(doc.ViewInnerHeight())};
    sel.Left = back.Left = 0;
    sel.Top = back.Top = 0;
    BitBlt(sel, 0, 0, w, h, img, 0, 0);
    sel.CurrentX = back.CurrentX = img.CurrentX;
    sel.CurrentY = back.CurrentY = img.CurrentY;
    back.SetBackColor(background);
    back.CurrentX = img.CurrentX;  // assigning the colour moved the pen
    back.CurrentY = img.CurrentY;
    doc.SelectOrigin = {0, 0};
    doc.SelectArea.Visible = true;
    MarkStamped(doc);
    return true;
}

}  // namespace vopa
