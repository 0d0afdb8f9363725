#include "tools/Engine.h"

#include "model/AppState.h"
#include "tools/Tools.h"

namespace vopa {

PaintTarget PaintTargetOf(Document& doc)
{
    if (!doc.HasSelection()) return {doc.Buffer, 0, 0};
    return {doc.BufferSelected, doc.BufferSelected.Left, doc.BufferSelected.Top};
}

namespace {

// The step of each tool by number. The zoom tool acts in the window; an
// empty entry does nothing.
constexpr ToolStep kToolSteps[kToolCount] = {
    nullptr,    // 0 pointer
    BrushStep,  // 1 brush and straight line
    nullptr,    // 2 zoom
    BucketStep,     // 3 paint bucket
    GradientStep,   // 4 gradient
    nullptr,    // 5 selection
    SprayerStep,    // 6 sprayer
    nullptr,    // 7 crop
    PickerStep,     // 8 colour picker
    RectangleStep,  // 9 rectangle
    CircleStep,     // 10 circle
    SharpenStep,    // 11 lighten/darken
    nullptr,    // 12 text
    BlurStep,       // 13 blur
};

}  // namespace

void ApplyTool(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    const Colour tool = App().colours.ToolColour();
    doc.Buffer.ForeColor = tool;
    doc.BufferSelected.ForeColor = tool;
    const int current = App().tools.CurrentTool;
    if (current < 0 || current >= kToolCount) return;  // other values do nothing
    if (const ToolStep step = kToolSteps[current]) step(doc, X, Y, Zoom, Drawing);
}

void RefreshCanvas(Document& doc, double Zoom)
{
    (void)Zoom;  // the view maps the image itself at its zoom
    if (doc.HasSelection()) {
        const Surface& sel = doc.BufferSelected;
        BitBlt(doc.Buffer, CLng(sel.Left), CLng(sel.Top), sel.ScaleWidth(), sel.ScaleHeight(), sel, 0, 0);
    }
    const QRect changed = doc.Buffer.TakeDirty();
    if (doc.View && !changed.isEmpty()) doc.View->RefreshView(changed);
}

}  // namespace vopa
