#pragma once
// The steps of the individual tools, one source each, dispatched by ApplyTool.
#include "document/Canvas.h"

#include <cstdint>

namespace vopa {

void BrushStep(Canvas& doc, std::int16_t X, std::int16_t Y, double Zoom, std::int16_t Drawing);

}  // namespace vopa
