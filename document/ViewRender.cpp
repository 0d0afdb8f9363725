#include "document/ViewRender.h"

#include "platform/Raster.h"

#include <algorithm>
#include <cmath>

namespace vopa {

namespace {

// The whole view pixels an overlay rectangle covers, inclusive.
struct PixRect { int l, t, r, b; };
PixRect ToPix(const OverlayRect& o)
{
    const int l = CLng(o.Left), t = CLng(o.Top);
    return {l, t, l + std::max(CLng(o.Width) - 1, 0), t + std::max(CLng(o.Height) - 1, 0)};
}

// Inverts one pixel of out (inner view coordinates (x, y)) if it lies in clip.
struct Inverter {
    QImage& out;
    QRect clip;     // inner view coordinates
    QPoint origin;  // inner view coordinate of out's (0, 0)
    void operator()(int x, int y) const
    {
        if (!clip.contains(x, y)) return;
        reinterpret_cast<QRgb*>(out.scanLine(y - origin.y()))[x - origin.x()] ^= 0x00FFFFFFu;
    }
};

void InvertRectOutline(const OverlayRect& o, bool dotted, const Inverter& inv)
{
    const PixRect p = ToPix(o);
    auto put = [&](int x, int y) {
        if (!dotted || ((x + y) & 1) == 0) inv(x, y);
    };
    const int x0 = std::max(p.l, inv.clip.left()), x1 = std::min(p.r, inv.clip.right());
    for (int x = x0; x <= x1; ++x) {
        put(x, p.t);
        if (p.b != p.t) put(x, p.b);
    }
    const int y0 = std::max(p.t + 1, inv.clip.top()), y1 = std::min(p.b - 1, inv.clip.bottom());
    for (int y = y0; y <= y1; ++y) {
        put(p.l, y);
        if (p.r != p.l) put(p.r, y);
    }
}

void InvertEllipseOutline(const OverlayRect& o, const Inverter& inv)
{
    const PixRect p = ToPix(o);
    const double cx = (p.l + p.r + 1) / 2.0, cy = (p.t + p.b + 1) / 2.0;
    const double ax = (p.r + 1 - p.l) / 2.0, ay = (p.b + 1 - p.t) / 2.0;
    auto inside = [&](double x, double y) {
        const double u = (x - cx) / ax, v = (y - cy) / ay;
        return u * u + v * v <= 1.0;
    };
    const QRect area = QRect(QPoint(p.l, p.t), QPoint(p.r, p.b)) & inv.clip;
    for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y) {
        const double yc = y + 0.5;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double xc = x + 0.5;
            if (!inside(xc, yc)) continue;
            if (!inside(xc - 1, yc) || !inside(xc + 1, yc) || !inside(xc, yc - 1) || !inside(xc, yc + 1)) inv(x, y);
        }
    }
}

void InvertLine(const OverlayLine& o, const Inverter& inv)
{
    WalkLine(CLng(o.X1), CLng(o.Y1), CLng(o.X2), CLng(o.Y2), inv);
}

}  // namespace

QRect OverlayBounds(const OverlayRect& o)
{
    if (!o.Visible) return QRect();
    const PixRect p = ToPix(o);
    return QRect(QPoint(p.l, p.t), QPoint(p.r, p.b));
}

QRect OverlayBounds(const OverlayLine& o)
{
    if (!o.Visible) return QRect();
    return QRect(QPoint(CLng(o.X1), CLng(o.Y1)), QPoint(CLng(o.X2), CLng(o.Y2))).normalized();
}

QImage RenderView(Document& doc, const QRect& r)
{
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(kViewBorder);
    // Below 100 % the reduced copy, shown pixel for pixel.
    const int z = doc.ZoomFactor();
    const QImage& img = doc.ViewPixels();
    const QRect inner(1, 1, doc.ViewInnerWidth(), doc.ViewInnerHeight());
    const QRect area = img.size() * z == inner.size() ? r & inner : QRect();
    if (!area.isEmpty()) {
        // Inner view pixel v shows image pixel v / z.
        const int vx0 = area.left() - 1, vx1 = area.right() - 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine((y - 1) / z));
            QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y - r.top())) + (area.left() - r.left());
            if (z == 1) {
                std::copy_n(src + vx0, vx1 - vx0 + 1, dst);
                continue;
            }
            int vx = vx0;
            while (vx <= vx1) {
                const int i = vx / z;
                const int run = std::min((i + 1) * z - 1, vx1) - vx + 1;
                std::fill_n(dst, run, src[i]);
                dst += run;
                vx += run;
            }
        }
        const Inverter inv{out, area.translated(-1, -1), QPoint(r.left() - 1, r.top() - 1)};
        if (doc.SelectArea.Visible) InvertRectOutline(doc.SelectArea, true, inv);
        if (doc.CropArea.Visible) InvertRectOutline(doc.CropArea, true, inv);
        if (doc.DrawBox.Visible) InvertRectOutline(doc.DrawBox, false, inv);
        if (doc.DrawCircle.Visible) InvertEllipseOutline(doc.DrawCircle, inv);
        if (doc.FollowLine.Visible) InvertLine(doc.FollowLine, inv);
    }
    return out;
}

}  // namespace vopa
