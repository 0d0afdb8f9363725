/*
 * Creates the shared AppContext on the first App() call, with its link set to a file-local
 * RecordingLink that records tool selections; ResetApp restores the tool state, colours 0 and 1,
 * and that link.
 */
#include "tools/AppContext.h"

namespace vopa {

namespace {
RecordingLink g_defaultLink;
}

void RecordingLink::SelectTool(int tool)
{
    selectedTool = tool;
    ++selectToolCalls;
    App().tools.CurrentTool = std::int16_t(tool);
}

QCursor RecordingLink::ToolCursor(int tool) { return tool == 0 ? QCursor(Qt::ArrowCursor) : QCursor(Qt::CrossCursor); }

AppContext& App()
{
    static AppContext* ctx = [] {
        auto* c = new AppContext;
        c->link = &g_defaultLink;
        return c;
    }();
    return *ctx;
}

void ResetApp()
{
    AppContext& a = App();
    a.tools = ToolState{};
    a.colours.Set(0, 0x000000);
    a.colours.Set(1, 0xFFFFFF);
    g_defaultLink = RecordingLink{};
    // Puts the default link back even after a main window set its own.
    a.link = &g_defaultLink;
}

}  // namespace vopa
