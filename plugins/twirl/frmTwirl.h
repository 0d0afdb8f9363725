#pragma once
// The twirlfx window: a spiral preview, the amount slider with its label,
// OK and Cancel, and the progress bar that lies over the slider while the
// picture is rendered.
#include "platform/Surface.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>

namespace vopa {

// A shown surface: its pixels inside a one-pixel border.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    SurfaceView(Surface& s, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Surface& s_;
};

// The amount slider. Unlike a plain scroll bar it takes the keyboard focus
// (a click, Tab); the arrow keys, Page Up/Down, Home and End move it.
class TwirlSlider : public QScrollBar {
    Q_OBJECT
public:
    TwirlSlider(Qt::Orientation o, QWidget* parent);
    // A key is moving the slider just now.
    bool KeyMoving() const { return keyMoving_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool keyMoving_ = false;
};

class frmTwirl : public QDialog {
    Q_OBJECT
public:
    explicit frmTwirl(QWidget* parent = nullptr);

    // The path of the picture to twirl, from the command line: all arguments
    // after the program's own path, joined by single blanks.
    static QString PathFromArguments(const QStringList& arguments);

    Surface TwirlPicSurface{true};  // what TwirlPic shows
    SurfaceView* TwirlPic = nullptr;
    TwirlSlider* HScroll1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QFrame* ProgressB = nullptr;
    QWidget* Progress = nullptr;
    Surface Source, Dest;
    QString ImagePath;

    // Pause between two event passes while rendering (milliseconds).
    int EventIntervalMs = 15;

    // Reads the picture at path into Source and draws the preview; shows
    // the reason in a message box and returns false when it cannot be read.
    bool Load(const QString& path);
    // The amount the slider sets: -100..100.
    double Amount() const;
    void Draw_Twirl(double a);
    // Renders the picture into Dest and writes it over the file; false
    // (after a message) when the memory or the write fails.
    bool Render_Twirl(double a);
    bool Rendering() const { return rendering_; }
    // OK (0) or Cancel (1): renders for OK, then the window goes.
    void Command1Click(int index);

    // For headless runs: "ok:<amount>" or "cancel:<amount>" (the amount is
    // optional) sets the slider and presses the button once the window
    // shows. Anything else is ignored; returns whether it was understood.
    bool PressWhenShown(const QString& spec);

signals:
    // The window went: the program ends.
    void Ended();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void SliderMoved();
    void SetProgress(int width);
    void Unload();
    bool rendering_ = false;
    bool ended_ = false;
};

}  // namespace vopa
