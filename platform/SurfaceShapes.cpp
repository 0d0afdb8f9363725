// Lines, dots, boxes and rounded rectangles.
#include "platform/Surface.h"

#include "platform/Raster.h"
#include "platform/SurfaceRows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vopa {

namespace {

// Pen geometry. A dot of width w covers the pixels whose centres lie within
// w/2 of its centre; odd widths centre on the pixel, even widths on the
// pixel's top-left corner, so a width-2 dot is a 2x2 block.
inline double PenCentre(double c, int w) { return (w % 2) ? c + 0.5 : c; }

// Half-open pixel range [lo, hi) whose centres lie in the closed interval [a, b].
inline void CentresIn(double a, double b, int& lo, int& hi)
{
    lo = int(std::ceil(a - 0.5));
    hi = int(std::floor(b - 0.5)) + 1;
}

}  // namespace

namespace {

// Pixels whose centres lie within r of the segment a-b (a capsule). The
// capsule is convex, so each row is one run: the union of the runs of the two
// end discs and of the band between them.
class Capsule {
public:
    Capsule(double ax, double ay, double bx, double by, double r)
        : ax_(ax), ay_(ay), bx_(bx), by_(by), r_(r), r2_(r * r), dx_(bx - ax), dy_(by - ay),
          len_(std::hypot(dx_, dy_)), ux_(dx_ / len_), uy_(dy_ / len_), uxUnit_(std::fabs(ux_) == 1),
          uyUnit_(std::fabs(uy_) == 1)
    {
        int y0, y1, x0, x1;
        CentresIn(std::min(ay, by) - r, std::max(ay, by) + r, y0, y1);
        CentresIn(std::min(ax, bx) - r, std::max(ax, bx) + r, x0, x1);
        box_ = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
        vertical_ = dx_ == 0 && dy_ != 0;
        if (vertical_ && !Clip(ax_ - r_, ax_ + r_, bandX0_, bandX1_)) bandX0_ = bandX1_ = 0;
    }
    QRect Box() const { return box_; }

    // The run [px0, px1) of row y, clipped to the box; false when empty.
    bool Row(int y, int& px0, int& px1) const
    {
        const double along = (y + 0.5 - ay_) * uy_;
        if (vertical_ && along >= 0 && along <= len_) {
            // Along a vertical band the run is the band itself, which holds
            // the end discs' runs: what the general case gives.
            px0 = bandX0_;
            px1 = bandX1_;
            return px0 < px1;
        }
        return GeneralRow(y, px0, px1);
    }

    // Whether rows top..bottom all have the same run (along a vertical
    // band), and that run.
    bool SameRun(int top, int bottom, int& px0, int& px1) const
    {
        if (!vertical_) return false;
        for (int y : {top, bottom}) {
            const double along = (y + 0.5 - ay_) * uy_;
            if (!(along >= 0 && along <= len_)) return false;
        }
        px0 = bandX0_;
        px1 = bandX1_;
        return true;
    }

private:
    bool GeneralRow(int y, int& px0, int& px1) const
    {
        const double yc = y + 0.5;
        double lo = 1e300, hi = -1e300;
        auto disc = [&](double cx, double cy) {
            double d = yc - cy;
            if (d * d <= r2_) {
                double h = std::sqrt(r2_ - d * d);
                lo = std::min(lo, cx - h);
                hi = std::max(hi, cx + h);
            }
        };
        disc(ax_, ay_);
        disc(bx_, by_);
        Band(yc, lo, hi);
        return Clip(lo, hi, px0, px1);
    }
    bool Clip(double lo, double hi, int& px0, int& px1) const
    {
        if (lo > hi) return false;
        CentresIn(lo, hi, px0, px1);
        px0 = std::max(px0, box_.left());
        px1 = std::min(px1, box_.right() + 1);
        return px0 < px1;
    }

    // Band: |cross((p-a), u)| <= r and 0 <= dot((p-a), u) <= len, u = (dx, dy)/len.
    // Along the row p = (x, yc) both are linear in x:
    // cross = (x-ax)*uy - ry*ux ; dot = (x-ax)*ux + ry*uy.
    void Band(double yc, double& lo, double& hi) const
    {
        if (len_ > 0 && dy_ != 0) {
            const double ry = yc - ay_;
            double cLo = OverUy(ry * ux_ - r_), cHi = OverUy(ry * ux_ + r_);
            if (cLo > cHi) std::swap(cLo, cHi);
            double bLo = -1e300, bHi = 1e300;
            if (ux_ != 0) {
                double t0 = OverUx(0 - ry * uy_), t1 = OverUx(len_ - ry * uy_);
                if (t0 > t1) std::swap(t0, t1);
                bLo = t0;
                bHi = t1;
            } else {
                double d = ry * uy_;
                if (d < 0 || d > len_) bLo = 1, bHi = -1;
            }
            double l = std::max(cLo, bLo), h = std::min(cHi, bHi);
            if (l <= h) {
                lo = std::min(lo, ax_ + l);
                hi = std::max(hi, ax_ + h);
            }
        } else if (len_ > 0) {  // horizontal segment
            if (std::fabs(yc - ay_) <= r_) {
                lo = std::min(lo, std::min(ax_, bx_));
                hi = std::max(hi, std::max(ax_, bx_));
            }
        }
    }
    // Dividing by a unit component is exact as a multiplication.
    double OverUy(double t) const { return uyUnit_ ? t * uy_ : t / uy_; }
    double OverUx(double t) const { return uxUnit_ ? t * ux_ : t / ux_; }

    double ax_, ay_, bx_, by_, r_, r2_, dx_, dy_, len_, ux_, uy_;
    bool uxUnit_, uyUnit_;
    QRect box_;
    bool vertical_ = false;
    int bandX0_ = 0, bandX1_ = 0;  // a vertical capsule's run along its band
};

// Bounds of the pixels a run of writes changed.
struct Extent {
    int l = INT_MAX, r = INT_MIN, t = INT_MAX, b = INT_MIN;
    void Add(int x0, int x1, int y)  // [x0, x1) in row y
    {
        l = std::min(l, x0);
        r = std::max(r, x1 - 1);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    QRect Rect() const { return l > r ? QRect() : QRect(QPoint(l, t), QPoint(r, b)); }
};

}  // namespace
QRect Surface::FillCapsule(double ax, double ay, double bx, double by, double r, Colour c)
{
    const Capsule cap(ax, ay, bx, by, r);
    QRect box = Touch(cap.Box());
    if (box.isEmpty()) return QRect();
    const QRgb v = ToQRgb(c);
    uchar* const bits = img_.bits();
    const qsizetype stride = img_.bytesPerLine();
    Extent changed;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int px0, px1;
        if (!cap.Row(y, px0, px1)) continue;
        px0 = std::max(px0, box.left());
        px1 = std::min(px1, box.right() + 1);
        if (px0 >= px1) continue;
        FillRun(reinterpret_cast<QRgb*>(bits + y * stride), px0, px1, v);
        changed.Add(px0, px1, y);
    }
    return changed.Rect();
}

QRect Surface::Lines(const std::vector<ColouredLine>& lines)
{
    if (lines.empty()) return QRect();
    const int w = std::max(DrawWidth, 1);
    QRect changed;
    if (w == 1) {
        for (const ColouredLine& l : lines) changed |= Line(l.x1, l.y1, l.x2, l.y2, l.colour);
        return changed;
    }
    // Wide lines: every capsule is declared first, then drawn band by band of
    // rows, each band with every line in order, so the last line still wins
    // each pixel while the writes stay within a few rows at a time.
    std::vector<Capsule> caps;
    std::vector<QRect> boxes;
    caps.reserve(lines.size());
    boxes.reserve(lines.size());
    QRect all;
    for (const ColouredLine& l : lines) {
        caps.emplace_back(PenCentre(l.x1, w), PenCentre(l.y1, w), PenCentre(l.x2, w), PenCentre(l.y2, w), w / 2.0);
        boxes.push_back(Touch(caps.back().Box()));
        all |= boxes.back();
    }
    CurrentX = CSng(lines.back().x2);
    CurrentY = CSng(lines.back().y2);
    if (all.isEmpty()) return QRect();
    uchar* const bits = img_.bits();
    const qsizetype stride = img_.bytesPerLine();
    auto rowAt = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    Extent extent;
    // Consecutive lines that keep one run over the same rows of a band (the
    // parallel lines of a gradient) are painted into one pattern row, in
    // order, which is then copied into each of those rows.
    std::vector<QRgb> pattern(size_t(img_.width()));
    std::vector<char> covered(size_t(img_.width()), 0);
    int patFrom = 0, patTo = -1, patLo = INT_MAX, patHi = INT_MIN;
    auto flush = [&] {
        if (patLo > patHi) return;
        for (int x = patLo; x <= patHi;) {  // each covered stretch
            if (!covered[x]) {
                ++x;
                continue;
            }
            int e = x;
            while (e + 1 <= patHi && covered[e + 1]) ++e;
            for (int y = patFrom; y <= patTo; ++y) std::copy_n(pattern.data() + x, e - x + 1, rowAt(y) + x);
            extent.Add(x, e + 1, patFrom);
            extent.Add(x, e + 1, patTo);
            x = e + 1;
        }
        std::fill(covered.begin() + patLo, covered.begin() + patHi + 1, 0);
        patLo = INT_MAX;
        patHi = INT_MIN;
    };
    constexpr int kBand = 32;
    for (int top = all.top(); top <= all.bottom(); top += kBand) {
        const int bottom = std::min(top + kBand - 1, all.bottom());
        for (size_t i = 0; i < caps.size(); ++i) {
            const QRect& box = boxes[i];
            if (box.isEmpty() || box.bottom() < top || box.top() > bottom) continue;
            const QRgb v = ToQRgb(lines[i].colour);
            const int from = std::max(top, box.top()), to = std::min(bottom, box.bottom());
            int px0, px1;
            if (caps[i].SameRun(from, to, px0, px1)) {
                px0 = std::max(px0, box.left());
                px1 = std::min(px1, box.right() + 1);
                if (px0 >= px1) continue;
                if (from != patFrom || to != patTo) {
                    flush();
                    patFrom = from;
                    patTo = to;
                }
                std::fill(pattern.begin() + px0, pattern.begin() + px1, v);
                std::fill(covered.begin() + px0, covered.begin() + px1, 1);
                patLo = std::min(patLo, px0);
                patHi = std::max(patHi, px1 - 1);
                continue;
            }
            flush();  // what came before this line goes down first
            for (int y = from; y <= to; ++y) {
                if (!caps[i].Row(y, px0, px1)) continue;
                px0 = std::max(px0, box.left());
                px1 = std::min(px1, box.right() + 1);
                if (px0 >= px1) continue;
                FillRun(rowAt(y), px0, px1, v);
                extent.Add(px0, px1, y);
            }
        }
        flush();
    }
    return extent.Rect();
}

QRect Surface::FillDisc(double cx, double cy, double r, Colour c) { return FillCapsule(cx, cy, cx, cy, r, c); }

// One-pixel line, both end points included (Bresenham).
QRect Surface::ThinLine(int x0, int y0, int x1, int y1, Colour c)
{
    QRect box = Touch(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1))));
    if (box.isEmpty()) return QRect();
    const QRgb v = ToQRgb(c);
    QRect changed;
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
        if (!box.contains(x, y)) return;
        reinterpret_cast<QRgb*>(img_.scanLine(y))[x] = v;
        changed |= QRect(x, y, 1, 1);
    });
    return changed;
}

QRect Surface::StrokeLine(double x1, double y1, double x2, double y2, Colour c)
{
    const int w = std::max(DrawWidth, 1);
    if (w == 1)
        return ThinLine(CLng(x1), CLng(y1), CLng(x2), CLng(y2), c);
    return FillCapsule(PenCentre(x1, w), PenCentre(y1, w), PenCentre(x2, w), PenCentre(y2, w), w / 2.0, c);
}

QRect Surface::LineTo(double x, double y) { return Line(CurrentX, CurrentY, x, y); }

QRect Surface::Line(double x1, double y1, double x2, double y2) { return Line(x1, y1, x2, y2, ForeColor); }

QRect Surface::Line(double x1, double y1, double x2, double y2, Colour c)
{
    QRect r = StrokeLine(x1, y1, x2, y2, c);
    CurrentX = CSng(x2);
    CurrentY = CSng(y2);
    return r;
}

QRect Surface::PSet(double x, double y) { return PSet(x, y, ForeColor); }

QRect Surface::PSet(double x, double y, Colour c)
{
    const int w = std::max(DrawWidth, 1);
    QRect r = (w == 1) ? SetPixelV(CLng(x), CLng(y), c) : FillDisc(PenCentre(x, w), PenCentre(y, w), w / 2.0, c);
    CurrentX = CSng(x);
    CurrentY = CSng(y);
    return r;
}

namespace {
// Pixel band covered by a pen of width w centred on coordinate c.
inline int BandLo(int c, int w) { return c - w / 2; }
inline int BandHi(int c, int w) { return c + (w - 1) / 2; }
}  // namespace

QRect Surface::BoxFilled(double x1, double y1, double x2, double y2, Colour c)
{
    const int w = std::max(DrawWidth, 1);
    int l = CLng(std::min(x1, x2)), r = CLng(std::max(x1, x2));
    int t = CLng(std::min(y1, y2)), b = CLng(std::max(y1, y2));
    QRect box = Touch(QRect(QPoint(BandLo(l, w), BandLo(t, w)), QPoint(BandHi(r, w), BandHi(b, w))));
    const QRgb v = ToQRgb(c);
    for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y)
        FillSpan(reinterpret_cast<QRgb*>(img_.scanLine(y)), box.left(), box.right() + 1, v);
    CurrentX = CSng(x2);
    CurrentY = CSng(y2);
    return box;
}

QRect Surface::Box(double x1, double y1, double x2, double y2) { return Box(x1, y1, x2, y2, ForeColor); }

QRect Surface::Box(double x1, double y1, double x2, double y2, Colour c)
{
    const int w = std::max(DrawWidth, 1);
    int l = CLng(std::min(x1, x2)), r = CLng(std::max(x1, x2));
    int t = CLng(std::min(y1, y2)), b = CLng(std::max(y1, y2));
    const QRect outer(QPoint(BandLo(l, w), BandLo(t, w)), QPoint(BandHi(r, w), BandHi(b, w)));
    const QRect inner(QPoint(BandHi(l, w) + 1, BandHi(t, w) + 1), QPoint(BandLo(r, w) - 1, BandLo(b, w) - 1));
    QRect box = Touch(outer);
    const QRgb pen = ToQRgb(c), fill = ToQRgb(FillColor);
    const bool solid = Fill == FillStyle::Solid;
    for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img_.scanLine(y));
        if (!inner.isEmpty() && y >= inner.top() && y <= inner.bottom()) {
            const int il = std::max(inner.left(), box.left()), ir = std::min(inner.right(), box.right());
            FillSpan(row, box.left(), std::max(box.left(), std::min(il, box.right() + 1)), pen);
            FillSpan(row, std::min(std::max(ir + 1, box.left()), box.right() + 1), box.right() + 1, pen);
            if (solid && il <= ir) FillSpan(row, il, ir + 1, fill);
        } else {
            FillSpan(row, box.left(), box.right() + 1, pen);
        }
    }
    CurrentX = CSng(x2);
    CurrentY = CSng(y2);
    return box;
}

QRect Surface::RoundRect(int l, int t, int r, int b, int ew, int eh)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // The shape covers [l, r) x [t, b); the pen is centred on its edge.
    const int w = std::max(DrawWidth, 1);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double hw = (r - l) / 2.0, hh = (b - t) / 2.0;
    const double rx = std::min(std::abs(ew) / 2.0, hw), ry = std::min(std::abs(eh) / 2.0, hh);
    // Inside test of the rounded rectangle grown (d > 0) or shrunk (d < 0) by d.
    auto inside = [&](double px, double py, double d) {
        const double ax = hw + d, ay = hh + d;
        if (ax <= 0 || ay <= 0) return false;
        const double crx = std::max(rx + d, 0.0), cry = std::max(ry + d, 0.0);
        const double qx = std::fabs(px - cx), qy = std::fabs(py - cy);
        if (qx > ax || qy > ay) return false;
        const double ox = qx - (ax - crx), oy = qy - (ay - cry);
        if (ox <= 0 || oy <= 0) return true;
        if (crx <= 0 || cry <= 0) return true;
        return (ox / crx) * (ox / crx) + (oy / cry) * (oy / cry) <= 1.0;
    };
    const double grow = (w - 1) / 2.0;       // outer edge of the pen
    const double shrink = -(w / 2.0 + 0.5);  // inner edge of a wide pen
    QRect box = Touch(QRect(QPoint(int(std::floor(l - grow)) - 1, int(std::floor(t - grow)) - 1),
                            QPoint(int(std::ceil(r + grow)) + 1, int(std::ceil(b + grow)) + 1)));
    if (box.isEmpty()) return QRect();
    const QRgb pen = ToQRgb(ForeColor), fill = ToQRgb(FillColor);
    const bool solid = Fill == FillStyle::Solid;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img_.scanLine(y));
        const double yc = y + 0.5;
        for (int x = box.left(); x <= box.right(); ++x) {
            const double xc = x + 0.5;
            if (!inside(xc, yc, grow)) continue;
            bool edge;
            if (w == 1) {
                // A pixel of the shape with a 4-neighbour outside it: a thin,
                // closed outline.
                edge = !inside(xc - 1, yc, 0) || !inside(xc + 1, yc, 0) || !inside(xc, yc - 1, 0) ||
                       !inside(xc, yc + 1, 0);
            } else {
                edge = !inside(xc, yc, shrink);
            }
            if (edge)
                row[x] = pen;
            else if (solid)
                row[x] = fill;
        }
    }
    return box;
}

}  // namespace vopa
