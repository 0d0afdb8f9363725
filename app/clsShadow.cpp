/*
 * Draws a soft drop shadow for one window with two separate translucent tool windows, one along
 * its right edge and one along its bottom. ShadowAlphaMap builds the fading alpha ramp,
 * ShadowPicture turns it into a premultiplied image in the shadow colour, and ShadowRect places
 * each strip against the window's frame. clsShadow attaches to one window through Shadow and
 * follows its move, resize, show, hide, state and theme events in its event filter. It repaints
 * only the side whose length changed, remembered in last_. The shadow windows exist only while
 * Available says the desktop composites; screen and theme changes ask again and create or destroy
 * them.
 */
#include "app/clsShadow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <iterator>

#ifdef VOPA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#endif

namespace vopa {

// ---------------------------------------------------------------- pixels

ShadowAlphas ShadowAlphaMap(ShadowSide side, int depth, int length, bool roundedCorner)
{
    ShadowAlphas m;
    const int D = depth;
    // A depth below 1 returns the default struct: width and height 0 and no alphas.
    if (D < 1) return m;
    // The bottom strip starts depth pixels in from the window's left edge, which is why it is only
    // length - depth wide.
    if (side == ShadowSide::Bottom) {
        const int W = length - D;
        if (W < 1) return m;
        m.width = W;
        m.height = D;
        m.alpha.resize(std::size_t(W) * std::size_t(D));
        for (int i = 0; i < W; ++i) {
            // Columns ramp up over the first D pixels and then stay at 255; rows fade towards the
            // outside, so the row next to the window keeps (D-1)/D of ci and the last row is 0.
            // Example with D = 7 at column 3: ci = 109, giving 93 in row 0 and 0 in row 6.
            const int ci = i < D ? i * 255 / D : 255;
            for (int r = 0; r < D; ++r) m.alpha[std::size_t(r) * W + i] = std::uint8_t(ci * (D - 1 - r) / D);
        }
        return m;
    }
    const int H = length;
    if (H < 1) return m;
    m.width = D;
    m.height = H;
    m.alpha.resize(std::size_t(D) * std::size_t(H));
    for (int e = 0; e < H; ++e) {  // e counts rows from the bottom
        // Rows ramp up over the D rows at the bottom, stay at 255 in the middle, and ramp down
        // over the top D rows, where the top row gets 255 / D. When H is below 2 * D the bottom
        // ramp wins, because it is tested first.
        const int re = e < D ? e * 255 / D : (e < H - D ? 255 : (H - e) * 255 / D);
        const int row = H - 1 - e;
        // Columns fade from full re at the window edge (i = 0) to re / D at the outer edge.
        // Example with D = 7 on a middle row: 255 at i = 0, 36 at i = 6.
        for (int i = 0; i < D; ++i) m.alpha[std::size_t(row) * D + i] = std::uint8_t((D - i) * re / D);
    }
    if (roundedCorner) {
        // The outermost pixels of the top five rows.
        const int cut[5] = {5, 3, 2, 1, 1};
        // cut[row] is how many outermost pixels of that row go fully transparent. max(0, ...)
        // keeps a depth below 5 inside the row, and row < H stops on very short shadows.
        for (int row = 0; row < 5 && row < H; ++row)
            for (int i = std::max(0, D - cut[row]); i < D; ++i) m.alpha[std::size_t(row) * D + i] = 0;
    }
    return m;
}

QImage ShadowPicture(const ShadowAlphas& alphas, Colour c)
{
    QImage out(alphas.width, alphas.height, QImage::Format_ARGB32_Premultiplied);
    const RGBParts rgb = SplitColour(c);
    // Since every channel is at most 255, the scaled channel never exceeds a, which premultiplied
    // pixels require. Example: red 200 at alpha 93 gives 200 * 93 / 255 = 72.9, rounded to 73.
    auto scaled = [](int channel, int a) { return CLng(channel * double(a) / 255.0); };
    for (int y = 0; y < alphas.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < alphas.width; ++x) {
            const int a = alphas.At(x, y);
            line[x] = qRgba(scaled(rgb.red, a), scaled(rgb.green, a), scaled(rgb.blue, a), a);
        }
    }
    return out;
}

QRect ShadowRect(ShadowSide side, const QRect& window, int depth)
{
    const int x = window.x(), y = window.y(), cx = window.width(), cy = window.height(), D = depth;
    if (D < 1) return {};
    // The right strip starts D below the window's top and reaches D below its bottom, so it also
    // covers the corner square. Example: window (100, 50, 300x200) with D = 7 gives (400, 57,
    // 7x200), ending at y 257, exactly where the bottom strip (107, 250, 293x7) ends.
    if (side == ShadowSide::Right) return cy < 1 ? QRect() : QRect(x + cx, y + D, D, cy);
    return cx - D < 1 ? QRect() : QRect(x + D, y + cy, cx - D, D);
}

// ---------------------------------------------------------------- the desktop

namespace {

// The RGB of a system colour value (0x80000000 + index): the fixed colours
// the program's buttons are drawn in, and the classic desktop's for the rest.
Colour SystemColour(Colour c)
{
    static const std::uint32_t rgb[] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
        0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
        0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};
    // Only the low byte picks the entry; an index past the table resolves to 0.
    const std::uint32_t index = std::uint32_t(c) & 0xFFu;
    if (index >= std::size(rgb)) return 0;
    const QRgb v = rgb[index];
    return RGB(qRed(v), qGreen(v), qBlue(v));
}

std::optional<bool>& Forced()
{
    // A function-local static, so tests and Available share one override without relying on static
    // initialisation order.
    static std::optional<bool> forced;
    return forced;
}

#ifdef VOPA_HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_Sn of its screen.
bool X11CompositingManager()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const int screens = xcb_setup_roots_length(xcb_get_setup(c));
    for (int n = 0; n < screens; ++n) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(n);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(name.size()), name.c_str()), nullptr);
        if (!atom) continue;
        const xcb_atom_t a = atom->atom;
        // xcb allocates each reply with malloc, so it is released with free as soon as the needed
        // field is read.
        std::free(atom);
        if (a == XCB_ATOM_NONE) continue;
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        // An owner on any one screen is enough.
        if (owned) return true;
    }
    return false;
}
#endif

}  // namespace

bool clsShadow::Available()
{
    if (Forced()) return *Forced();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A depth of 15 bits or less, or no screen at all, never gets shadows.
    if (!screen || screen->depth() <= 15) return false;
    const QString platform = QGuiApplication::platformName();
    // A Wayland desktop is its own compositor.
    if (platform.startsWith(QLatin1String("wayland"))) return true;
#ifdef VOPA_HAVE_XCB
    if (platform == QLatin1String("xcb")) return X11CompositingManager();
#endif
    // Platforms other than Wayland and xcb are treated as having no compositor.
    return false;
}

void clsShadow::ForceAvailable(std::optional<bool> available) { Forced() = available; }

// ---------------------------------------------------------------- windows

// One shadow: a frameless, translucent tool window owned by the shadowed
// window, never activated and transparent for the mouse.
class ShadowWindow : public QWidget {
public:
    explicit ShadowWindow(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetPicture(QImage p)
    {
        picture_ = std::move(p);
        update();
    }
    const QImage& Picture() const { return picture_; }
    void SetOpacity(int alpha)
    {
        if (alpha == opacity_) return;
        opacity_ = alpha;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Clearing with Source mode first makes any area the picture does not cover fully
        // transparent before the picture is blended over it.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // transparency_ scales the whole picture here, so changing it never rebuilds the alphas.
        p.setOpacity(opacity_ / 255.0);
        p.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
    int opacity_ = 255;
};

clsShadow::clsShadow() = default;

clsShadow::~clsShadow()
{
    // form_ is a QPointer, so the filter is only removed from a window that still exists.
    if (form_) form_->removeEventFilter(this);
    DestroyWindows();
}

void clsShadow::SetColor(Colour c)
{
    // A negative Colour is a value with its top bit set, which is resolved before the comparison.
    // Assigning a system colour that resolves to the current RGB therefore repaints nothing.
    if (c < 0) c = SystemColour(c);
    if (c == colour_) return;
    colour_ = c;
    PaintBoth();
}

void clsShadow::SetDepth(int d)
{
    if (d == depth_) return;
    depth_ = d;
    // Depth changes both the pictures and the strips' positions, so it repaints and moves.
    PaintBoth();
    Place();
}

void clsShadow::SetTransparency(std::uint8_t t)
{
    if (t == transparency_) return;
    transparency_ = t;
    // Only existing windows get the new opacity; CreateWindows applies transparency_ to windows
    // made later.
    for (ShadowWindow* w : {right_.data(), bottom_.data()})
        if (w) w->SetOpacity(t);
}

std::int16_t clsShadow::Shadow(QWidget* form)
{
    // Only one window is ever followed. A null form, or a second call, returns 0 and changes
    // nothing.
    if (form_ || !form) return 0;
    form_ = form;
    // The filter and the display signals are set up even when shadows are unavailable, so a later
    // DisplayChanged can still create them.
    form->installEventFilter(this);
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, &clsShadow::DisplayChanged);
    connect(app, &QGuiApplication::screenRemoved, this, &clsShadow::DisplayChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &clsShadow::DisplayChanged);
    for (QScreen* s : QGuiApplication::screens())
        connect(s, &QScreen::geometryChanged, this, &clsShadow::DisplayChanged);
    available_ = Available();
    if (!available_) return 0;
    CreateWindows();
    return -1;
}

void clsShadow::DisplayChanged()
{
    const bool now = Available();
    if (now == available_) {
        // With availability unchanged, only the position is refreshed, because the window's frame
        // may have moved with the screen.
        Place();
        return;
    }
    available_ = now;
    if (now)
        CreateWindows();
    else
        DestroyWindows();
}

QWidget* clsShadow::Window(ShadowSide side) const { return Side(side); }

QImage clsShadow::Picture(ShadowSide side) const
{
    const ShadowWindow* w = Side(side);
    return w ? w->Picture() : QImage();
}

ShadowWindow* clsShadow::Side(ShadowSide side) const
{
    return side == ShadowSide::Right ? right_.data() : bottom_.data();
}

void clsShadow::CreateWindows()
{
    // right_ guards both windows, since they are always created and destroyed together.
    if (!form_ || right_) return;
    right_ = new ShadowWindow(form_);
    bottom_ = new ShadowWindow(form_);
    for (ShadowWindow* w : {right_.data(), bottom_.data()}) w->SetOpacity(transparency_);
    // An empty last_ makes the next ShowWindows paint both sides.
    last_ = QSize();
    // A hidden or minimised window gets its shadows on its next Show or state change.
    if (form_->isVisible() && !form_->isMinimized()) ShowWindows(true);
}

void clsShadow::DestroyWindows()
{
    // delete on a null pointer does nothing. The QPointers clear themselves once their window is
    // deleted, so right_ and bottom_ read null afterwards.
    delete right_.data();
    delete bottom_.data();
    last_ = QSize();
}

void clsShadow::Paint(ShadowSide side)
{
    ShadowWindow* w = Side(side);
    if (!w || !form_) return;
    // The frame geometry includes the window manager's decorations, so the shadow falls outside
    // them.
    const QSize size = form_->frameGeometry().size();
    const int length = side == ShadowSide::Right ? size.height() : size.width();
    w->SetPicture(ShadowPicture(ShadowAlphaMap(side, depth_, length, rounded_), colour_));
}

void clsShadow::PaintBoth()
{
    if (!form_ || !right_) return;
    // A hidden window's shadows are painted when it shows again.
    if (!form_->isVisible()) {
        // An empty last_ differs from any real size, so ShowWindows repaints both sides when the
        // window shows.
        last_ = QSize();
        return;
    }
    Paint(ShadowSide::Right);
    Paint(ShadowSide::Bottom);
    last_ = form_->frameGeometry().size();
}

void clsShadow::Place()
{
    if (!form_ || !right_) return;
    const QRect outer = form_->frameGeometry();
    for (ShadowSide side : {ShadowSide::Right, ShadowSide::Bottom}) {
        const QRect r = ShadowRect(side, outer, depth_);
        // An empty rectangle leaves that strip where it is; ShowWindows hides it instead.
        if (!r.isEmpty()) Side(side)->setGeometry(r);
    }
}

void clsShadow::ShowWindows(bool show)
{
    if (!form_ || !right_) return;
    if (!show) {
        right_->hide();
        bottom_->hide();
        return;
    }
    // Paint what changed since the last time: the bottom shadow follows the
    // width, the right one the height.
    const QSize size = form_->frameGeometry().size();
    // Example: a window resized from 300x200 to 300x250 repaints only the right shadow.
    if (size.width() != last_.width()) Paint(ShadowSide::Bottom);
    if (size.height() != last_.height()) Paint(ShadowSide::Right);
    last_ = size;
    Place();
    const QRect outer = form_->frameGeometry();
    for (ShadowSide side : {ShadowSide::Right, ShadowSide::Bottom})
        Side(side)->setVisible(!ShadowRect(side, outer, depth_).isEmpty());
}

bool clsShadow::eventFilter(QObject* o, QEvent* e)
{
    // While no shadow windows exist, only a theme change matters, since it may make shadows
    // possible.
    if (o != form_ || !right_) {
        if (o == form_ && e->type() == QEvent::ThemeChange) DisplayChanged();
        return false;
    }
    switch (e->type()) {
    case QEvent::Move:
        Place();
        break;
    case QEvent::Resize:
        // A resize of a hidden window waits for the Show, which repaints anyway.
        if (form_->isVisible()) ShowWindows(true);
        break;
    case QEvent::Show:
        ShowWindows(true);
        break;
    case QEvent::Hide:
        ShowWindows(false);
        break;
    case QEvent::WindowStateChange:
        if (form_->isMinimized())
            ShowWindows(false);
        else if (form_->isVisible())
            ShowWindows(true);
        break;
    case QEvent::ThemeChange:
        DisplayChanged();
        break;
    default:
        break;
    }
    // Events are never consumed; the shadowed window sees all of them.
    return false;
}

}  // namespace vopa
