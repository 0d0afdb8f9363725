// Tool 3: the paint bucket floods the area of one colour under the pointer
// with the tool colour.
#include "model/AppState.h"
#include "tools/Engine.h"
#include "tools/Tools.h"

namespace vopa {

void BucketStep(Document& doc, int X, int Y, double Zoom, std::int16_t)
{
    const Colour tool = App().colours.ToolColour();
    doc.Buffer.FillColor = tool;
    doc.BufferSelected.FillColor = tool;
    const PaintTarget t = PaintTargetOf(doc);
    const int x = CLng(X - t.dx), y = CLng(Y - t.dy);
    // Only pixels of exactly the seed's colour; a seed outside fills nothing.
    t.surface.ExtFloodFillSurface(x, y, t.surface.GetPixel(x, y));
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
