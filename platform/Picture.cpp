// Loading pictures by content and saving them in the format their name asks for.
#include "platform/Picture.h"

#include "platform/picture/PictureInternal.h"

#include "platform/FileIO.h"

#include <QtCore/QFileInfo>

#include <cstring>

namespace vopa {
namespace picture {

PictureResult DecodePicture(PictureInput& in)
{
    std::size_t n = 0;
    // Asks for up to 8 bytes; n is how many the input really had, so a short file is judged only
    // on the bytes present.
    const std::uint8_t* d = in.Peek(8, &n);
    if (n == 0) return Refuse(QStringLiteral("empty file"), PictureProblem::UnknownFormat);
    // Every signature check first requires enough bytes, so a one-byte file matches none and is
    // refused below.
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

// A pixel that is not fully opaque has each channel blended over white by its alpha and becomes
// opaque, since qRgb sets alpha 255; opaque pixels are left untouched.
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
    // The file problem maps one to one onto a picture problem; the descriptor is only used when
    // the problem is None.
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

PictureFormat PictureFormatForName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The last dot of the file name alone counts, so dots in folder names are ignored; "a.tar.PNG"
    // gives "png" and PNG, while "a." gives an empty extension and BMP.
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
    // BMP is the writer unless the switch picks another, which matches the BMP fallback of
    // PictureFormatForName.
    bool (*writer)(const QImage&, QIODevice&, int*) = picture::WriteBMP24;
    switch (PictureFormatForName(path)) {
    case PictureFormat::Png: writer = picture::WritePNG; break;
    case PictureFormat::Jpeg: writer = picture::WriteJPEG; break;
    case PictureFormat::Gif: writer = picture::WriteGIF; break;
    case PictureFormat::Bmp: break;
    }
    // The lambda holds the picture by reference and is used only within this call; WriteUserFile
    // follows a link at the path and keeps the replaced file's permissions.
    return WriteUserFile(path, [&img, writer](QIODevice& dev, int* why) { return writer(img, dev, why); }, error);
}

bool SavePictureOwnedPath(const QImage& img, const QString& path, QString* error)
{
    // The name's extension plays no part here: the content is a 24-bit BMP, and a link at the path
    // is replaced, not followed.
    return WriteOwnedFile(
        path, [&img](QIODevice& dev, int* why) { return picture::WriteBMP24(img, dev, why); }, error);
}

}  // namespace vopa
