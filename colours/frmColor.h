#pragma once
// "사용자 정의 색상표": a hue strip and a field from white through the hue to
// black; OK stores the picked colour into the colour box that opened the
// dialog. Loaded at the first opening, then only hidden and shown, so it
// keeps its hue, field, ring and new colour between openings.
#include "colours/ColourBars.h"
#include "platform/ui/MainDialog.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

namespace vopa {

class frmColor : public MainDialog {
    Q_OBJECT
public:
    frmColor(ColourBars& bars, QWidget* main);

    QLabel* lblTitle = nullptr;
    SurfaceBox* ColorSel = nullptr;            // the colour field, 255 x 255 inside its border
    SurfaceBox* ColorMap = nullptr;            // the hue strip, 13 x 255 inside its border
    std::array<QWidget*, 2> SelObject{};       // the ring around the picked point
    QWidget* Line1 = nullptr;                  // the marker across the hue strip
    ColourBox* NewColor = nullptr;
    ColourBox* OldColor = nullptr;
    std::array<QLabel*, 3> lblRGB{};
    std::array<QPushButton*, 2> Command1{};    // 0 Cancel, 1 OK

    std::int16_t ColorDialogTarget = 0;        // 0 tool colour, 1 background colour
    std::int16_t HueDragging = 0;
    std::int16_t FieldDragging = 0;

    // Opened by a click on colour box i of the main window.
    void Open(int i);

    // The picked point in field coordinates (the centre of the ring).
    QPoint RingPoint() const;
    int Line1Y() const;

    void PickFieldPoint(int x, int y);
    void Command1Click(int i);
    void ColorMapMouseDown();
    void ColorMapMouseMove(int y);
    void ColorMapMouseUp(int y);
    void ColorSelMouseDown(int x, int y);
    void ColorSelMouseMove(int x, int y);
    void ColorSelMouseUp(int x, int y);

protected:
    void Cancel() override { Command1Click(0); }

private:
    void Load();
    void MoveRing(int x, int y);
    void MoveLine1(int y);
    QPoint ClampToField(int x, int y) const;
    void SetControlsEnabled(bool on);

    ColourBars& bars_;
    bool loaded_ = false;
};

}  // namespace vopa
