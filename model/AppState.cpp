/*
 * Creates the single program-wide state on first use and resets it, always pointing its link at a
 * NullLink.
 */
#include "model/AppState.h"

namespace vopa {

namespace {
NullLink g_nullLink;
}

AppState& App()
{
    static AppState* state = [] {
        auto* s = new AppState;
        s->link = &g_nullLink;
        return s;
    }();
    return *state;
}

void ResetApp()
{
    AppState& a = App();
    a.tools = ToolState{};
    a.colours.Set(0, 0x000000);
    a.colours.Set(1, 0xFFFFFF);
    // Keeps the link non-null, as AppState requires.
    a.link = &g_nullLink;
}

}  // namespace vopa
