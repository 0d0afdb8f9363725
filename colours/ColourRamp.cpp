#include "colours/ColourRamp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

namespace vopa {

void DrawColorRamp(Surface& box, Colour fromColour, Colour toColour)
{
    const auto W = CInt(box.ScaleWidth());
    if (!W || *W <= 0) return;
    const RGBParts a = SplitColour(fromColour), b = SplitColour(toColour);
    const double r0 = a.red, g0 = a.green, b0 = a.blue;
    const double r1 = b.red, g1 = b.green, b1 = b.blue;
    const double dr = r0 != r1 ? (r0 - r1) / *W : 0;
    const double dg = g0 != g1 ? (g0 - g1) / *W : 0;
    const double db = b0 != b1 ? (b0 - b1) / *W : 0;
    double r = r0, g = g0, bl = b0;
    auto clamp = [](double v) { return std::clamp(v, 0.0, 255.0); };
    for (int i = 0; i <= *W; ++i) {
        r = clamp(r - dr);
        g = clamp(g - dg);
        bl = clamp(bl - db);
        box.BoxFilled(i, 0, i, 20, RGB(CLng(r), CLng(g), CLng(bl)));
    }
}

SurfaceBox::SurfaceBox(QWidget* parent, int w, int h) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(w, h);
    Pixels.SetScaleSize(w, h);
}

void SurfaceBox::Refresh()
{
    const QRect r = Pixels.TakeDirty();
    if (!r.isEmpty()) update(r);
}

void SurfaceBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), Pixels.Image(), e->rect());
}

void SurfaceBox::mousePressEvent(QMouseEvent* e)
{
    emit MouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

}  // namespace vopa
