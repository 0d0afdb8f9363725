#pragma once
// The gradient tool's geometry and colours.
#include "platform/Numeric.h"

namespace vopa {

// The angle of the line from point 1 to point 2 in degrees, [0, 360),
// counter-clockwise from the x axis with y pointing up. Equal points give 90.
double GetLineAngle(double x1, double y1, double x2, double y2);

// Step i of n from the tool colour (step 0) to the background colour (step n);
// the tool colour when n <= 0.
Colour GetBlendColor(int n, int i);

// The angle label when no gradient is being dragged.
void ShowNoAngle();

}  // namespace vopa
