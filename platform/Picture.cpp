// Loading pictures by content and saving them as BMP files.
#include "platform/Picture.h"

#include "platform/picture/PictureInternal.h"

#include "platform/FileIO.h"

#include <QtCore/QSaveFile>

#include <cstring>

namespace vopa {
namespace picture {

PictureResult DecodePicture(PictureInput& in)
{
    std::size_t n = 0;
    const std::uint8_t* d = in.Peek(8, &n);
    if (n == 0) return Refuse(QStringLiteral("empty file"), PictureProblem::UnknownFormat);
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return DecodeBMP(in);
    if (n >= 4 && std::memcmp(d, "GIF8", 4) == 0) return DecodeGIF(in);
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xD8) return DecodeJPEG(in);
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePNG(in);
    return Refuse(QStringLiteral("not a BMP, GIF, JPEG or PNG picture"), PictureProblem::UnknownFormat);
}

PictureResult DecodePicture(const std::uint8_t* data, std::size_t size)
{
    PictureInput in(data, size);
    return DecodePicture(in);
}

void FlattenRow8(QRgb* row, int w)
{
    for (int x = 0; x < w; ++x) {
        const QRgb p = row[x];
        const std::uint32_t a = qAlpha(p);
        if (a == 255) continue;
        row[x] = qRgb(int(OverWhite8(qRed(p), a)), int(OverWhite8(qGreen(p), a)), int(OverWhite8(qBlue(p), a)));
    }
}

}  // namespace picture

PictureResult LoadPictureFromMemory(const QByteArray& data)
{
    return picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                  std::size_t(data.size()));
}

PictureResult LoadPicture(const QString& path)
{
    QString error;
    qint64 size = 0;
    FileProblem problem = FileProblem::None;
    const int fd = OpenRegularFile(path, &size, &problem, &error);
    switch (problem) {
    case FileProblem::None: break;
    case FileProblem::Missing: return picture::Refuse(error, PictureProblem::Missing);
    case FileProblem::NotAFile: return picture::Refuse(error, PictureProblem::NotAFile);
    default: return picture::Refuse(error, PictureProblem::CannotRead);
    }
    picture::PictureInput in(fd, size);
    PictureResult r = picture::DecodePicture(in);
    // A read that failed is no damage of the file's own.
    if (in.Failed())
        return picture::Refuse(QStringLiteral("cannot read %1: %2").arg(path, in.Error()), PictureProblem::CannotRead);
    return r;
}

bool SavePicture(const QImage& img, const QString& path, QString* error)
{
    // QSaveFile writes a temporary file beside the final one and renames it
    // into place on commit; it resolves a symbolic link at the path first,
    // so the link's target is what gets replaced.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    if (!picture::WriteBMP24(img, file, &why)) {
        file.cancelWriting();
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    }
    if (!file.commit()) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SavePictureOwnedPath(const QImage& img, const QString& path, QString* error)
{
    return WriteOwnedFile(
        path, [&img](QIODevice& dev, QString* why) { return picture::WriteBMP24(img, dev, why); }, error);
}

}  // namespace vopa
