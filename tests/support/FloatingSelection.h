#pragma once
// A floating selection set up directly, as a lift leaves it.
#include "model/Document.h"

namespace vopa::test {

// A selection of w x h pixels in colour c at image (x, y), at zoom 100 (the
// band in view pixels is then the same rectangle).
inline void Float(Document& d, int x, int y, int w, int h, Colour c = 0xFFFFFF)
{
    d.BufferSelected.SetScaleSize(w, h);
    d.BufferSelected.SetBackColor(c);
    d.BufferSelected.Left = float(x);
    d.BufferSelected.Top = float(y);
    d.SelectedBack.SetScaleSize(w, h);
    d.SelectArea = {true, float(x), float(y), float(w), float(h)};
}

}  // namespace vopa::test
