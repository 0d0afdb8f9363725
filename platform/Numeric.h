#pragma once
// Numeric conventions of the program: rounding half to even, the 16-bit
// integer conversions, and colours as signed 0x00BBGGRR values.
#include <QtGui/qrgb.h>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vopa {

using Colour = std::int32_t;   // 0x00BBGGRR, red in the low byte
constexpr Colour kInvalidColour = -1;

// Nearest integer, exact halves to the even neighbour.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST

// Rounded conversion to a 32-bit integer (saturating; NaN gives 0).
inline std::int32_t CLng(double v)
{
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

// Rounded conversion to a 16-bit integer; empty when the value does not fit
// (an overflow: the step that needed it is abandoned).
inline std::optional<std::int16_t> CInt(double v)
{
    if (std::isnan(v)) return std::nullopt;
    double r = RoundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

// Single precision, as positions and pen coordinates are held.
inline float CSng(double v) { return static_cast<float>(v); }

// Component split on the signed value with truncating integer division.
struct RGBParts { int red, green, blue; };
inline RGBParts SplitColour(Colour c)
{
    int blue = c / 65536;
    int green = (c - blue * 65536) / 256;
    int red = c - blue * 65536 - green * 256;
    return {red, green, blue};
}

// RGB(): components above 255 are taken as 255, below 0 as 0.
inline Colour RGB(int r, int g, int b)
{
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

inline QRgb ToQRgb(Colour c)
{
    return 0xFF000000u | (std::uint32_t(c & 0xFF) << 16) | (std::uint32_t(c) & 0xFF00u) |
           ((std::uint32_t(c) >> 16) & 0xFFu);
}
inline Colour FromQRgb(QRgb p)
{
    return Colour(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

}  // namespace vopa
