#pragma once
// The global tool state and the two current colours: one set for the whole
// program, shared by all documents, living from start-up to exit. (The
// selection origin is kept by each document.)
#include "platform/Numeric.h"

#include <QObject>
#include <array>
#include <cstdint>

namespace vopa {

enum ToolNumber : std::int16_t {
    ToolPointer = 0, ToolBrush = 1, ToolZoom = 2, ToolBucket = 3, ToolGradient = 4, ToolSelection = 5,
    ToolSprayer = 6, ToolCrop = 7, ToolPicker = 8, ToolRectangle = 9, ToolCircle = 10, ToolSharpen = 11,
    ToolText = 12, ToolBlur = 13
};
constexpr int kToolCount = 14;

struct ToolOption {
    std::int16_t Min;
    std::int16_t Max;
    double Value;
};

enum ToolOptionSlot {
    SprayIntensity = 0, SharpenIntensity = 1, SpraySize = 2, SharpenSize = 3, BrushSize = 4,
    RectangleBorder = 5, CircleBorder = 6, TextSize = 7, BlurSize = 8
};

struct ToolState {
    std::int16_t CurrentTool = 0;
    std::int16_t BrushType = 0;    // 0 normal brush, 1 straight line
    std::int16_t ShapeType = 0;    // 0 outline, 1 outline + background fill, 2 filled
    std::int16_t SharpenType = 0;  // 0 lighten, 1 darken
    std::array<ToolOption, 9> ToolOptions = DefaultOptions();

    static std::array<ToolOption, 9> DefaultOptions()
    {
        return {{{0, 100, 50}, {0, 100, 50}, {1, 100, 10}, {1, 100, 10}, {1, 100, 1},
                 {1, 100, 1}, {1, 100, 1}, {1, 100, 10}, {1, 100, 10}}};
    }
};

// The tool colour and the background colour. The colour boxes SelColor(0)
// and SelColor(1) show it; every reader asks it at the moment of use.
class ColourState : public QObject {
    Q_OBJECT
public:
    Colour Get(int i) const { return colours_[i & 1]; }
    Colour ToolColour() const { return colours_[0]; }
    Colour BackgroundColour() const { return colours_[1]; }
    void Set(int i, Colour c)
    {
        if (colours_[i & 1] == c) return;
        colours_[i & 1] = c;
        emit Changed(i & 1);
    }
signals:
    void Changed(int index);

private:
    std::array<Colour, 2> colours_{0x000000, 0xFFFFFF};
};

}  // namespace vopa
