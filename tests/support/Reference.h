#pragma once
// Plain picture helpers for expected results: a recognisable picture in
// which every pixel differs from its neighbours, and exact block copies.
#include "platform/Surface.h"

#include <QImage>

namespace vopa::test {

// The colour a test picture has at (x, y).
inline Colour PatternColour(int x, int y) { return Colour(((x * 7) & 255) | (((y * 11) & 255) << 8) | (((x + 3 * y) & 255) << 16)); }

// Fills the surface with the test picture.
inline void Pattern(Surface& s)
{
    QRect all = s.Bounds();
    QImage& img = s.BeginWrite(all);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToQRgb(PatternColour(x, y));
}

// Copies src into dst with its top-left corner at at, clipped to dst.
inline void Blit(QImage& dst, QPoint at, const QImage& src)
{
    const QRect d = QRect(at, src.size()) & dst.rect();
    for (int y = d.top(); y <= d.bottom(); ++y)
        for (int x = d.left(); x <= d.right(); ++x) dst.setPixel(x, y, src.pixel(x - at.x(), y - at.y()));
}

inline QImage Filled(QSize size, Colour c)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(ToQRgb(c));
    return img;
}

}  // namespace vopa::test
