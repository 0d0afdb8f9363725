#include "tools/SimplePaints.h"

#include "model/AppState.h"
#include "tools/Engine.h"

#include <algorithm>

namespace vopa {

namespace {

// One component moved from O toward T: T - position x (T - O) / steps.
int Fade(int T, int O, int steps, int position)
{
    const double d = T != O ? double(T - O) / steps : 0;
    return CLng(std::clamp(T - position * d, 0.0, 255.0));
}

Colour FadeToward(Colour T, Colour O, int steps, int position)
{
    if (steps <= 0) return O;
    const RGBParts t = SplitColour(T), o = SplitColour(O);
    return RGB(Fade(t.red, o.red, steps, position), Fade(t.green, o.green, steps, position),
               Fade(t.blue, o.blue, steps, position));
}

// The pixels a dab of this size around (x, y) may change, with a margin on
// the left and upper sides.
QRect DabArea(float x, float y, int size, int margin)
{
    return QRect(QPoint(CLng(x - size) - margin, CLng(y - size) - margin), QPoint(CLng(x + size), CLng(y + size)));
}

inline QRgb& PixelAt(QImage& img, int x, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y))[x]; }

// A dab that changes each pixel once by newColour(old colour, ring).
template <class NewColour>
void FadeDab(Surface& dc, float x, float y, int size, int rings, NewColour&& newColour)
{
    if (rings <= 0) return;
    QRect area = DabArea(x, y, size, 0);
    QImage& img = dc.BeginWrite(area);  // now clipped to the surface
    if (area.isEmpty()) return;
    WalkDab(size, rings, [&](int i, int dx, int dy) {
        const int px = CLng(float(x + dx)), py = CLng(float(y + dy));
        if (!area.contains(px, py)) return;  // outside the surface
        QRgb& p = PixelAt(img, px, py);
        p = ToQRgb(newColour(FromQRgb(p), i));
    });
}

}  // namespace

Colour FadeToToolColor(Colour O, int steps, int position)
{
    return FadeToward(App().colours.ToolColour(), O, steps, position);
}

Colour FadeToWhiteOrBlack(Colour O, int steps, int position, bool darken)
{
    return FadeToward(darken ? 0x000000 : 0xFFFFFF, O, steps, position);
}

void SprayAt(Surface& dc, float x, float y, int size, int rings)
{
    const double I = App().tools.ToolOptions[SprayIntensity].Value;
    const int steps = CLng((11 - I / 10) * rings);
    FadeDab(dc, x, y, size, rings, [&](Colour O, int i) {
        return FadeToToolColor(O, steps, CLng((10 - I / 10) * rings + i));
    });
}

void SharpenAt(Surface& dc, float x, float y, int size, int rings, bool darken)
{
    const double I = App().tools.ToolOptions[SharpenIntensity].Value;
    const int steps = CLng((101 - I) * rings);
    FadeDab(dc, x, y, size, rings, [&](Colour O, int i) {
        return FadeToWhiteOrBlack(O, steps, CLng((100 - I) * rings + i), darken);
    });
}

void BlurAt(Surface& dc, float x, float y, int size, int rings)
{
    if (rings <= 0) return;
    // The blocks reach one pixel left of and above the disc.
    QRect area = DabArea(x, y, size, 1);
    QImage& img = dc.BeginWrite(area);  // now clipped to the surface
    if (area.isEmpty()) return;
    WalkDab(size, rings, [&](int, int dx, int dy) {
        const int px = CLng(float(x + dx)), py = CLng(float(y + dy));
        const QPoint block[4] = {{px, py}, {px, py - 1}, {px - 1, py - 1}, {px - 1, py}};
        int sum[3] = {0, 0, 0}, n = 0;
        for (const QPoint& b : block) {
            if (!area.contains(b)) continue;  // not in the surface: not counted
            const RGBParts c = SplitColour(FromQRgb(PixelAt(img, b.x(), b.y())));
            sum[0] += c.red;
            sum[1] += c.green;
            sum[2] += c.blue;
            ++n;
        }
        if (n == 0) return;
        const QRgb average = ToQRgb(RGB(CLng(double(sum[0]) / n), CLng(double(sum[1]) / n), CLng(double(sum[2]) / n)));
        for (const QPoint& b : block)
            if (area.contains(b)) PixelAt(img, b.x(), b.y()) = average;
    });
}

void DabStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing, int sizeSlot, DabRoutine dab)
{
    if (Drawing == -1) {
        const int s = CLng(App().tools.ToolOptions[sizeSlot].Value);
        const int h = CLng(s / 2.0);
        const PaintTarget t = PaintTargetOf(doc);
        dab(t.surface, CSng(X - t.dx), CSng(Y - t.dy), s, h);
    }
    RefreshCanvas(doc, Zoom);
}

}  // namespace vopa
