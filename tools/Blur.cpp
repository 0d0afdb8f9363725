// Tool 13: the blur brush, a round dab of 2x2 averages.
#include "tools/SimplePaints.h"
#include "tools/Tools.h"

#include "model/ToolState.h"

namespace vopa {

void BlurStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    DabStep(doc, X, Y, Zoom, Drawing, BlurSize, BlurAt);
}

}  // namespace vopa
