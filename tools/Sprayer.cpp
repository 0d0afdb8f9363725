// Tool 6: the sprayer, a soft round dab in the tool colour.
#include "tools/SimplePaints.h"
#include "tools/Tools.h"

#include "model/ToolState.h"

namespace vopa {

void SprayerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    DabStep(doc, X, Y, Zoom, Drawing, SpraySize, SprayAt);
}

}  // namespace vopa
