#pragma once
// The colour-ramp painter of the RGB bars and the gradient strip.
#include "platform/Surface.h"

#include <QWidget>

namespace vopa {

// Paints the box with a horizontal ramp: column i (0..W, W = the box's width)
// shows from + (i + 1) x (to - from) / W per component, held inside 0..255,
// as a one-pixel-wide vertical line from y = 0 to 20.
void DrawColorRamp(Surface& box, Colour fromColour, Colour toColour);

// A picture box with persistent drawing: shows its w x h surface, inside a
// sunken border of the given width (0: borderless). Mouse positions are
// reported from the surface's (0, 0).
class SurfaceBox : public QWidget {
    Q_OBJECT
public:
    SurfaceBox(QWidget* parent, int w, int h, int border = 0);
    Surface Pixels{false};
    const int Border;
    // Shows what was drawn into Pixels since the last call.
    void Refresh();

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPoint Inner(const QMouseEvent* e) const;
};

// The sunken two-tone frame of a bordered box, width pixels wide.
void DrawSunkenBorder(QWidget* box, int width);

}  // namespace vopa
