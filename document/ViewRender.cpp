#include "document/ViewRender.h"

#include "platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Rows y0..y1 of the one-pixel outline of the ellipse inscribed in the view
// pixels p: each(y, left, right) with the row's runs of outline pixels, the
// ellipse's pixels with a 4-neighbour outside it. Each row of the ellipse is
// one run, found from the run of the row before, so a row costs about its
// outline pixels.
template <class Each>
void EllipseOutlineRows(const PixRect& p, int y0, int y1, Each&& each)
{
    const double cx = (p.l + p.r + 1) / 2.0, cy = (p.t + p.b + 1) / 2.0;
    const double ax = (p.r + 1 - p.l) / 2.0, ay = (p.b + 1 - p.t) / 2.0;
    auto inside = [&](double x, double y) {
        const double u = (x - cx) / ax, v = (y - cy) / ay;
        return u * u + v * v <= 1.0;
    };
    const int xm = int(std::floor(cx)), far = int(std::ceil(ax)) + 2;
    auto run = [&](int y, Run hint) {
        const double yc = y + 0.5;
        return ConvexRowRun([&](int x) { return inside(x + 0.5, yc); }, xm, xm - far, xm + far, hint);
    };
    Run above = run(y0 - 1, {}), row = run(y0, above);
    for (int y = y0; y <= y1; ++y) {
        const Run below = run(y + 1, row);
        const OutlineRow o = SplitOutline(above, row, below);
        each(y, o.left, o.right);
        above = row;
        row = below;
    }
}

void InvertEllipseOutline(const OverlayRect& o, const Inverter& inv)
{
    const PixRect p = ToPix(o);
    const QRect area = QRect(QPoint(p.l, p.t), QPoint(p.r, p.b)) & inv.clip;
    if (area.isEmpty()) return;
    EllipseOutlineRows(p, area.top(), area.bottom(), [&](int y, Run left, Run right) {
        for (const Run r : {left, right})
            for (int x = std::max(r.lo, area.left()); x <= std::min(r.hi, area.right()); ++x) inv(x, y);
    });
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

QRegion EllipseOutlineStrips(const OverlayRect& o)
{
    if (!o.Visible) return {};
    const PixRect p = ToPix(o);
    // Strips of rows on a fixed grid, so that the strips of two ellipses
    // unite into about as few rectangles; each strip covers its rows' left
    // and right runs and a pixel around them.
    constexpr int kStrip = 16;
    std::vector<QRect> rects;
    Run left, right;
    auto flush = [&](int top, int bottom) {
        if (left.Empty()) return;
        top = top == p.t ? top - 1 : top;
        bottom = bottom == p.b ? bottom + 1 : bottom;
        if (right.Empty() || right.lo - 1 <= left.hi + 2) {
            rects.emplace_back(QPoint(left.lo - 1, top), QPoint(std::max(left.hi, right.hi) + 1, bottom));
        } else {
            rects.emplace_back(QPoint(left.lo - 1, top), QPoint(left.hi + 1, bottom));
            rects.emplace_back(QPoint(right.lo - 1, top), QPoint(right.hi + 1, bottom));
        }
        left = right = {};
    };
    auto unite = [](Run& into, Run r) {
        if (r.Empty()) return;
        into = into.Empty() ? r : Run{std::min(into.lo, r.lo), std::max(into.hi, r.hi)};
    };
    int stripTop = p.t;
    EllipseOutlineRows(p, p.t, p.b, [&](int y, Run l, Run r) {
        if (y != p.t && (y % kStrip == 0)) {
            flush(stripTop, y - 1);
            stripTop = y;
        }
        unite(left, l);
        unite(right, r.Empty() ? l : r);
    });
    flush(stripTop, p.b);
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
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
