#pragma once
// The colour-ramp painter of the RGB bars and the gradient strip.
#include "platform/Surface.h"

#include <QWidget>

namespace vopa {

// Paints the box with a horizontal ramp: column i (0..W, W = the box's width)
// shows from + (i + 1) x (to - from) / W per component, held inside 0..255,
// as a one-pixel-wide vertical line from y = 0 to 20.
void DrawColorRamp(Surface& box, Colour fromColour, Colour toColour);

// A borderless picture box with persistent drawing: shows its surface.
class SurfaceBox : public QWidget {
    Q_OBJECT
public:
    SurfaceBox(QWidget* parent, int w, int h);
    Surface Pixels{false};
    // Shows what was drawn into Pixels since the last call.
    void Refresh();

signals:
    void MouseDown(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace vopa
