// Tool 7: the crop tool. The press and drag steps show the band
// CropArea, clipped to the view; the release asks "부분 편집" and on Yes the
// image becomes the marked part, and the window lays the view out again.
#include "platform/Dialogs.h"
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

#include <cmath>

namespace vopa {

void CropStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    doc.SelectArea.Visible = false;  // using the crop tool ends a floating selection
    Surface& img = doc.Buffer;
    const float cx = img.CurrentX, cy = img.CurrentY;
    if (Drawing == -1) {
        PlaceSelectionBand(doc.CropArea, doc, cx, cy, X, Y);
        return;
    }
    // A click or a drag of one pixel asks nothing.
    if (std::fabs(cx - X) <= 1 && std::fabs(cy - Y) <= 1) {
        doc.CropArea.Visible = false;
        return;
    }
    const QRectF area = ReleasedBand(doc.CropArea, doc, cx, cy, X, Y);
    const int w = CLng(area.width()), h = CLng(area.height());
    // A band clipped away to nothing keeps nothing: no question, no change.
    if (w < 1 || h < 1) {
        doc.CropArea.Visible = false;
        return;
    }
    // The question stands beside the band, not over it.
    const OverlayRect& shown = doc.CropArea;
    const QRect bandOnScreen =
        doc.View ? doc.View->ScreenRect(QRect(CLng(shown.Left), CLng(shown.Top), CLng(shown.Width), CLng(shown.Height)))
                 : QRect();
    const MsgResult answer = MsgBox(QStringLiteral("선택한 부분만 오려내어 편집 하시겠습니까?"), vbYesNo | vbExclamation,
                                    QStringLiteral("부분 편집"), bandOnScreen);
    // No, and Esc or the title-bar close, keep everything.
    if (answer != vbYes) {
        doc.CropArea.Visible = false;
        return;
    }
    // BufferSelected holds the cut-out meanwhile (it is no selection).
    Surface& cut = doc.BufferSelected;
    if (!cut.SetScaleSize(w, h)) {
        doc.CropArea.Visible = false;
        return;
    }
    cut.Cls();
    cut.Left = CSng(area.left());
    cut.Top = CSng(area.top());
    BitBlt(cut, 0, 0, w, h, img, CLng(area.left()), CLng(area.top()));
    // The image takes the cut-out's size; every pixel of it is then the
    // cut-out's, so clearing it beforehand changes nothing.
    if (img.SetScaleSize(w, h)) BitBlt(img, 0, 0, w, h, cut, 0, 0);
    RefreshCanvas(doc, Zoom);
    doc.CropArea.Visible = false;
    // The cropped image shows from its top-left corner.
    if (doc.View) doc.View->ImageResized(0, 0);
}

}  // namespace vopa
