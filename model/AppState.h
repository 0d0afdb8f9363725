#pragma once
// The program-wide state every document and tool reads: the tool state, the
// two colours and the link to the main window.
#include "model/MainLink.h"
#include "model/ToolState.h"

namespace vopa {

struct AppState {
    ToolState tools;
    ColourState colours;
    MainLink* link = nullptr;  // never null: a NullLink until a main window sets its own
};

AppState& App();
// Back to the start values, with the link to no main window (tests).
void ResetApp();

}  // namespace vopa
