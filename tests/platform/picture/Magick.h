#pragma once
// ImageMagick as the reference decoder of the picture tests, plus small
// pixel helpers. ImageMagick is always called by its full path.
#include <QImage>
#include <QString>
#include <QStringList>

#include <string>

namespace vopa::testing {

inline const QString kConvert = QStringLiteral("/usr/bin/convert");

bool HaveMagick();

// Runs /usr/bin/convert with args; true if it exited with status 0.
// *output collects its error output.
bool RunConvert(const QStringList& args, QString* output = nullptr);

// The pixels ImageMagick decodes from file (its first frame; alpha
// dropped), as an RGB32 image; null with *why set on failure.
// ImageMagick's exit status is ignored when it still wrote the pixels (it
// reports some recoverable damage, like palette indices past the palette,
// as an error). options go before the alpha is dropped, e.g. {"-background",
// "white", "-alpha", "remove"} to lay the picture over white first.
QImage MagickDecode(const QString& file, QString* why, const QStringList& options = {});

// RGB32 image from binary PPM (P6, maxval 255) bytes.
QImage ParsePpm(const QByteArray& data);

struct PixelDiff {
    int max = 0;  // largest channel difference
    int x = -1, y = -1;
    bool sizeDiffers = false;
    std::string Describe(const QImage& got, const QImage& want) const;
};
PixelDiff ComparePixels(const QImage& got, const QImage& want);

// A w x h picture of many colours: each pixel differs from its neighbours.
inline QImage Sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255));
    return img;
}

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& data);

}  // namespace vopa::testing
