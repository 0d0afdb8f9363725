#pragma once
// The benchmarks' test picture: smooth gradients with a little texture, so
// JPEG and GIF sizes are those of a real picture rather than of a flat one.
#include <QImage>

#include <cstdint>

inline QImage Photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int(noise >> 28);
            row[x] = qRgb((x * 255 / w + n) & 255, (y * 255 / h + n) & 255, ((x + y) / 16 + n) & 255);
        }
    }
    return img;
}
