// The floating selection's commands on the model: the pixel work
// of Paste and of the clearing that Cut and Delete selection share. Select
// All lives beside the selection tool's lift.
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

namespace vopa {

bool FloatPicture(Document& doc, const Surface& picture, int px, int py)
{
    const double z = doc.Zoom;
    Surface& img = doc.Buffer;
    Surface& sel = doc.BufferSelected;
    Surface& back = doc.SelectedBack;
    // An existing selection is stamped into the image and so dropped.
    RefreshCanvas(doc, z);
    const int cw = picture.ScaleWidth(), ch = picture.ScaleHeight();
    OverlayRect band{false, float(px), float(py), CSng(cw * z / 100), CSng(ch * z / 100)};
    int w = CLng(band.Width * 100 / z), h = CLng(band.Height * 100 / z);
    double left = band.Left * 100 / z, top = band.Top * 100 / z;
    if (const int k = doc.ViewLevel()) {
        // Below 100 % the picture keeps its size, its corner on the first
        // image pixel of the view pixel (px, py).
        w = cw;
        h = ch;
        left = px << k;
        top = py << k;
        doc.PlaceOverImage(band, QRectF(left, top, w, h));
    }
    if (w < 1 || h < 1 || !sel.SetScaleSize(w, h) || !back.SetScaleSize(w, h)) return false;
    doc.SelectArea = band;
    sel.Left = back.Left = CSng(left);
    sel.Top = back.Top = CSng(top);
    BitBlt(sel, 0, 0, w, h, picture, 0, 0);
    sel.CurrentX = back.CurrentX = CSng(img.CurrentX - left);
    sel.CurrentY = back.CurrentY = CSng(img.CurrentY - top);
    BitBlt(back, 0, 0, w, h, img, CLng(left), CLng(top));
    doc.SelectArea.Visible = true;
    doc.SelectOrigin = {px, py};
    RefreshCanvas(doc, z);
    return true;
}

void ClearFloating(Document& doc, Colour background)
{
    doc.BufferSelected.SetBackColor(background);
    RefreshCanvas(doc, doc.Zoom);
    doc.SelectArea.Visible = false;
}

}  // namespace vopa
