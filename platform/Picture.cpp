// Loading pictures by content and saving them as BMP files.
#include "platform/Picture.h"

#include "platform/picture/PictureInternal.h"

#include "platform/FileIO.h"

#include <QtCore/QSaveFile>

#include <cstring>

namespace vopa {
namespace picture {

PictureResult DecodePicture(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return Refuse(QStringLiteral("empty file"), PictureProblem::UnknownFormat);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBMP(data, size);
    if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return DecodeGIF(data, size);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJPEG(data, size);
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePNG(data, size);
    return Refuse(QStringLiteral("not a BMP, GIF, JPEG or PNG picture"), PictureProblem::UnknownFormat);
}

}  // namespace picture

PictureResult LoadPictureFromMemory(const QByteArray& data)
{
    return picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                  std::size_t(data.size()));
}

PictureResult LoadPicture(const QString& path)
{
    QByteArray data;
    QString error;
    switch (ReadRegularFile(path, data, &error)) {
    case FileProblem::None: break;
    case FileProblem::NotAFile: return picture::Refuse(error, PictureProblem::NotAFile);
    default: return picture::Refuse(error, PictureProblem::CannotRead);
    }
    return LoadPictureFromMemory(data);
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
