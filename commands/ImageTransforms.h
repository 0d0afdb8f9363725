#pragma once
// The pixel work of the Image menu, plain code on surfaces: mirrors and the
// two-tone recolouring (the negative is Surface::InvertRect, the new size
// Surface::ResizeStretched). Each write declares
// its rectangle first, so the undo store sees it.
#include "platform/Surface.h"

#include <functional>

namespace vopa {

// Mirror left-right and top-bottom, in place.
QRect MirrorHorizontal(Surface& s);
QRect MirrorVertical(Surface& s);

// The grey level 0..254 of a colour: green x 150 / 255 + red x 76 / 255 +
// blue x 28 / 255, each term divided in double precision, the sum rounded
// half to even.
int GetGrayLevel(Colour c);

// The two-tone item of the Image menu's colour submenu by its index (0, 2,
// 3, 5, 6, 8, 9): the colour a grey level v becomes.
Colour TwoToneColour(int index, int v);
bool IsTwoToneIndex(int index);

// Recolours every pixel through its grey level. progress(fraction) is
// called on the calling thread now and then (about every 30 ms) while the
// work goes on, and once with 1 at the end.
QRect TwoTone(Surface& s, int index, const std::function<void(double)>& progress = {});

}  // namespace vopa
