// Tool 8: the colour picker copies the image's pixel under the pointer into
// the colour the RGB bars edit. It never changes the image.
#include "model/AppState.h"
#include "tools/Tools.h"

namespace vopa {

void PickerStep(Document& doc, int X, int Y, double, std::int16_t)
{
    const Surface& image = doc.Buffer;  // also where a selection floats over it
    if (X < 0 || Y < 0 || X >= image.ScaleWidth() || Y >= image.ScaleHeight()) return;
    MainLink& link = *App().link;
    App().colours.Set(link.GetSelectedColor(), image.GetPixel(X, Y));
    link.ShowPickedColours();
}

}  // namespace vopa
