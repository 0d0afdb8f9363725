// Loading pictures by content and saving them in the format their name asks for.
#include "platform/Picture.h"

#include "platform/picture/PictureInternal.h"

#include "platform/FileIO.h"

#include <QtCore/QFileInfo>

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

PictureFormat PictureFormatForName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return PictureFormat::Bmp;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext == QLatin1String("png")) return PictureFormat::Png;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe") ||
        ext == QLatin1String("jfif"))
        return PictureFormat::Jpeg;
    if (ext == QLatin1String("gif")) return PictureFormat::Gif;
    return PictureFormat::Bmp;
}

bool SavePicture(const QImage& img, const QString& path, QString* error)
{
    bool (*writer)(const QImage&, QIODevice&, int*) = picture::WriteBMP24;
    switch (PictureFormatForName(path)) {
    case PictureFormat::Png: writer = picture::WritePNG; break;
    case PictureFormat::Jpeg: writer = picture::WriteJPEG; break;
    case PictureFormat::Gif: writer = picture::WriteGIF; break;
    case PictureFormat::Bmp: break;
    }
    return WriteUserFile(path, [&img, writer](QIODevice& dev, int* why) { return writer(img, dev, why); }, error);
}

bool SavePictureOwnedPath(const QImage& img, const QString& path, QString* error)
{
    return WriteOwnedFile(
        path, [&img](QIODevice& dev, int* why) { return picture::WriteBMP24(img, dev, why); }, error);
}

}  // namespace vopa
