// Tool 11: the lighten/darken brush, a soft round dab toward white or black.
#include "model/AppState.h"
#include "tools/SimplePaints.h"
#include "tools/Tools.h"

namespace vopa {

void SharpenStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    DabStep(doc, X, Y, Zoom, Drawing, SharpenSize, [](Surface& dc, float x, float y, int size, int rings) {
        SharpenAt(dc, x, y, size, rings, App().tools.SharpenType != 0);
    });
}

}  // namespace vopa
