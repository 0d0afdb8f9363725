/*
 * Draws the shared button looks and runs the hover animation. Art loads pictures from the :/art/
 * resource and registers that resource once, on first use. PictureButton paints its background by
 * look and centres its picture, one pixel down and right when pressed. For Raised and Pressed it
 * adds a two-colour border. It emits Click only when a left press and its release both happen
 * inside it. HoverRow filters its buttons' events to restart a timer whose ticks raise the button
 * under the global cursor.
 */
#include "toolui/ButtonLooks.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

static void InitArt() { Q_INIT_RESOURCE(art); }

namespace vopa {

QPixmap Art(const QString& name)
{
    // The static's initializer runs once, on the first call, so the resource is registered before
    // any picture is looked up.
    static bool loaded = [] {
        InitArt();
        return true;
    }();
    (void)loaded;
    return QPixmap(QStringLiteral(":/art/") + name);
}

PictureButton::PictureButton(QWidget* parent, int w, int h, const QString& picture, bool wideLines)
    : QWidget(parent), wide_(wideLines)
{
    setFixedSize(w, h);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An empty name leaves picture_ null, and paintEvent then draws only the background and
    // border.
    if (!picture.isEmpty()) picture_ = Art(picture);
}

void PictureButton::SetLook(Look l)
{
    // Skipping an unchanged look avoids a repaint on every hover tick.
    if (l == look_) return;
    look_ = l;
    update();
}

void PictureButton::SetPicture(const QPixmap& p)
{
    picture_ = p;
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int SW = width(), SH = height();
    const QColor back = look_ == Look::Designed ? SysColour::Window
                        : look_ == Look::Pressed ? SysColour::ScrollBar
                                                 : SysColour::ButtonFace;
    p.fillRect(rect(), back);
    if (!picture_.isNull()) {
        // The logical size is used, so a high-DPI picture centres like a normal one; e.g. a 16x16
        // picture on a 28x21 button lands at (6, 2), or at (7, 3) when pressed.
        const QSize s = picture_.deviceIndependentSize().toSize();
        const int dx = look_ == Look::Pressed ? 1 : 0;
        p.drawPixmap((SW - s.width()) / 2 + dx, (SH - s.height()) / 2 + dx, picture_);
    }
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        // Lines end one pixel short of their end point.
        p.setPen(c);
        if (x1 == x2) p.drawLine(x1, y1, x2, std::max(y1, y2 - 1));
        else p.drawLine(x1, y1, std::max(x1, x2 - 1), y2);
    };
    if (look_ == Look::Raised || look_ == Look::Pressed) {
        const bool up = look_ == Look::Raised;
        const QColor topLeft = up ? SysColour::Highlight3D : SysColour::ButtonShadow;
        const QColor bottomRight = up ? SysColour::ButtonShadow : SysColour::Highlight3D;
        // Wide buttons run top and left lines to SW/SH, which the helper shortens to SW-1/SH-1,
        // and start the bottom line at x = 1. Narrow ones stop top and left one pixel earlier and
        // start the bottom at 0.
        if (wide_) {
            line(topLeft, 0, 0, SW, 0);
            line(topLeft, 0, 0, 0, SH);
            line(bottomRight, SW - 1, 1, SW - 1, SH);
            line(bottomRight, 1, SH - 1, SW, SH - 1);
        } else {
            line(topLeft, 0, 0, SW - 1, 0);
            line(topLeft, 0, 0, 0, SH - 1);
            line(bottomRight, SW - 1, 1, SW - 1, SH);
            line(bottomRight, 0, SH - 1, SW - 1, SH - 1);
        }
    }
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) down_ = true;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A release away from the button gives no click, so dragging off before letting go cancels it.
    const bool click = down_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    down_ = false;
    if (click) emit Click();
}

HoverRow::HoverRow(QObject* parent, std::vector<PictureButton*> buttons, const PressedFlags* flags, int intervalMs)
    : QObject(parent), flags_(flags)
{
    for (PictureButton* b : buttons) {
        buttons_.emplace_back(b);
        b->installEventFilter(this);
    }
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &HoverRow::HoverButtons);
    timer_.start();
}

bool HoverRow::eventFilter(QObject* o, QEvent* e)
{
    // The pointer came onto a button, or the row came into view: tick again.
    if ((e->type() == QEvent::Enter || e->type() == QEvent::Show) && !timer_.isActive()) timer_.start();
    return QObject::eventFilter(o, e);
}

void HoverRow::HoverButtons()
{
    // A row on a hidden strip shows nothing: no need to ask for the pointer.
    bool shown = false;
    // QPointer entries turn null once their button is destroyed, so destroyed buttons count as not
    // shown.
    for (const auto& b : buttons_) shown = shown || (b && b->isVisible());
    if (!shown) {
        timer_.stop();
        return;
    }
    const QPoint pos = QCursor::pos();
    bool raised = false;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        PictureButton* b = buttons_[i];
        // Flag i belongs to the button at position i in the row; a -1 flag marks the selected
        // button, which keeps its Pressed look.
        if (!b || (*flags_)[i] == -1) continue;
        // All four edges count as inside.
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size() + QSize(1, 1));
        const bool inside = r.contains(pos);
        b->SetLook(inside ? Look::Raised : Look::Flat);
        raised = raised || inside;
    }
    // With the pointer away from the row and every button flat, ticks would
    // change nothing until the pointer enters a button again.
    if (!raised) timer_.stop();
}

}  // namespace vopa
