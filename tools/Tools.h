#pragma once
// The steps of the individual tools, one source each. ApplyTool finds them
// in its table by tool number.
#include "model/Document.h"

#include <cstdint>

namespace vopa {

// X, Y: the rounded image position; Drawing: -1 for the press and drag
// steps, 0 for the finishing step at the release.
using ToolStep = void (*)(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);

void BrushStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void TextStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void BucketStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void GradientStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void SprayerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void PickerStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void RectangleStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void CircleStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void SharpenStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);
void BlurStep(Document& doc, int X, int Y, double Zoom, std::int16_t Drawing);

}  // namespace vopa
