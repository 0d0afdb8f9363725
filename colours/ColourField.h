#pragma once
// The pictures of the custom colour dialog: the hue strip and the colour
// field of one hue.
#include "platform/Surface.h"

namespace vopa {

// Six segments from top to bottom, s = height / 6 rows each (fractional;
// box rows are rounded half to even): red to magenta, magenta to blue, blue
// to cyan, cyan to green, green to yellow, yellow to red.
void DrawHueStrip(Surface& strip);

// The field for a hue: the top row runs from white at the left to the hue
// at the right; every column fades linearly to black at the bottom.
void DrawColorField(Surface& field, Colour hue);

}  // namespace vopa
