// One BMP load and one BMP save, as a process of its own, so that
// bench/compare_bmp.sh can time it beside ImageMagick's convert.
//   bmp_roundtrip IN.bmp OUT.bmp       load IN, save OUT
//   bmp_roundtrip --make W H OUT.bmp   write a W x H test picture
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>

#include "bench/Photo.h"
#include "platform/Picture.h"

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
        const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
        const QImage img = Photo(w, h);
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
