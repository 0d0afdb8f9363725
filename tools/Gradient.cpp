// Tool 4: the gradient. The drag shows a rubber band and its angle; the
// release fills the band between the lines through the press point and the
// last drag position, both at right angles to the drag, with 3-pixel lines
// blending from the tool colour to the background colour.
#include "tools/Gradient.h"

#include "model/AppState.h"
#include "tools/Engine.h"
#include "tools/Tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vopa {

namespace {

constexpr double kPi = 3.14159265358979;

// The angle of the rubber band: its end points rounded to whole pixels and
// scaled by the zoom once more.
double BandAngle(const OverlayLine& band, double Zoom)
{
    const double k = Zoom / 100;
    return GetLineAngle(CLng(band.X1) * k, CLng(band.Y1) * k, CLng(band.X2) * k, CLng(band.Y2) * k);
}

// The segment through (x, y) at right angles to a drag at angle theta, d
// long on either side, in view pixels.
OverlayLine CrossLine(double x, double y, double d, double theta, double Zoom)
{
    const double s = std::sin(theta * kPi / 180), c = std::cos(theta * kPi / 180);
    return {false, CSng((x - d * s) * Zoom / 100), CSng((y - d * c) * Zoom / 100), CSng((x + d * s) * Zoom / 100),
            CSng((y + d * c) * Zoom / 100)};
}

void Drag(Document& doc, int X, int Y, double Zoom)
{
    const Surface& target = doc.Buffer;
    const double x0 = target.CurrentX, y0 = target.CurrentY;
    doc.FollowLine = {true, CSng(x0 * Zoom / 100), CSng(y0 * Zoom / 100), CSng(X * Zoom / 100), CSng(Y * Zoom / 100)};
    const double theta = BandAngle(doc.FollowLine, Zoom);
    App().link->SetAngle(QString::number(CLng(theta)) + QStringLiteral(" 도"), Qt::AlignRight | Qt::AlignVCenter);
    // Long enough to cross the whole image from the press point.
    const double W = target.ScaleWidth(), H = target.ScaleHeight();
    double D = 0;
    for (auto [cx, cy] : {std::pair{0.0, 0.0}, {W, 0.0}, {0.0, H}, {W, H}}) D = std::max(D, std::hypot(x0 - cx, y0 - cy));
    doc.Temp = CrossLine(x0, y0, D, theta, Zoom);
    doc.Temp2 = CrossLine(X, Y, D, theta, Zoom);
}

void Finish(Document& doc, double Zoom)
{
    ShowNoAngle();
    doc.Buffer.DrawWidth = 3;
    doc.BufferSelected.DrawWidth = 3;
    const double theta = BandAngle(doc.FollowLine, Zoom);
    doc.FollowLine.Visible = false;
    // Back to image pixels.
    const double ax = doc.Temp.X1 * 100 / Zoom, ay = doc.Temp.Y1 * 100 / Zoom;
    const double bx = doc.Temp.X2 * 100 / Zoom, by = doc.Temp.Y2 * 100 / Zoom;
    const double L = std::hypot(doc.Temp2.X1 * 100 / Zoom - ax, doc.Temp2.Y1 * 100 / Zoom - ay);
    const int n = CLng(L);
    const double c = std::cos(theta * kPi / 180), s = std::sin(theta * kPi / 180);
    const int W = doc.Buffer.ScaleWidth();
    const PaintTarget target = PaintTargetOf(doc);
    std::vector<Surface::ColouredLine> lines;
    int px = 0, py = 0;  // start of the last line drawn
    for (double t = 0; t <= L; t += 0.5) {
        const int x1 = CLng(ax + t * c), y1 = CLng(ay - t * s);
        const int x2 = CLng(bx + t * c), y2 = CLng(by - t * s);
        if (x1 == px && y1 == py) continue;
        if ((x1 < -4 && x2 < -4) || (x1 > W + 4 && x2 > W + 4)) continue;
        lines.push_back({x1 - target.dx, y1 - target.dy, x2 - target.dx, y2 - target.dy, GetBlendColor(n, CLng(t))});
        px = x1;
        py = y1;
    }
    target.surface.Lines(lines);  // in this order, each over the ones before
    RefreshCanvas(doc, Zoom);
}

}  // namespace

void ShowNoAngle() { App().link->SetAngle(QStringLiteral("없음"), Qt::AlignCenter); }

double GetLineAngle(double x1, double y1, double x2, double y2)
{
    const double a = x1 == x2 ? 90 : std::fabs(std::atan((y2 - y1) / (x2 - x1)) * 180 / kPi);
    if (x1 > x2 && y1 > y2) return 180 - a;
    if (x1 > x2 && y1 < y2) return 180 + a;
    if (x1 < x2 && y1 < y2) return 360 - a;
    if (x1 > x2 && y1 == y2) return 180;
    if (x1 < x2 && y1 == y2) return 0;
    if (x1 == x2 && y1 > y2) return 90;
    if (x1 == x2 && y1 < y2) return 270;
    return a;
}

Colour GetBlendColor(int n, int i)
{
    const Colour from = App().colours.ToolColour();
    if (n <= 0) return from;
    const RGBParts a = SplitColour(from), b = SplitColour(App().colours.BackgroundColour());
    auto step = [&](int k0, int k1) {
        const double d = k0 != k1 ? double(k0 - k1) / n : 0;
        return CLng(std::clamp(k0 - i * d, 0.0, 255.0));
    };
    return RGB(step(a.red, b.red), step(a.green, b.green), step(a.blue, b.blue));
}

void GradientStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing)
{
    if (Drawing == -1)
        Drag(doc, X, Y, Zoom);
    else
        Finish(doc, Zoom);
}

}  // namespace vopa
