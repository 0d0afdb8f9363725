#pragma once
// The looks every button of the program shares (flat, raised, pressed), the
// system colours they are drawn in, and the hover animation that raises a
// button while the pointer is over it.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

namespace vopa {

// The fixed system colours of the classic button faces.
namespace SysColour {
inline const QColor ButtonFace{0xF0, 0xF0, 0xF0};
inline const QColor ScrollBar{0xC8, 0xC8, 0xC8};
inline const QColor Highlight3D{0xFF, 0xFF, 0xFF};
inline const QColor ButtonShadow{0xA0, 0xA0, 0xA0};
inline const QColor WindowFrame{0x64, 0x64, 0x64};
inline const QColor Window{0xFF, 0xFF, 0xFF};
inline const QColor WindowText{0x00, 0x00, 0x00};
inline const QColor ActiveTitle{0x99, 0xB4, 0xD1};
inline const QColor TitleText{0x00, 0x00, 0x00};
}  // namespace SysColour

enum class Look { Designed, Flat, Raised, Pressed };

// Button state flags: -1 where the button is shown pressed (the hover
// animation leaves it alone).
using PressedFlags = std::array<std::int16_t, 21>;

// A borderless picture box used as a button: its picture centred on the
// look's background, its border drawn with lines in system colours. Wide
// buttons (drop-down, font and apply buttons) draw their top and bottom lines
// to the full width, the bottom one from x = 1.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, int w, int h, const QString& picture = QString(), bool wideLines = false);

    Look CurrentLook() const { return look_; }
    // Repaints only when the look changes.
    void SetLook(Look l);
    void SetPicture(const QPixmap& p);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Look look_ = Look::Designed;
    QPixmap picture_;
    bool wide_;
    bool down_ = false;
};

// One member of the HoverButtons family: a row of buttons, its flags and its
// timer. Each tick raises the non-selected buttons under the pointer and
// flattens the others; a button is repainted only when its look changes.
// The timer rests while the pointer is away from the row and runs again when
// the pointer enters one of its buttons.
class HoverRow : public QObject {
    Q_OBJECT
public:
    HoverRow(QObject* parent, std::vector<PictureButton*> buttons, const PressedFlags* flags, int intervalMs);
    void HoverButtons();
    QTimer* Timer() { return &timer_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<QPointer<PictureButton>> buttons_;
    const PressedFlags* flags_;
    QTimer timer_;
};

// Loads a picture from the program's artwork.
QPixmap Art(const QString& name);

}  // namespace vopa
