#include "tools/Shape.h"

#include "model/AppState.h"

namespace vopa {

void PlaceShapeBand(OverlayRect& band, const Surface& image, int X, int Y, double Zoom)
{
    const double z = Zoom / 100;
    const float cx = image.CurrentX, cy = image.CurrentY;
    // Each side keeps its own rounding: width = X z - cx z, not (X - cx) z.
    auto axis = [&](int P, float c, float& start, float& extent) {
        if (P > c) {
            start = CSng(c * z);
            extent = CSng(P * z - c * z);
        } else {
            start = CSng(P * z);
            extent = CSng(c * z - P * z);
        }
    };
    axis(X, cx, band.Left, band.Width);
    axis(Y, cy, band.Top, band.Height);
    band.Visible = true;
}

void SetShapePen(Document& doc, int widthSlot)
{
    const ToolState& tools = App().tools;
    const int w = CLng(tools.ToolOptions[widthSlot].Value);
    for (Surface* s : {&doc.Buffer, &doc.BufferSelected}) {
        switch (tools.ShapeType) {
        case 0:
            s->Fill = FillStyle::Transparent;
            s->DrawWidth = w;
            break;
        case 1:
            s->Fill = FillStyle::Solid;
            s->DrawWidth = w;
            s->FillColor = App().colours.BackgroundColour();
            break;
        case 2:
            s->Fill = FillStyle::Solid;
            s->DrawWidth = 1;
            s->FillColor = App().colours.ToolColour();
            break;
        default:
            break;  // no other type: the pen stays as it is
        }
    }
}

}  // namespace vopa
