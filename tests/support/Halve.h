#pragma once
// The rule of the views below 100 %, written out plainly for the tests: one
// level from the one above.
#include <QImage>

namespace vopa::test {

// Each pixel is the average of the pixels of its 2x2 block that exist, per
// channel, rounded to nearest with halves up.
inline QImage Halve(const QImage& src)
{
    QImage out((src.width() + 1) / 2, (src.height() + 1) / 2, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= src.width() || sy >= src.height()) continue;
                    const QRgb p = src.pixel(sx, sy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++n;
                }
            // floor(sum / n + 1/2)
            auto avg = [n](int sum) { return (2 * sum + n) / (2 * n); };
            out.setPixel(x, y, qRgb(avg(r), avg(g), avg(b)));
        }
    return out;
}

// The picture at 100 / 2^k %.
inline QImage Reduced(QImage img, int k)
{
    for (int i = 0; i < k; ++i) img = Halve(img);
    return img;
}

}  // namespace vopa::test
