// Lines, dots, boxes and rounded rectangles.
#include "platform/Surface.h"

#include "platform/BothCores.h"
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
        // A slanted band's bounds are straight lines in y (see SureRow).
        if (len_ > 0 && dx_ != 0 && dy_ != 0 && !uxUnit_ && !uyUnit_) {
            slopeC_ = ux_ / uy_;
            slopeB_ = -uy_ / ux_;
            cLo0_ = -r_ / std::fabs(uy_);
            cHi0_ = r_ / std::fabs(uy_);
            bLo0_ = ux_ > 0 ? 0 : len_ / ux_;
            bHi0_ = ux_ > 0 ? len_ / ux_ : 0;
            const double reach = std::max({std::fabs(ax_), std::fabs(ay_), std::fabs(bx_), std::fabs(by_)}) + r_;
            sure_ = reach <= 1e5 && std::fabs(slopeC_) <= 1e4 && std::fabs(slopeB_) <= 1e4 &&
                    std::max(std::fabs(bLo0_), std::fabs(bHi0_)) <= 1e9;
            if (sure_) FindSideRows();
        }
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

    // Row gives this run too, but along a slanted band, away from the end
    // discs, from straight lines in y instead of its divisions. Their values
    // lie within 1e-6 of Row's (below 1e9 each, a few roundings apart); a
    // row where a rounding step or a choice between two bounds lies within
    // kSure of them is left to Row.
    bool SureRow(int y, int& px0, int& px1) const
    {
        if (!sure_) return Row(y, px0, px1);
        const double ry = y + 0.5 - ay_, rb = y + 0.5 - by_;
        if (ry * ry <= r2_ || rb * rb <= r2_) return Row(y, px0, px1);
        const double cLo = ry * slopeC_ + cLo0_, cHi = ry * slopeC_ + cHi0_;
        const double bLo = ry * slopeB_ + bLo0_, bHi = ry * slopeB_ + bHi0_;
        if (std::fabs(cLo - bLo) < kSure || std::fabs(cHi - bHi) < kSure) return Row(y, px0, px1);
        const double l = std::max(cLo, bLo), h = std::min(cHi, bHi);
        if (l > h + kSure) return false;
        if (l > h - kSure) return Row(y, px0, px1);
        const double lo = ax_ + l - 0.5, hi = ax_ + h - 0.5;
        if (NearWhole(lo) || NearWhole(hi)) return Row(y, px0, px1);
        px0 = std::max(int(std::ceil(lo)), box_.left());
        px1 = std::min(int(std::floor(hi)) + 1, box_.right() + 1);
        return px0 < px1;
    }

    // The rows SideRow may take, first > last when none.
    int SideFrom() const { return sideFrom_; }
    int SideTo() const { return sideTo_; }

    // SureRow for the rows between SideFrom and SideTo: there the run lies
    // between the band's two sides alone, so the same values as SureRow's
    // come without its tests of the end discs and of the band's ends.
    bool SideRow(int y, int& px0, int& px1) const
    {
        const double ry = y + 0.5 - ay_;
        const double lo = ax_ + (ry * slopeC_ + cLo0_) - 0.5, hi = ax_ + (ry * slopeC_ + cHi0_) - 0.5;
        // Whole parts by conversion (these rows' values lie within 1e9); a
        // value not near a whole number has ceil = floor + 1.
        const int lo0 = FloorOf(lo), hi0 = FloorOf(hi);
        const double fLo = lo - lo0, fHi = hi - hi0;
        if (FractionNearWhole(fLo) | FractionNearWhole(fHi)) return Row(y, px0, px1);
        px0 = std::max(lo0 + 1, box_.left());
        px1 = std::min(hi0 + 1, box_.right() + 1);
        return px0 < px1;
    }

    // Narrows rows top..bottom to those where a slanted capsule may have
    // pixels in columns [0, w): the rows left out have none there.
    void RowsReaching(int w, int& top, int& bottom) const
    {
        if (!sure_) return;
        // Row y's pixels lie within m of the centre line's x at y + 0.5
        // (the band's half width across a row, and the end discs, which may
        // lie up to r rows away along the line), plus a pixel or two.
        const double m = r_ / std::fabs(uy_) + r_ * std::fabs(slopeC_) + r_ + 2;
        double a = (-m - ax_) / slopeC_, b = (w + m - ax_) / slopeC_;
        if (a > b) std::swap(a, b);
        top = int(std::clamp(std::floor(ay_ - 0.5 + a) - 1, double(top), double(bottom) + 1));
        bottom = int(std::clamp(std::ceil(ay_ - 0.5 + b) + 1, double(top) - 1, double(bottom)));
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
    // The rows, away from both end discs, where the band's sides bound the
    // run and its ends lie more than twice SureRow's margin beyond them.
    // Each condition is checked at the first and the last row as SureRow
    // works it out; between them the ends' distances are straight lines in
    // y (their values within 1e-6 of it), and the distances from the two
    // disc centres grow away from them, so they hold on every row between.
    void FindSideRows()
    {
        constexpr double kMargin = 2 * kSure;
        // Rows whose centres lie between the two end discs.
        const double lowEnd = std::min(ay_, by_), highEnd = std::max(ay_, by_);
        double from = lowEnd + r_ + 1, to = highEnd - r_ - 1;
        // And where the band's ends lie beyond its sides, each distance a
        // straight line D(ry) = slope ry + at0: aimed at twice the margin,
        // so that the end rows, checked below, still hold it.
        auto keep = [&](double slope, double at0) {
            const double limit = (2 * kMargin - at0);
            if (slope == 0) {
                if (at0 < 2 * kMargin) to = from - 1;
                return;
            }
            const double ry = limit / slope;  // D(ry) = 2 kMargin
            if (slope > 0)
                from = std::max(from, ay_ + ry + 1);
            else
                to = std::min(to, ay_ + ry - 1);
        };
        keep(slopeC_ - slopeB_, cLo0_ - bLo0_);  // cLo - bLo
        keep(slopeB_ - slopeC_, bHi0_ - cHi0_);  // bHi - cHi
        if (!(from <= to) || to - from > 1e6) return;
        const int first = int(std::ceil(from - 0.5)), last = int(std::floor(to - 0.5));
        if (first > last) return;
        auto holds = [&](int y) {
            const double ry = y + 0.5 - ay_, rb = y + 0.5 - by_;
            const double cLo = ry * slopeC_ + cLo0_, cHi = ry * slopeC_ + cHi0_;
            const double bLo = ry * slopeB_ + bLo0_, bHi = ry * slopeB_ + bHi0_;
            const double lo = ax_ + cLo - 0.5, hi = ax_ + cHi - 0.5;
            return ry * ry > r2_ && rb * rb > r2_ && cLo - bLo >= kMargin && bHi - cHi >= kMargin &&
                   cHi - cLo >= 1 && std::fabs(lo) < 1e9 && std::fabs(hi) < 1e9;
        };
        const double ryFirst = first + 0.5 - ay_, ryLast = last + 0.5 - ay_;
        const double rbFirst = first + 0.5 - by_, rbLast = last + 0.5 - by_;
        if ((ryFirst > 0) != (ryLast > 0) || (rbFirst > 0) != (rbLast > 0)) return;
        if (!holds(first) || !holds(last)) return;
        sideFrom_ = first;
        sideTo_ = last;
    }

    // SureRow's margin: a value this close to a rounding step or to the
    // choice between two bounds is left to Row.
    static constexpr double kSure = 1e-4;
    // floor(x) for |x| < 2^31.
    static int FloorOf(double x)
    {
        const int t = int(x);
        return t - (x < t);
    }
    // Whether x, by its fraction f = x - floor(x), lies within kSure of a
    // whole number; and the same for x itself (x - floor(x) is exact).
    static bool FractionNearWhole(double f) { return (f < kSure) | (1 - f < kSure); }
    static bool NearWhole(double x) { return FractionNearWhole(x - std::floor(x)); }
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
    // A slanted band: its bounds across (c) and along (b) the segment, each
    // a value at ry = 0 and a slope in ry = y + 0.5 - ay.
    bool sure_ = false;
    double slopeC_ = 0, slopeB_ = 0, cLo0_ = 0, cHi0_ = 0, bLo0_ = 0, bHi0_ = 0;
    int sideFrom_ = 1, sideTo_ = 0;  // SideRow's rows
};

}  // namespace

QRect Surface::FillCapsule(double ax, double ay, double bx, double by, double r, Colour c)
{
    const Capsule cap(ax, ay, bx, by, r);
    const QRect box = cap.Box() & img_.rect();
    const QRgb v = ToQRgb(c);
    SpanWriter out(*this);
    for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y) {
        int px0, px1;
        if (cap.Row(y, px0, px1)) out.Fill(y, px0, px1, v);
    }
    return out.Changed();
}

namespace {

// Rows top..bottom of wide lines, declared already, in bands of kLineBand
// rows: each band with every line in order. Returns what it wrote.
constexpr int kLineBand = 32;

Extent DrawBands(const SpanWriter& out, int width, const std::vector<Capsule>& caps, const std::vector<QRect>& boxes,
                 const std::vector<Surface::ColouredLine>& lines, int top, int bottom)
{
    Extent written;
    // Consecutive lines that keep one run over the same rows of a band (the
    // parallel lines of a gradient) are painted into one pattern row, in
    // order, which is then copied into each of those rows.
    std::vector<QRgb> pattern(static_cast<size_t>(width));
    std::vector<char> covered(static_cast<size_t>(width), 0);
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
            for (int y = patFrom; y <= patTo; ++y) std::copy(pattern.data() + x, pattern.data() + e + 1, out.DeclaredRow(y) + x);
            written.Add(x, e + 1, patFrom);
            written.Add(x, e + 1, patTo);
            x = e + 1;
        }
        std::fill(covered.begin() + patLo, covered.begin() + patHi + 1, 0);
        patLo = INT_MAX;
        patHi = INT_MIN;
    };
    for (int bandTop = top; bandTop <= bottom; bandTop += kLineBand) {
        const int bandBottom = std::min(bandTop + kLineBand - 1, bottom);
        for (size_t i = 0; i < caps.size(); ++i) {
            // The box lies inside the surface: its spans need no more clipping.
            const QRect& box = boxes[i];
            if (box.isEmpty() || box.bottom() < bandTop || box.top() > bandBottom) continue;
            const QRgb v = ToQRgb(lines[i].colour);
            const int from = std::max(bandTop, box.top()), to = std::min(bandBottom, box.bottom());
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
            const int sideFrom = caps[i].SideFrom(), sideTo = caps[i].SideTo();
            Extent line;  // this line's writes in the band
            for (int y = from; y <= to; ++y) {
                if (!(y >= sideFrom && y <= sideTo ? caps[i].SideRow(y, px0, px1) : caps[i].SureRow(y, px0, px1)))
                    continue;
                px0 = std::max(px0, box.left());
                px1 = std::min(px1, box.right() + 1);
                if (px0 >= px1) continue;
                FillRun(out.DeclaredRow(y), px0, px1, v);
                line.Add(px0, px1, y);
            }
            written.Add(line);
        }
        flush();
    }
    return written;
}

}  // namespace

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
    SpanWriter out(*this);
    std::vector<Capsule> caps;
    std::vector<QRect> boxes;
    caps.reserve(lines.size());
    boxes.reserve(lines.size());
    QRect all, widest;
    qint64 rows = 0;
    for (const ColouredLine& l : lines) {
        caps.emplace_back(PenCentre(l.x1, w), PenCentre(l.y1, w), PenCentre(l.x2, w), PenCentre(l.y2, w), w / 2.0);
        // A box inside one declared already needs no declaring again (the
        // slanted lines of a gradient each have the whole picture as theirs).
        QRect box = caps.back().Box() & img_.rect();
        if (!widest.contains(box)) {
            box = out.Declare(box);
            if (qint64(box.width()) * box.height() > qint64(widest.width()) * widest.height()) widest = box;
        }
        all |= box;
        if (!box.isEmpty()) {
            int top = box.top(), bottom = box.bottom();
            caps.back().RowsReaching(img_.width(), top, bottom);
            box.setTop(top);
            box.setBottom(bottom);
            rows += std::max(bottom - top + 1, 0);
        }
        boxes.push_back(box);
    }
    CurrentX = CSng(lines.back().x2);
    CurrentY = CSng(lines.back().y2);
    if (all.isEmpty()) return QRect();
    // Bands of rows on this thread and, for many rows of lines, the lower
    // half of them on another, each writer with its own pattern row.
    const int bands = (all.height() + kLineBand - 1) / kLineBand;
    Extent upper, lower;
    OnBothCores(0, bands, rows >= (qint64(1) << 16), [&](int fromBand, int toBand) {
        (fromBand == 0 ? upper : lower) = DrawBands(out, img_.width(), caps, boxes, lines, all.top() + fromBand * kLineBand,
                                                    std::min(all.top() + toBand * kLineBand - 1, all.bottom()));
    });
    out.Note(upper);
    out.Note(lower);
    return out.Changed();
}

QRect Surface::FillDisc(double cx, double cy, double r, Colour c) { return FillCapsule(cx, cy, cx, cy, r, c); }

// One-pixel line, both end points included (Bresenham).
QRect Surface::ThinLine(int x0, int y0, int x1, int y1, Colour c)
{
    const QRgb v = ToQRgb(c);
    SpanWriter out(*this);
    // The steps along a row make one span.
    int ry = y0, rx0 = x0, rx1 = x0;
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
        if (y == ry && (x == rx1 + 1 || x == rx0 - 1)) {
            rx0 = std::min(rx0, x);
            rx1 = std::max(rx1, x);
            return;
        }
        if (y != ry || x != rx0) out.Fill(ry, rx0, rx1 + 1, v);
        ry = y;
        rx0 = rx1 = x;
    });
    out.Fill(ry, rx0, rx1 + 1, v);
    return out.Changed();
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
    const QRect box = QRect(QPoint(BandLo(l, w), BandLo(t, w)), QPoint(BandHi(r, w), BandHi(b, w))) & img_.rect();
    const QRgb v = ToQRgb(c);
    SpanWriter out(*this);
    for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y) out.Fill(y, box.left(), box.right() + 1, v);
    CurrentX = CSng(x2);
    CurrentY = CSng(y2);
    return out.Changed();
}

QRect Surface::Box(double x1, double y1, double x2, double y2) { return Box(x1, y1, x2, y2, ForeColor); }

QRect Surface::Box(double x1, double y1, double x2, double y2, Colour c)
{
    const int w = std::max(DrawWidth, 1);
    int l = CLng(std::min(x1, x2)), r = CLng(std::max(x1, x2));
    int t = CLng(std::min(y1, y2)), b = CLng(std::max(y1, y2));
    const QRect outer(QPoint(BandLo(l, w), BandLo(t, w)), QPoint(BandHi(r, w), BandHi(b, w)));
    const QRect inner(QPoint(BandHi(l, w) + 1, BandHi(t, w) + 1), QPoint(BandLo(r, w) - 1, BandLo(b, w) - 1));
    const QRect rows = outer & img_.rect();
    const QRgb pen = ToQRgb(c), fill = ToQRgb(FillColor);
    const bool solid = Fill == FillStyle::Solid;
    SpanWriter out(*this);
    for (int y = rows.top(); y <= rows.bottom() && !rows.isEmpty(); ++y) {
        if (!inner.isEmpty() && y >= inner.top() && y <= inner.bottom()) {
            out.Fill(y, outer.left(), inner.left(), pen);
            out.Fill(y, inner.right() + 1, outer.right() + 1, pen);
            if (solid) out.Fill(y, inner.left(), inner.right() + 1, fill);
        } else {
            out.Fill(y, outer.left(), outer.right() + 1, pen);
        }
    }
    CurrentX = CSng(x2);
    CurrentY = CSng(y2);
    return out.Changed();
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
    const QRect rows = QRect(QPoint(int(std::floor(l - grow)) - 1, int(std::floor(t - grow)) - 1),
                             QPoint(int(std::ceil(r + grow)) + 1, int(std::ceil(b + grow)) + 1)) &
                       img_.rect();
    if (rows.isEmpty()) return QRect();
    // The shape grown or shrunk is convex and symmetric about its centre:
    // each row of it is one run around the centre column, found with the
    // inside test itself, starting from the run of the row before.
    const int xm = int(std::floor(cx));
    auto run = [&](int y, double d, Run hint) {
        const double yc = y + 0.5;
        const int far = int(std::ceil(hw + std::max(d, 0.0))) + 2;  // surely outside
        return ConvexRowRun([&](int x) { return inside(x + 0.5, yc, d); }, xm, xm - far, xm + far, hint);
    };
    const QRgb pen = ToQRgb(ForeColor), fill = ToQRgb(FillColor);
    const bool solid = Fill == FillStyle::Solid;
    SpanWriter out(*this);
    auto put = [&](int y, Run edge, QRgb v) {
        if (!edge.Empty()) out.Fill(y, edge.lo, edge.hi + 1, v);
    };
    if (w == 1) {
        // A pixel of the shape with a 4-neighbour outside it: a thin, closed
        // outline.
        Run above = run(rows.top() - 1, 0, {}), row = run(rows.top(), 0, above);
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            const Run below = run(y + 1, 0, row);
            const OutlineRow o = SplitOutline(above, row, below);
            put(y, o.left, pen);
            put(y, o.right, pen);
            if (solid) put(y, o.inner, fill);
            above = row;
            row = below;
        }
    } else {
        // The pen covers the shape grown by its outer edge less the shape
        // shrunk by its inner one.
        Run shape, inner;
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            shape = run(y, grow, shape);
            inner = run(y, shrink, inner);
            if (shape.Empty()) continue;
            const Run in{std::max(inner.lo, shape.lo), std::min(inner.hi, shape.hi)};
            if (inner.Empty() || in.Empty()) {
                put(y, shape, pen);
                continue;
            }
            put(y, {shape.lo, in.lo - 1}, pen);
            put(y, {in.hi + 1, shape.hi}, pen);
            if (solid) put(y, in, fill);
        }
    }
    return out.Changed();
}

}  // namespace vopa
