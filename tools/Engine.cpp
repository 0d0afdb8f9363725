#include "tools/Engine.h"

#include "tools/AppContext.h"
#include "tools/Tools.h"

namespace vopa {

PaintTarget PaintTargetOf(Canvas& doc)
{
    if (!doc.HasSelection()) return {doc.Buffer, 0, 0};
    return {doc.BufferSelected, doc.BufferSelected.Left, doc.BufferSelected.Top};
}

void ApplyTool(Canvas& doc, std::int16_t X, std::int16_t Y, double Zoom, std::int16_t Drawing)
{
    const Colour tool = App().colours.ToolColour();
    doc.Buffer.ForeColor = tool;
    doc.BufferSelected.ForeColor = tool;
    switch (App().tools.CurrentTool) {
    case ToolBrush: BrushStep(doc, X, Y, Zoom, Drawing); break;
    default: break;  // the zoom tool acts in the window; other values do nothing
    }
}

void RefreshCanvas(Canvas& doc, double Zoom)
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
