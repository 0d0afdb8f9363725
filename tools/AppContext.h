#pragma once
// The program-wide state every document and tool reads: the tool state, the
// two colours and the link to the main window.
#include "document/MainLink.h"
#include "tools/ToolState.h"

namespace vopa {

struct AppContext {
    ToolState tools;
    ColourState colours;
    MainLink* link = nullptr;  // never null: a RecordingLink until a main window sets its own
};

AppContext& App();
// Back to the start values (tests).
void ResetApp();

}  // namespace vopa
