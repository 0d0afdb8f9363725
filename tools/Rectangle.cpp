// Tool 9: the rectangle, from the press point to the release point.
#include "model/AppState.h"
#include "tools/Engine.h"
#include "tools/Shape.h"
#include "tools/Tools.h"

namespace vopa {

void RectangleStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    if (Drawing == -1) {
        PlaceShapeBand(doc.DrawBox, doc.Buffer, X, Y, Zoom);
        return;
    }
    doc.DrawBox.Visible = false;
    SetShapePen(doc, RectangleBorder);
    const double cx = doc.Buffer.CurrentX, cy = doc.Buffer.CurrentY;
    const PaintTarget t = PaintTargetOf(doc);
    t.surface.Box(cx - t.dx, cy - t.dy, X - t.dx, Y - t.dy, App().colours.ToolColour());
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
