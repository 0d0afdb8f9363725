#pragma once
// Window translucency, and the step loop every fade of the program runs:
// one alpha per step, pending window events processed after each, and a
// pause that paces the steps.
#include <functional>

class QWidget;

namespace vopa {

// Window translucency: when on, the window shows at alpha / 255 opacity;
// when off, fully opaque. An alpha outside 0..255 is not applied.
void SetWindowAlpha(QWidget* form, int alpha, bool on);

// Calls apply(alpha) for alpha = from, from + step, ... while it has not
// passed to (step may be negative), processing pending window events after
// each call. Each step lasts delayMs: the pause is what is left of it once
// the step's own work is done, so slow painting does not stretch the fade.
// With delayMs 0 the steps follow one another without pause.
void FadeSteps(int from, int to, int step, int delayMs, const std::function<void(int alpha)>& apply);

}  // namespace vopa
