/*
 * Paints colour ramps into surfaces and shows a surface inside an optional sunken frame.
 * DrawColorRamp only writes pixels. A SurfaceBox shows them once Refresh turns the surface's dirty
 * area into a repaint, and paintEvent copies that area from the image, shifted by the border.
 * Mouse positions leave with the border subtracted.
 */
#include "colours/ColourRamp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <qdrawutil.h>
#include <algorithm>

namespace vopa {

void DrawColorRamp(Surface& box, Colour fromColour, Colour toColour)
{
    const auto W = CInt(box.ScaleWidth());
    if (!W || *W <= 0) return;
    const RGBParts a = SplitColour(fromColour), b = SplitColour(toColour);
    const double r0 = a.red, g0 = a.green, b0 = a.blue;
    const double r1 = b.red, g1 = b.green, b1 = b.blue;
    // The step is subtracted before each column is drawn, so column 0 is already one step from the
    // start. For example, from 0 to 255 over W = 255 gives dr = -1: column 0 is 1, column 254 is
    // 255, and column 255 is 256, held to 255.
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

void DrawSunkenBorder(QWidget* box, int width)
{
    if (width <= 0) return;
    QPainter p(box);
    qDrawShadePanel(&p, box->rect(), box->palette(), true, width);
}

SurfaceBox::SurfaceBox(QWidget* parent, int w, int h, int border) : QWidget(parent), Border(border)
{
    // Every pixel is painted in paintEvent, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(w + 2 * border, h + 2 * border);
    Pixels.SetScaleSize(w, h);
}

void SurfaceBox::Refresh()
{
    const QRect r = Pixels.TakeDirty();
    if (!r.isEmpty()) update(r.translated(Border, Border));
}

void SurfaceBox::paintEvent(QPaintEvent* e)
{
    DrawSunkenBorder(this, Border);
    QPainter p(this);
    const QRect r = e->rect() & Pixels.Bounds().translated(Border, Border);
    if (!r.isEmpty()) p.drawImage(r.topLeft(), Pixels.Image(), r.translated(-Border, -Border));
}

QPoint SurfaceBox::Inner(const QMouseEvent* e) const
{
    return e->position().toPoint() - QPoint(Border, Border);
}

void SurfaceBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = Inner(e);
    emit MouseDown(e->button(), p.x(), p.y());
}

void SurfaceBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = Inner(e);
    emit MouseMove(p.x(), p.y());
}

void SurfaceBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = Inner(e);
    emit MouseUp(e->button(), p.x(), p.y());
}

}  // namespace vopa
