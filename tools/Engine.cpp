#include "tools/Engine.h"

#include "model/AppState.h"
#include "tools/Gradient.h"
#include "tools/SelectionTools.h"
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
    PointerStep,    // 0 pointer
    BrushStep,      // 1 brush and straight line
    nullptr,        // 2 zoom
    BucketStep,     // 3 paint bucket
    GradientStep,   // 4 gradient
    SelectionStep,  // 5 selection
    SprayerStep,    // 6 sprayer
    CropStep,       // 7 crop
    PickerStep,     // 8 colour picker
    RectangleStep,  // 9 rectangle
    CircleStep,     // 10 circle
    SharpenStep,    // 11 lighten/darken
    TextStep,       // 12 text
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

void CancelTool(Document& doc)
{
    doc.CancelChange();
    doc.SelectMoving = false;
    for (OverlayRect* band : {&doc.CropArea, &doc.DrawBox, &doc.DrawCircle}) band->Visible = false;
    doc.FollowLine.Visible = false;
    if (App().tools.CurrentTool == ToolGradient) ShowNoAngle();
    RefreshCanvas(doc, doc.Zoom);
}

namespace {

QRect PlaceOf(const Surface& sel) { return QRect(CLng(sel.Left), CLng(sel.Top), sel.ScaleWidth(), sel.ScaleHeight()); }

}  // namespace

void MarkStamped(Document& doc)
{
    doc.BufferSelected.TakeWritten();
    doc.Buffer.TakeWritten();
    doc.Stamped = PlaceOf(doc.BufferSelected);
}

void RefreshCanvas(Document& doc, double Zoom)
{
    (void)Zoom;  // the view maps the image itself at its zoom
    // The floating selection overwrites the image beneath it. Only what
    // changed since the last stamp is copied again: the parts of the
    // selection written since, or the whole selection after it moved or
    // after anything wrote into the image beneath it. The image then shows
    // exactly what a whole stamp at every refresh would show.
    Surface& sel = doc.BufferSelected;
    const QRect selWritten = sel.TakeWritten();
    const QRect imageWritten = doc.Buffer.TakeWritten();
    if (doc.HasSelection()) {
        const QRect place = PlaceOf(sel);
        QRect part = selWritten;  // in the selection's own pixels
        if (place != doc.Stamped || imageWritten.intersects(place)) part = sel.Bounds();
        if (!part.isEmpty())
            BitBlt(doc.Buffer, place.x() + part.x(), place.y() + part.y(), part.width(), part.height(), sel, part.x(),
                   part.y());
        doc.Buffer.TakeWritten();  // the stamp's own writes
        doc.Stamped = place;
    } else {
        doc.Stamped = QRect();
    }
    const QRect changed = doc.Buffer.TakeDirty();
    if (doc.View && !changed.isEmpty()) doc.View->RefreshView(changed);
}

}  // namespace vopa
