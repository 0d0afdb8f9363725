// Tool 10: the circle, the ellipse inscribed in the last rubber band.
#include "tools/Engine.h"
#include "tools/Shape.h"
#include "tools/Tools.h"

#include "model/ToolState.h"

#include <cstdlib>

namespace vopa {

void CircleStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    OverlayRect& band = doc.DrawCircle;
    if (Drawing == -1) {
        PlaceShapeBand(band, doc.Buffer, X, Y, Zoom);
        return;
    }
    band.Visible = false;
    SetShapePen(doc, CircleBorder);
    // The band back in image pixels (on the selection, relative to it); the
    // release point is not used, so the ellipse is the one last shown.
    const double z = Zoom / 100;
    const PaintTarget t = PaintTargetOf(doc);
    const int l = CLng(band.Left / z - t.dx), r = CLng(float(band.Left + band.Width) / z - t.dx);
    const int top = CLng(band.Top / z - t.dy), b = CLng(float(band.Top + band.Height) / z - t.dy);
    // A corner ellipse as large as the rectangle: the corners meet.
    t.surface.RoundRect(l, top, r, b, std::abs(r - l) + 1, std::abs(b - top) + 1);
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
