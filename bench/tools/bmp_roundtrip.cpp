// One BMP load and one BMP save, as a process of its own, so that
// bench/compare_bmp.sh can time it beside ImageMagick's convert.
//   bmp_roundtrip IN.bmp OUT.bmp       load IN, save OUT
//   bmp_roundtrip --make W H OUT.bmp   write a W x H test picture
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>

#include "platform/Picture.h"

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
        const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
        QImage img(w, h, QImage::Format_RGB32);
        std::uint32_t noise = 1;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                noise = noise * 1103515245u + 12345u;
                row[x] = qRgb(x & 255, y & 255, int(noise >> 24));
            }
        }
        QString error;
        if (!vopa::SavePicture(img, QString::fromLocal8Bit(argv[4]), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.bmp OUT.bmp | --make W H OUT.bmp\n", argv[0]);
        return 2;
    }
    const vopa::PictureResult r = vopa::LoadPicture(QString::fromLocal8Bit(argv[1]));
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    QString error;
    if (!vopa::SavePicture(r.image, QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
