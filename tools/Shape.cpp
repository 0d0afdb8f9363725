/*
 * Holds the pieces the rectangle and circle tools share. PlaceShapeBand shows the rubber band from
 * the image's pen position to the pointer. SetShapePen gives the image and its selection surface
 * the same pen for the current shape type.
 */
#include "tools/Shape.h"

#include "model/AppState.h"
#include "tools/Band.h"

namespace vopa {

void PlaceShapeBand(OverlayRect& band, const Surface& image, int X, int Y, double Zoom)
{
    BandBetween(band, image.CurrentX, image.CurrentY, X, Y, Zoom);
    band.Visible = true;
}

void SetShapePen(Document& doc, int widthSlot)
{
    const ToolState& tools = App().tools;
    const int w = CLng(tools.ToolOptions[widthSlot].Value);
    // Both surfaces get identical settings, whichever one the shape is later drawn on.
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
