#include "document/frmPaint.h"

#include "document/DragGuard.h"
#include "document/ViewRender.h"
#include "model/AppState.h"
#include "tools/Engine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vopa {

namespace {

// The letter keys and the tools they select.
int ToolForLetter(int key)
{
    switch (key) {
    case Qt::Key_C: return ToolPointer;
    case Qt::Key_P: return ToolBrush;
    case Qt::Key_Z: return ToolZoom;
    case Qt::Key_F: return ToolBucket;
    case Qt::Key_G: return ToolGradient;
    case Qt::Key_S: return ToolSelection;
    case Qt::Key_A: return ToolSprayer;
    case Qt::Key_R: return ToolCrop;
    case Qt::Key_Y: return ToolPicker;
    case Qt::Key_B: return ToolRectangle;
    case Qt::Key_E: return ToolCircle;
    case Qt::Key_L: return ToolSharpen;
    case Qt::Key_T: return ToolText;
    case Qt::Key_W: return ToolBlur;
    default: return -1;
    }
}

QString ZoomText(double zoom) { return ZoomNumber(zoom) + QStringLiteral(" %"); }

}  // namespace

// ---------------------------------------------------------------- PaintView

PaintView::PaintView(frmPaint* owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PaintView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawImage(r.topLeft(), RenderView(owner_->doc_, r));
}

void PaintView::mousePressEvent(QMouseEvent* e)
{
    owner_->PaintAreaMouseDown(e->button(), e->pos().x() - 1, e->pos().y() - 1);
}

void PaintView::mouseMoveEvent(QMouseEvent* e) { owner_->PaintAreaMouseMove(e->pos().x() - 1, e->pos().y() - 1); }

void PaintView::mouseReleaseEvent(QMouseEvent* e)
{
    owner_->PaintAreaMouseUp(e->button(), e->pos().x() - 1, e->pos().y() - 1);
}

void PaintView::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    owner_->PaintAreaGotFocus();
}

// ---------------------------------------------------------------- frmPaint

frmPaint::frmPaint(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Back = new QWidget(this);
    Back->setAutoFillBackground(true);
    QPalette pal = Back->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Back->setPalette(pal);
    PaintArea = new PaintView(this, Back);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    VScroll = new QScrollBar(Qt::Vertical, this);
    HScroll->setRange(0, 0);
    VScroll->setRange(0, 0);
    HScroll->setFocusPolicy(Qt::NoFocus);
    VScroll->setFocusPolicy(Qt::NoFocus);

    TextInput = new QTextEdit(PaintArea);
    TextInput->setFrameStyle(QFrame::NoFrame);
    TextInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextInput->setAcceptRichText(false);
    TextInput->setLineWrapMode(QTextEdit::NoWrap);
    TextInput->document()->setDocumentMargin(0);
    SetTextBoxColours(0x000000, 0xFFFFFF);
    TextInput->hide();
    lblTextSize = new QLabel(QStringLiteral("M"), PaintArea);
    // It measures what was typed, as typed: no markup.
    lblTextSize->setTextFormat(Qt::PlainText);
    lblTextSize->hide();

    connect(HScroll, &QScrollBar::valueChanged, this, [this](int v) {
        PaintArea->setFocus();
        PaintArea->move(-v, PaintArea->y());
        RealignZoom(-1, -1);
    });
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int v) {
        PaintArea->setFocus();
        PaintArea->move(PaintArea->x(), -v);
        RealignZoom(-1, -1);
    });

    // The window sees key events before its controls.
    for (QObject* o : std::initializer_list<QObject*>{this, Back, PaintArea, HScroll, VScroll, TextInput})
        o->installEventFilter(this);
    TextInput->viewport()->installEventFilter(this);

    guard_ = new DragGuard(*this);
    doc_.View = this;
    doc_.Zoom = 100;
    doc_.Dirty = 0;
    // However small the picture, the viewport keeps a usable size (and the
    // title bar room for the caption); the view is centred in it.
    setMinimumSize(kMinViewport + Bars());
    resize(400, 300);
    Layout();
}

QSize frmPaint::Bars() const { return QSize(VScroll->sizeHint().width(), HScroll->sizeHint().height()); }

frmPaint::~frmPaint()
{
    guard_->Stop();
    doc_.View = nullptr;
}

bool frmPaint::InitImage(int w, int h, Colour back)
{
    if (!doc_.NewImage(w, h, back)) return false;
    ShowNewImage();
    return true;
}

void frmPaint::ShowNewImage()
{
    doc_.Buffer.TakeDirty();
    SizeView();
    Layout();
    PaintArea->update();
}

bool frmPaint::InitPicture(QImage picture)
{
    if (!doc_.SetPicture(std::move(picture))) return false;
    ShowNewImage();
    return true;
}

void frmPaint::SizeView() { PaintArea->resize(doc_.ViewInnerWidth() + 2, doc_.ViewInnerHeight() + 2); }

QSize frmPaint::WholeViewSize() const { return PaintArea->size().expandedTo(kMinViewport) + Bars(); }

void frmPaint::UpdateCaption() { setWindowTitle(Tag + QStringLiteral(" - ") + ZoomNumber(doc_.Zoom) + "%"); }

void frmPaint::closeEvent(QCloseEvent* e)
{
    if (closePolicy_ && !closePolicy_(*this)) {
        e->ignore();
        return;
    }
    e->accept();
}

void frmPaint::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void frmPaint::Layout()
{
    const int SW = width(), SH = height();
    const int hh = HScroll->sizeHint().height(), vw = VScroll->sizeHint().width();
    HScroll->setGeometry(0, SH - hh, SW - vw, hh);
    VScroll->setGeometry(SW - vw, 0, vw, SH - hh);
    Back->setGeometry(0, 0, SW - vw, SH - hh);
    // One axis: the view slides when it is larger than the viewport and is
    // centred otherwise. Positions and ranges are full ints.
    auto axis = [](QScrollBar* bar, int W, int S) -> int {
        if (W >= S) {
            bar->setSingleStep(1);
            bar->setPageStep(std::max(S, 1));
            bar->setMaximum(W - S);
            return -bar->value();
        }
        bar->setMinimum(0);
        bar->setMaximum(0);
        return (S - W) / 2;
    };
    const int left = axis(HScroll, PaintArea->width(), Back->width());
    const int top = axis(VScroll, PaintArea->height(), Back->height());
    PaintArea->move(left, top);
}

void frmPaint::RealignZoom(double h, double v)
{
    if (realigning_) {
        // A scroll bar moved by this call: its handler's realignment is the
        // layout the rest of this call does anyway.
        Layout();
        return;
    }
    realigning_ = true;
    Layout();
    if (h >= 0) HScroll->setValue(CLng(HScroll->maximum() * h));
    if (v >= 0) VScroll->setValue(CLng(VScroll->maximum() * v));
    Layout();
    const Surface& sel = doc_.BufferSelected;
    auto place = [&](OverlayRect& o) { doc_.PlaceOverImage(o, QRectF(sel.Left, sel.Top, sel.ScaleWidth(), sel.ScaleHeight())); };
    if (doc_.CropArea.Visible) place(doc_.CropArea);
    if (doc_.SelectArea.Visible) {
        place(doc_.SelectArea);
        doc_.SelectOrigin = {CLng(doc_.SelectArea.Left / 100 * 100), CLng(doc_.SelectArea.Top / 100 * 100)};
    }
    SyncOverlays();
    PaintArea->update();
    realigning_ = false;
}

void frmPaint::SyncOverlays()
{
    QRect dirty;
    auto check = [&](auto& shown, const auto& now) {
        if (shown == now) return;
        dirty |= OverlayBounds(shown);
        dirty |= OverlayBounds(now);
        shown = now;
    };
    check(shownSelect_, doc_.SelectArea);
    check(shownCrop_, doc_.CropArea);
    check(shownBox_, doc_.DrawBox);
    check(shownFollow_, doc_.FollowLine);
    QRegion region;
    if (!dirty.isEmpty()) region = dirty.translated(1, 1).adjusted(-1, -1, 1, 1);
    // The ellipse repaints the strips along its outline only.
    if (!(shownCircle_ == doc_.DrawCircle)) {
        region += (EllipseOutlineStrips(shownCircle_) + EllipseOutlineStrips(doc_.DrawCircle)).translated(1, 1);
        shownCircle_ = doc_.DrawCircle;
    }
    if (!region.isEmpty()) PaintArea->update(region);
}

void frmPaint::RefreshView(const QRect& imageRect)
{
    PaintArea->update(doc_.ViewRect(imageRect).translated(1, 1) & PaintArea->rect());
}

QRect frmPaint::ScreenRect(const QRect& r) const
{
    const QRect shown = r.translated(1, 1).translated(PaintArea->pos()) & Back->rect();
    if (shown.isEmpty()) return QRect();
    return shown.translated(Back->mapToGlobal(QPoint(0, 0)));
}

void frmPaint::ImageResized(double h, double v)
{
    SizeView();
    RealignZoom(h, v);
}

void frmPaint::PaintAreaMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton) {
        doc_.Drawing = 0;
        return;
    }
    if (dragging_) EndDragWhereLastSeen();  // its release never came
    dragging_ = true;
    lastSeen_ = {x, y};
    guard_->Start();
    doc_.BeginChange();
    doc_.Drawing = -1;
    doc_.SelectMoving = false;  // a move of the selection starts at each press
    const double ix = ViewToImage(x), iy = ViewToImage(y);
    doc_.Buffer.CurrentX = CSng(ix);
    doc_.Buffer.CurrentY = CSng(iy);
    doc_.BufferSelected.CurrentX = CSng(ix - doc_.BufferSelected.Left);
    doc_.BufferSelected.CurrentY = CSng(iy - doc_.BufferSelected.Top);
    doc_.StartX = CLng(ix);
    doc_.StartY = CLng(iy);
    ApplyTool(doc_, CLng(ix), CLng(iy), doc_.Zoom, doc_.Drawing);
    SyncOverlays();
}

void frmPaint::PaintAreaMouseMove(int x, int y)
{
    const double ix = ViewToImage(x), iy = ViewToImage(y);
    const bool at100 = doc_.Zoom == 100;
    MainLink& link = *App().link;
    if (dragging_) lastSeen_ = {x, y};
    if (doc_.Drawing == -1) {
        ApplyTool(doc_, CLng(ix), CLng(iy), doc_.Zoom, doc_.Drawing);
        const double px = at100 ? x : ix, py = at100 ? y : iy;
        link.SetArea(QStringLiteral("%1 x %2").arg(CLng(std::fabs(doc_.StartX - px))).arg(CLng(std::fabs(doc_.StartY - py))));
    }
    link.SetCoords(at100 ? QStringLiteral("%1, %2").arg(x).arg(y)
                         : QStringLiteral("%1, %2").arg(CLng(ix)).arg(CLng(iy)));
    // The tool's cursor, set only when the view shows another one (the tool
    // switch sets it on the active document alone).
    const int tool = App().tools.CurrentTool;
    const QCursor wanted = link.ToolCursor(tool);
    if (!(PaintArea->cursor() == wanted)) PaintArea->setCursor(wanted);
    if (tool == ToolPicker) ShowPickColor(CSng(ix), CSng(iy));
    SyncOverlays();
}

void frmPaint::PaintAreaMouseUp(Qt::MouseButton button, int x, int y)
{
    const bool left = button == Qt::LeftButton;
    // A left release without its drag (cancelled with Esc) does nothing.
    if (left && !dragging_) return;
    // The drag is over before its finishing step, which may ask a question.
    if (left) StopDrag();
    const int w = PaintArea->ScaleWidth(), h = PaintArea->ScaleHeight();
    doc_.Dirty = -1;
    doc_.Drawing = 0;
    if (left) ApplyTool(doc_, CLng(ViewToImage(x)), CLng(ViewToImage(y)), doc_.Zoom, doc_.Drawing);
    if (App().tools.CurrentTool == ToolZoom && w > 0 && h > 0) ZoomStep(button, double(x) / w, double(y) / h);
    // Whether the press changed anything is known now.
    if (left) doc_.EndChange();
    App().link->SetZoom(ZoomText(doc_.Zoom));
    SyncOverlays();
}

void frmPaint::StopDrag()
{
    dragging_ = false;
    guard_->Stop();
}

void frmPaint::CancelDrag()
{
    if (!dragging_) return;
    StopDrag();
    doc_.Drawing = 0;
    CancelTool(doc_);
    SyncOverlays();
}

void frmPaint::EndDragWhereLastSeen()
{
    if (dragging_) PaintAreaMouseUp(Qt::LeftButton, lastSeen_.x(), lastSeen_.y());
}

void frmPaint::ZoomStep(Qt::MouseButton button, double fx, double fy)
{
    // Below 100 % (reached with the keys or the wheel) a left click comes
    // back to 100 %; the tool's own steps start there.
    if (doc_.Zoom < 100) {
        if (button != Qt::LeftButton) return;
        doc_.Zoom = 100;
    } else if (button == Qt::LeftButton && doc_.Zoom < 1000)
        doc_.Zoom += 100;
    else if (button != Qt::LeftButton && doc_.Zoom > 100)
        doc_.Zoom -= 100;
    else
        return;
    SizeView();
    UpdateCaption();
    RealignZoom(fx, fy);
}

// ---------------------------------------------------------------- wheel

int frmPaint::WheelNotchPixels() { return 16 * std::max(1, QApplication::wheelScrollLines()); }

void frmPaint::wheelEvent(QWheelEvent* e) { Wheel(*e, this, false); }

void frmPaint::Wheel(QWheelEvent& e, QWidget* over, bool horizontalBar)
{
    e.accept();
    const QPoint angle = e.angleDelta();
    if (e.modifiers() & Qt::ControlModifier) {
        zoomRest_ += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = zoomRest_ / 120;  // one notch, one step
        zoomRest_ -= steps * 120;
        if (steps != 0) WheelZoom(steps, Back->mapFrom(this, over->mapTo(this, e.position())));
        return;
    }
    // Touchpads that report pixels scroll by them; wheels by their angle,
    // a notch (120) being WheelNotchPixels(), finer turns in proportion.
    QPoint move;
    if (!e.pixelDelta().isNull()) {
        move = e.pixelDelta();
    } else {
        wheelRest_ += angle * WheelNotchPixels();
        move = wheelRest_ / 120;
        wheelRest_ -= move * 120;
    }
    // Shift, or a plain wheel over the horizontal bar, turns the wheel sideways.
    if ((horizontalBar || (e.modifiers() & Qt::ShiftModifier)) && move.x() == 0) move = QPoint(move.y(), 0);
    if (move.x() != 0) HScroll->setValue(HScroll->value() - move.x());
    if (move.y() != 0) VScroll->setValue(VScroll->value() - move.y());
}

bool frmPaint::IsActiveDocument() const
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

void frmPaint::WheelZoom(int steps, QPointF at) { ZoomTo(ZoomLevelAfter(doc_.Zoom, steps), at); }

QPointF frmPaint::ViewportCentre() const { return QPointF(Back->width() / 2.0, Back->height() / 2.0); }

void frmPaint::ZoomToFit()
{
    // The largest level up to 100 % at which the whole view fits the
    // viewport as it is now.
    double fit = kZoomLevels[0];
    for (double zoom : kZoomLevels) {
        if (zoom > 100) break;
        const QSize view = doc_.ViewSizeAt(zoom) + QSize(2, 2);  // and the border
        if (view.width() <= Back->width() && view.height() <= Back->height()) fit = zoom;
    }
    ZoomTo(fit, ViewportCentre());
}

void frmPaint::ZoomTo(double zoom, QPointF at)
{
    if (doc_.Drawing || dragging_) return;  // not in the middle of a drag
    const double old = doc_.Zoom;
    if (zoom == old) return;
    // The pointer's pixel centre, and the image point (in pixels, pixel i
    // spanning i .. i + 1) it lies on.
    const QPointF p(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5);
    const double u = (p.x() - PaintArea->x() - 1) * 100 / old;
    const double v = (p.y() - PaintArea->y() - 1) * 100 / old;
    doc_.Zoom = zoom;
    SizeView();
    UpdateCaption();
    if (TextInput->isVisible()) {
        // The typing box stays on its image point (a whole pixel) and takes
        // the new size of its font.
        const QPoint v = doc_.ViewRect(QRect(doc_.TextAt, QSize(1, 1))).topLeft();
        TextInput->move(v.x() + 1, v.y() + 1);
        ApplyTextFont();
    }
    // The scroll positions that bring (u, v) back under the pointer.
    auto fraction = [](double wanted, int max) { return max > 0 ? std::clamp(wanted, 0.0, double(max)) / max : -1.0; };
    const double z = zoom / 100;
    RealignZoom(fraction(u * z + 1 - p.x(), PaintArea->width() - Back->width()),
                fraction(v * z + 1 - p.y(), PaintArea->height() - Back->height()));
    if (IsActiveDocument()) App().link->SetZoom(ZoomText(doc_.Zoom));
}

void frmPaint::PaintAreaGotFocus()
{
    App().link->SetZoom(ZoomText(doc_.Zoom));
    PaintArea->update();
}

void frmPaint::ShowPickColor(float ix, float iy)
{
    const Surface& b = doc_.Buffer;
    if (ix < 0 || iy < 0 || ix >= b.ScaleWidth() || iy >= b.ScaleHeight()) return;
    const Colour c = b.Point(CLng(ix), CLng(iy));
    if (c == kInvalidColour) return;  // rounded onto the far edge
    const RGBParts p = SplitColour(c);
    App().link->SetPickColour(c, p.red, p.green, p.blue);
}

void frmPaint::KeyDown(int key)
{
    if (key == Qt::Key_Control) doc_.CtrlDown = -1;
    if (App().tools.CurrentTool == ToolText || doc_.CtrlDown) return;
    const int tool = ToolForLetter(key);
    if (tool >= 0) App().link->SelectTool(tool);
}

void frmPaint::KeyUp(int key)
{
    if (key == Qt::Key_Control) doc_.CtrlDown = 0;
}

void frmPaint::SizeTextInput()
{
    if (!TextInput->isVisible()) return;
    lblTextSize->setText(TextInput->toPlainText() + QStringLiteral("M"));
    lblTextSize->adjustSize();
    TextInput->resize(lblTextSize->size());
}

// ---------------------------------------------------------------- typing box

void frmPaint::ShowTextBox(int left, int top, Colour fore, Colour back)
{
    lblTextSize->setText(TextInput->toPlainText() + QStringLiteral("M"));
    ApplyTextFont();
    SetTextBoxColours(fore, back);
    // Positions inside the view's one-pixel border.
    TextInput->move(left + 1, top + 1);
    TextInput->show();
    TextInput->setFocus();
}

TextBoxState frmPaint::TextBox() const
{
    return {!TextInput->isHidden(), TextInput->x() - 1, TextInput->y() - 1, TextInput->toPlainText()};
}

void frmPaint::CloseTextBox()
{
    TextInput->setPlainText(QString());
    lblTextSize->setText(QStringLiteral("M"));
    // The keys come back to this view: left to Qt, the focus of a hidden
    // box would pass on down the window's chain, into another document.
    if (TextInput->hasFocus()) PaintArea->setFocus();
    TextInput->hide();
}

void frmPaint::SetTextFontName(const QString& name)
{
    doc_.Buffer.FontName = name;
    ApplyTextFont();
}

void frmPaint::SetTextFontSize(double points)
{
    doc_.Buffer.FontSize = points;
    ApplyTextFont();
}

void frmPaint::SetTextFontStyle(bool bold, bool italic)
{
    doc_.Buffer.FontBold = bold;
    doc_.Buffer.FontItalic = italic;
    ApplyTextFont();
}

void frmPaint::ApplyTextFont()
{
    // Buffer's font at the zoom, below 100 % at its own size. Image text
    // sizes are points at 96 dots per inch; the box shows them so whatever
    // the screen's own resolution.
    const Surface& b = doc_.Buffer;
    const double scale = std::max(doc_.Zoom, 100.0) / 100;
    const double points = b.FontSize * scale * 96 / PaintArea->logicalDpiY();
    if (!(points > 0)) return;
    QFont f(b.FontName);
    f.setPointSizeF(points);
    f.setBold(b.FontBold);
    f.setItalic(b.FontItalic);
    if (TextInput->font() != f) TextInput->setFont(f);
    if (lblTextSize->font() != f) lblTextSize->setFont(f);
    // The box's lines lie as far apart as the finish prints them, one image
    // line height at the zoom (a text box would add the font's leading).
    const double lineH = b.TextLineHeight() * scale;
    for (QTextBlock block = TextInput->document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat now = block.blockFormat();
        if (now.lineHeightType() == QTextBlockFormat::FixedHeight && now.lineHeight() == lineH) continue;
        QTextBlockFormat fixed;
        fixed.setLineHeight(lineH, QTextBlockFormat::FixedHeight);
        QTextCursor(block).mergeBlockFormat(fixed);
    }
    lblTextSize->adjustSize();
    TextInput->resize(lblTextSize->size());
}

void frmPaint::SetTextBoxColours(Colour fore, Colour back)
{
    textBack_ = back;
    const QString sheet = QStringLiteral("QTextEdit { color: %1; background: %2; }")
                              .arg(QColor::fromRgb(ToQRgb(fore)).name(), QColor::fromRgb(ToQRgb(back)).name());
    // Every drag step asks again; a style sheet costs a re-polish.
    if (TextInput->styleSheet() != sheet) TextInput->setStyleSheet(sheet);
}

bool frmPaint::eventFilter(QObject* obj, QEvent* e)
{
    // The wheel over the view, the viewport or a bar, which scroll as far
    // for a notch as the view does.
    if (e->type() == QEvent::Wheel && (obj == PaintArea || obj == Back || obj == HScroll || obj == VScroll)) {
        Wheel(*static_cast<QWheelEvent*>(e), static_cast<QWidget*>(obj), obj == HScroll);
        return true;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    // A key that a control ignores travels on to its parents; handle it once,
    // where it arrived first.
    QWidget* focus = QApplication::focusWidget();
    const bool first = obj == focus || (obj == this && (!focus || !isAncestorOf(focus)));
    const bool typingBox = obj == TextInput || obj == TextInput->viewport();
    if (!first && !typingBox) return false;
    if (first) HandleKey(*static_cast<QKeyEvent*>(e));
    if (typingBox) SizeTextInput();
    return false;
}

void frmPaint::HandleKey(const QKeyEvent& k)
{
    // A Ctrl release that happened in a dialog never reaches the document:
    // each key event says itself whether Ctrl is held.
    doc_.CtrlDown = (k.modifiers() & Qt::ControlModifier) ? -1 : 0;
    if (k.type() == QEvent::KeyPress && doc_.CtrlDown) {
        // The zoom keys: a level in or out around the view's centre, or
        // the whole picture.
        switch (k.key()) {
        case Qt::Key_Minus: WheelZoom(-1, ViewportCentre()); break;
        case Qt::Key_Equal:
        case Qt::Key_Plus: WheelZoom(1, ViewportCentre()); break;
        case Qt::Key_0: ZoomToFit(); break;
        default: break;
        }
    }
    if (k.type() == QEvent::KeyPress)
        KeyDown(k.key());
    else if (k.type() == QEvent::KeyRelease)
        KeyUp(k.key());
}

}  // namespace vopa
