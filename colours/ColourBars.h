#pragma once
// The colour controls of the main window: the two colour boxes SelColor(0..1)
// (they show the tool and background colours of the colour state), the
// restore and swap buttons, the gradient strip, and the colour panel with its
// blend boxes, RGB bars, thumbs and value labels.
#include "colours/ColourRamp.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

namespace vopa {

class frmPaint;

// A box filled with one colour; Click on a left release inside it.
class ColourBox : public QWidget {
    Q_OBJECT
public:
    // Framed: a thin dark frame with a light inner edge; Single: a one-pixel
    // black border (neighbouring swatch cells share theirs); None: colour only.
    enum Border { Framed, Single, None };
    // stateIndex 0 or 1: the box shows (and sets) that colour of the
    // program's colour state; -1: the box keeps its own colour.
    ColourBox(QWidget* parent, QRect geometry, int stateIndex = -1, Border border = Framed);
    Colour BackColor() const;
    void SetBackColor(Colour c);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int stateIndex_;
    Border border_;
    Colour colour_ = 0;
};

// A picture that reports presses, moves and releases (image buttons, thumbs).
class PictureControl : public QLabel {
    Q_OBJECT
public:
    PictureControl(QWidget* parent, QRect geometry, const QString& picture);

signals:
    void Click();
    void MouseDown(double x);
    void MouseMove(double x);
    void MouseUp();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class ColourBars : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the left bar (ColorsBg at 0, 240) and the right
    // bar (SwatchesBg at 4, 128). Pictures come from the program's artwork,
    // which the caller has made available.
    ColourBars(QWidget* leftBar, QWidget* rightBar, const QCursor& pickerCursor);

    QWidget* ColorsBg = nullptr;
    QLabel* imgColorsBg = nullptr;
    std::array<ColourBox*, 2> SelColor{};
    PictureControl* RestoreColors = nullptr;
    PictureControl* ShiftColors = nullptr;
    SurfaceBox* Gradient = nullptr;
    QWidget* SwatchesBg = nullptr;
    std::array<ColourBox*, 2> ColorBlend{};
    std::array<SurfaceBox*, 3> ColorBar{};
    std::array<PictureControl*, 3> ColorScroll{};
    std::array<QLabel*, 3> lblColor{};

    std::int16_t SelectedColorIndex = 0;
    std::int16_t ColorSliderDragging = 0;
    std::int16_t ColorSliderDownX = 0;

    // The active document window (or null), and the colour dialog that a
    // click on a colour box opens.
    std::function<frmPaint*()> ActiveDocument;
    std::function<void(int)> OpenColorDialog;

    void SetColorBars();
    std::int16_t GetSelectedColor() const { return SelectedColorIndex; }
    void DrawGradientStrip();
    void ApplyColorsToDocument();
    // Colour i (0 tool, 1 background) := c, and everything that shows the
    // colours follows: blend boxes, bars, gradient strip, the document.
    void ChooseColour(int i, Colour c);
    // The active document's pen and text colour := c, at once.
    void SetDocumentPen(Colour c);

    // Event handlers.
    void ColorBlendClick(int i);
    void ColorScrollMouseDown(int i, double x);
    void ColorScrollMouseMove(int i, double x);
    void ColorScrollMouseUp(int i);
    void GradientMouseDown(Qt::MouseButton button, int x, int y);
    void RestoreColorsClick();
    void ShiftColorsClick();

private:
    void Ramp(SurfaceBox* box, Colour from, Colour to);
    // The blend boxes take the two colours; bars, strip and document follow.
    void ShowChosenColours();
};

}  // namespace vopa
