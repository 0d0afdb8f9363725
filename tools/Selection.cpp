// Tool 5: the selection tool. The press and drag steps show the
// rubber band SelectArea; the release lifts the pixels under it into the
// floating selection, or drops the selection when the pointer did not leave
// the press point.
#include "model/AppState.h"
#include "tools/Band.h"
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

#include <algorithm>
#include <cmath>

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

QRect BandBlocks(const Document& doc, float cx, float cy, int X, int Y)
{
    const int k = doc.ViewLevel();
    // The block under the press: the view pixel pressed (its centre maps
    // inside its own block).
    const int px = int(std::floor(cx)) >> k, py = int(std::floor(cy)) >> k;
    const int rx = X >> k, ry = Y >> k;
    const QRect blocks(QPoint(std::min(px, rx) << k, std::min(py, ry) << k),
                       QPoint(((std::max(px, rx) + 1) << k) - 1, ((std::max(py, ry) + 1) << k) - 1));
    return blocks & doc.Buffer.Bounds();
}

QRectF ReleasedBand(OverlayRect& band, const Document& doc, float cx, float cy, int X, int Y)
{
    if (doc.ViewLevel()) return PlaceSelectionBand(band, doc, cx, cy, X, Y);
    const double k = 100 / doc.Zoom;
    return QRectF(band.Left * k, band.Top * k, band.Width * k, band.Height * k);
}

QRectF PlaceSelectionBand(OverlayRect& band, const Document& doc, float cx, float cy, int X, int Y)
{
    if (doc.ViewLevel()) {
        const QRect r = BandBlocks(doc, cx, cy, X, Y);
        doc.PlaceOverImage(band, r);
        band.Visible = true;
        return r;
    }
    PlaceBand(band, cx, cy, X, Y, doc.Zoom, doc.ViewInnerWidth(), doc.ViewInnerHeight());
    const double k = 100 / doc.Zoom;
    return QRectF(band.Left * k, band.Top * k, band.Width * k, band.Height * k);
}

namespace {

// The lift: the band's pixels become the floating selection; what lies
// beneath it is the background colour until it moves. The image is not
// changed. False when there is nothing to lift (a band clipped away) or no
// memory for it.
bool Lift(Document& doc, const QRectF& area)
{
    const OverlayRect band = doc.SelectArea;
    const int w = CLng(area.width()), h = CLng(area.height());
    if (w < 1 || h < 1) return false;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    if (!sel.SetScaleSize(w, h) || !back.SetScaleSize(w, h)) return false;
    sel.Cls();
    sel.Left = back.Left = CSng(area.left());
    sel.Top = back.Top = CSng(area.top());
    BitBlt(sel, 0, 0, w, h, doc.Buffer, CLng(area.left()), CLng(area.top()));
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
        PlaceSelectionBand(doc.SelectArea, doc, cx, cy, X, Y);
        return;
    }
    // Only a pointer that left the press point by more than one pixel lifts.
    const bool left = (X != CLng(cx) || Y != CLng(cy)) && (cx > X + 1 || cx < X - 1 || cy > Y + 1 || cy < Y - 1);
    if (left && Lift(doc, ReleasedBand(doc.SelectArea, doc, cx, cy, X, Y))) return;  // SelectArea stays visible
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
