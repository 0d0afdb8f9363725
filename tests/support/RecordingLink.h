/*
 * A MainLink that keeps each value the engine sends in public fields, so a test can read back the
 * last coordinates, zoom, pick colour, angle and tool. The fields start at -1, empty or zero, so
 * an untouched one shows that no call came. SelectTool also counts its calls and, for an index
 * inside kToolCount, sets the app state's current tool as the window would. GetSelectedColor
 * answers whatever the test put in selectedColour, and ShowPickedColours only counts its calls.
 */
#pragma once
// A main-window link that keeps the last values written to it.
#include "model/AppState.h"

namespace vopa::test {

class RecordingLink : public MainLink {
public:
    QString coords, area, zoom;
    Colour pick = -1;
    int red = -1, green = -1, blue = -1;
    int selectedTool = -1;
    int selectToolCalls = 0;
    QString angle;
    Qt::Alignment angleAlign = {};
    std::int16_t selectedColour = 0;  // what GetSelectedColor answers
    int pickedColourCalls = 0;
    void SetCoords(const QString& t) override { coords = t; }
    void SetArea(const QString& t) override { area = t; }
    void SetZoom(const QString& t) override { zoom = t; }
    void SetPickColour(Colour c, int r, int g, int b) override
    {
        pick = c;
        red = r;
        green = g;
        blue = b;
    }
    void SelectTool(int tool) override
    {
        selectedTool = tool;
        ++selectToolCalls;
        // An index out of range is still recorded and counted, but the app's current tool stays as
        // it was.
        if (tool >= 0 && tool < kToolCount) App().tools.CurrentTool = std::int16_t(tool);
    }
    QCursor ToolCursor(int tool) override
    {
        return tool == 0 ? QCursor(Qt::ArrowCursor) : QCursor(Qt::CrossCursor);
    }
    QString fontName;  // the strip's font name, without the leading blank
    QString TextFontName() override { return fontName; }
    void SetAngle(const QString& text, Qt::Alignment align) override
    {
        angle = text;
        angleAlign = align;
    }
    std::int16_t GetSelectedColor() const override { return selectedColour; }
    void ShowPickedColours() override { ++pickedColourCalls; }
};

}  // namespace vopa::test
