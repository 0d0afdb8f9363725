#pragma once
// The slider pop-up "조절 도구": a small borderless window with a track and a
// thumb whose position sets one numeric tool option live.
#include <QString>
#include <QWidget>
#include <cstdint>

namespace vopa {

class ToolHost;
class frmControls;

class frmSelector : public QWidget {
    Q_OBJECT
public:
    // A child of the main window's client area; hidden until shown.
    frmSelector(QWidget* parent, ToolHost* host);

    QWidget* ScrollBar = nullptr;    // the track
    QWidget* ScrollBlock = nullptr;  // the thumb
    QString Tag;                     // the option slot edited, as decimal text
    std::int16_t SelectorDragging = 0;
    std::int16_t SelectorDownX = 0;
    frmControls* Controls = nullptr;

    // Thumb position -> option value (and label, and an open text box).
    void CalcPos();

    void ScrollBlockMouseDown(double x);
    void ScrollBlockMouseMove(double x);
    void ScrollBlockMouseUp();

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ToolHost* host_;
};

// The frame of the pop-up and of its thumb: a window-frame outline, light
// edges top and left, shadow lines inside the bottom and right edges.
void DrawSelectorFrame(class QPainter& p, int SW, int SH);

}  // namespace vopa
