#include "colours/ColourField.h"

#include <vector>

namespace vopa {

void DrawHueStrip(Surface& strip)
{
    const double s = strip.ScaleHeight() / 6.0;
    if (s <= 0) return;
    const int n = CLng(s);
    for (int k = 0; k < 6; ++k) {
        for (int t = 0; t <= n; ++t) {
            const int u = CLng(255 / s * t), w = CLng(255 - 255 / s * t);
            Colour c = 0;
            switch (k) {
            case 0: c = RGB(255, 0, u); break;
            case 1: c = RGB(w, 0, 255); break;
            case 2: c = RGB(0, u, 255); break;
            case 3: c = RGB(0, 255, w); break;
            case 4: c = RGB(u, 255, 0); break;
            default: c = RGB(255, w, 0); break;
            }
            // The first segment draws one-pixel rows, the others three-pixel
            // boxes that overlap: each row shows the last box over it.
            if (k == 0)
                strip.BoxFilled(0, t, 17, t, c);
            else
                strip.BoxFilled(0, k * s + t, 17, k * s + t + 2, c);
        }
    }
}

void DrawColorField(Surface& field, Colour hue)
{
    const int W = field.ScaleWidth(), H = field.ScaleHeight();
    if (W <= 0 || H <= 0) return;
    const RGBParts p = SplitColour(hue);
    const double r = p.red, g = p.green, b = p.blue;
    const double dr = W > 1 ? (255 - r) / (W - 1) : 0, dg = W > 1 ? (255 - g) / (W - 1) : 0,
                 db = W > 1 ? (255 - b) / (W - 1) : 0;
    // Every column runs its own chain of subtractions from its top colour;
    // the rows are written one after another, each column's chain carried
    // from row to row, so every value comes out of the same steps in the
    // same order as when each column is walked from top to bottom.
    struct Column { double r, g, b, er, eg, eb; };
    std::vector<Column> col(static_cast<std::size_t>(W));
    double R = 255, G = 255, B = 255;
    for (int x = 0; x < W; ++x) {
        const double rows = H > 1 ? H - 1 : 0;
        col[x] = {R, G, B, rows ? R / rows : 0, rows ? G / rows : 0, rows ? B / rows : 0};
        R -= dr;
        G -= dg;
        B -= db;
    }
    QRect all = field.Bounds();
    QImage& img = field.BeginWrite(all);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            Column& c = col[x];
            line[x] = ToQRgb(RGB(CLng(c.r), CLng(c.g), CLng(c.b)));
            c.r -= c.er;
            c.g -= c.eg;
            c.b -= c.eb;
        }
    }
}

}  // namespace vopa
