// Tool 1: the normal brush (freehand stroke) and the straight line.
#include "model/AppState.h"
#include "tools/Engine.h"
#include "tools/Tools.h"

namespace vopa {

namespace {

// The pointer has moved when the rounded position lies more than half a
// pixel from the image's pen position, also while drawing into a selection.
bool Moved(const Surface& target, int X, int Y)
{
    const float xp = CSng(X + 0.5), xm = CSng(X - 0.5);
    const float yp = CSng(Y + 0.5), ym = CSng(Y - 0.5);
    return xp < target.CurrentX || xm > target.CurrentX || yp < target.CurrentY || ym > target.CurrentY;
}

void SetPenWidths(Document& doc)
{
    const double size = App().tools.ToolOptions[BrushSize].Value;
    doc.Buffer.DrawWidth = CLng(size);
    doc.BufferSelected.DrawWidth = CLng(size);
}

// A segment from the pen position to (X, Y), or a dot at (X, Y).
void Paint(Document& doc, int X, int Y, bool segment, bool dot)
{
    PaintTarget t = PaintTargetOf(doc);
    if (segment)
        t.surface.LineTo(X - t.dx, Y - t.dy);
    else if (dot)
        t.surface.PSet(X - t.dx, Y - t.dy);
}

}  // namespace

void BrushStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    const std::int16_t type = App().tools.BrushType;
    Surface& target = doc.Buffer;
    if (type == 0) {
        SetPenWidths(doc);
        const bool moved = Moved(target, X, Y);
        Paint(doc, X, Y, moved, !moved && Drawing == -1);
        RefreshCanvas(doc, Zoom);
    } else if (type == 1) {
        const double z = Zoom / 100;
        if (Drawing == -1) {
            doc.FollowLine = {true, CSng(target.CurrentX * z), CSng(target.CurrentY * z), CSng(X * z), CSng(Y * z)};
            return;
        }
        doc.FollowLine.Visible = false;
        SetPenWidths(doc);
        const bool moved = Moved(target, X, Y);
        Paint(doc, X, Y, moved, !moved);
        RefreshCanvas(doc, Zoom);
    }
}

}  // namespace vopa
