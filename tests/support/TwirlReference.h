#pragma once
// The twirl render written as plainly as it is described: every ring from
// r0 down to 0 in steps of 0.1, every angle from 0 to 6.283 in steps of
// 0.01, cos(rot + t) and sin(rot + t) taken directly. The program's render
// is compared with it.
#include "platform/Numeric.h"

#include <QImage>
#include <cmath>
#include <vector>

namespace vopa::test {

// markInvalid: a sample read outside the picture still marks its
// destination as written (the described behaviour); false gives the
// variant in which it does not, to show where the rule matters.
inline QImage ReferenceTwirl(const QImage& source, double a, std::vector<std::uint8_t>* paintedOut = nullptr,
                             bool markInvalid = true)
{
    const int W = source.width(), H = source.height();
    QImage dest = source.copy();
    std::vector<std::uint8_t> painted(std::size_t(W + 1) * (H + 1), 0);
    const double cx = W / 2.0, cy = H / 2.0;
    double r0 = cy;
    if (cy > cx) {
        const std::optional<std::int16_t> d16 = CInt(cy - cx);
        r0 = cy - (d16 ? double(*d16) : double(CLng(cy - cx)));
    }
    const double R = (W >= H ? W : H) / 2.0;
    const double k = a / (R * 100);
    const double d = R / (R * 100);
    auto point = [&](int x, int y) -> Colour {
        if (x < 0 || y < 0 || x >= W || y >= H) return kInvalidColour;
        return FromQRgb(source.pixel(x, y));
    };
    double rot = 0;
    for (double r = r0; r >= 0; r -= 0.1) {
        rot = rot + k;
        for (double t = 0; t <= 6.283; t += d) {
            const Colour c = point(CLng(std::cos(t) * r + cx), CLng(std::sin(t) * r + cy));
            const int x = CLng(std::cos(rot + t) * r + cx), y = CLng(std::sin(rot + t) * r + cy);
            if (x < 0 || y < 0 || x > W || y > H) continue;
            std::uint8_t& p = painted[std::size_t(y) * (W + 1) + x];
            if (p) continue;
            if (c != kInvalidColour && x < W && y < H) dest.setPixel(x, y, ToQRgb(c));
            if (c != kInvalidColour || markInvalid) p = 1;
        }
    }
    if (paintedOut) *paintedOut = std::move(painted);
    return dest;
}

// A picture in which every pixel has its own colour.
inline QImage DistinctPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned i = unsigned(y) * unsigned(w) + unsigned(x);
            img.setPixel(x, y, 0xFF000000u | ((i * 2654435761u) & 0xFFFFFFu));
        }
    return img;
}

}  // namespace vopa::test
