/*
 * Draws the slider pop-up and its thumb and turns thumb drags into a tool option value. A press
 * stores the grab offset and marks a drag. Each move slides the thumb along the track, and CalcPos
 * maps the thumb's position into the slot named by Tag, updating the value, the strip's caption
 * and, for text size, the open text box.
 */
#include "toolui/frmSelector.h"

#include "document/frmPaint.h"
#include "toolui/ButtonLooks.h"
#include "toolui/ToolHost.h"
#include "toolui/frmControls.h"
#include "model/AppState.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace vopa {

namespace {

// A box that shows its colour, optionally with the pop-up's frame.
class SelectorBox : public QWidget {
public:
    SelectorBox(QWidget* parent, QColor colour, bool framed) : QWidget(parent), colour_(colour), framed_(framed)
    {
        // paintEvent fills the whole rect, so Qt need not clear the box first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        if (framed_) DrawSelectorFrame(p, width(), height());
    }

private:
    QColor colour_;
    bool framed_;
};

}  // namespace

void DrawSelectorFrame(QPainter& p, int SW, int SH)
{
    p.setPen(SysColour::WindowFrame);
    // Example: SW 133 outlines pixels 0 to 132. The light lines then paint over the outline's top
    // and left, and the shadow sits one pixel inside the bottom and right.
    p.drawRect(0, 0, SW - 1, SH - 1);
    // Lines end one pixel short of their end point.
    p.setPen(SysColour::Highlight3D);
    p.drawLine(0, 0, SW - 2, 0);
    p.drawLine(0, 0, 0, SH - 2);
    p.setPen(SysColour::ButtonShadow);
    p.drawLine(2, SH - 2, SW - 2, SH - 2);
    p.drawLine(SW - 2, 2, SW - 2, SH - 3);
}

frmSelector::frmSelector(QWidget* parent, ToolHost* host) : QWidget(parent), host_(host)
{
    setWindowTitle(QStringLiteral("조절 도구"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(133, 29);
    ScrollBar = new SelectorBox(this, QColor(0xE0, 0xE0, 0xE0), false);
    // The track spans x 4 to 128, and the 9-wide thumb starts at its left end, so the thumb's left
    // edge ranges from 4 to 120.
    ScrollBar->setGeometry(4, 10, 125, 9);
    ScrollBlock = new SelectorBox(this, QColor(0x80, 0x80, 0x80), true);
    ScrollBlock->setGeometry(4, 4, 9, 21);
    // The thumb can take keyboard focus, which is why hideEvent hands focus back.
    ScrollBlock->setFocusPolicy(Qt::StrongFocus);
    ScrollBlock->installEventFilter(this);
    hide();
}

void frmSelector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawSelectorFrame(p, width(), height());
}

void frmSelector::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // The thumb had the keyboard: it goes back to the active document, not
    // to whatever widget follows in the focus chain (another document).
    QWidget* f = QApplication::focusWidget();
    // Focus outside the pop-up is left where it is.
    if (!f || (f != this && !isAncestorOf(f))) return;
    if (frmPaint* doc = host_ ? host_->ActiveDocument() : nullptr)
        doc->PaintArea->setFocus();
    else if (parentWidget())
        parentWidget()->setFocus();
}

bool frmSelector::eventFilter(QObject* o, QEvent* e)
{
    if (o != ScrollBlock) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        ScrollBlockMouseDown(static_cast<QMouseEvent*>(e)->position().x());
        return true;
    case QEvent::MouseMove:
        ScrollBlockMouseMove(static_cast<QMouseEvent*>(e)->position().x());
        return true;
    case QEvent::MouseButtonRelease:
        ScrollBlockMouseUp();
        return true;
    default: return false;
    }
}

void frmSelector::ScrollBlockMouseDown(double x)
{
    SelectorDownX = std::int16_t(CLng(x));
    // -1 marks a drag in progress; moves without it are ignored.
    SelectorDragging = -1;
}

void frmSelector::ScrollBlockMouseMove(double x)
{
    if (SelectorDragging != -1) return;
    // x is in thumb coordinates, so adding the pointer's travel from its grab point keeps that
    // point under the pointer. Example: grabbed at 3, now at 8 with the thumb at 50, gives 55
    // before clamping.
    int newLeft = CLng(ScrollBlock->x() + x - SelectorDownX);
    const int lo = ScrollBar->x(), hi = ScrollBar->x() + ScrollBar->width() - ScrollBlock->width();
    if (newLeft < lo) newLeft = lo;
    if (newLeft > hi) newLeft = hi;
    ScrollBlock->move(newLeft, ScrollBlock->y());
    CalcPos();
}

void frmSelector::ScrollBlockMouseUp() { SelectorDragging = 0; }

void frmSelector::CalcPos()
{
    bool ok = false;
    const int i = Tag.toInt(&ok);
    // Anything but 0 to 8, the nine lblSelector slots, changes nothing.
    if (!ok || i < 0 || i > 8) return;
    ToolOption& o = App().tools.ToolOptions[i];
    // Example: a thumb at 62 gives (62-4)/116 = 0.5; with Min 0 and Max 100 the value is 50.
    const double v = double(ScrollBlock->x() - ScrollBar->x()) / (ScrollBar->width() - ScrollBlock->width()) *
                         (o.Max - o.Min) + o.Min;
    if (Controls) Controls->lblSelector[i]->setText(SelectorCaption(v, Controls->lblSelector[i]->Tag));
    o.Value = v;
    if (i != TextSize || !host_) return;
    // The open text box follows the size at the document's zoom.
    if (frmPaint* doc = host_->ActiveDocument()) doc->SetTextFontSize(v);
}

}  // namespace vopa
