// Loading pictures by content and saving them as BMP files.
#include "platform/Picture.h"

#include "platform/picture/PictureInternal.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vopa {
namespace picture {

PictureResult DecodePicture(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return Refuse(QStringLiteral("empty file"), PictureProblem::UnknownFormat);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBMP(data, size);
    if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return DecodeGIF(data, size);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJPEG(data, size);
    return Refuse(QStringLiteral("not a BMP, GIF or JPEG picture"), PictureProblem::UnknownFormat);
}

}  // namespace picture

PictureResult LoadPictureFromMemory(const QByteArray& data)
{
    return picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                  std::size_t(data.size()));
}

PictureResult LoadPicture(const QString& path)
{
    // Opened without blocking and checked on the open file: a FIFO or a
    // device would otherwise hang the program, a folder read as empty.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return picture::Refuse(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))),
                               PictureProblem::CannotRead);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return picture::Refuse(QStringLiteral("%1 is not a regular file").arg(path), PictureProblem::NotAFile);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return picture::Refuse(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()), PictureProblem::CannotRead);
    }
    // Read, not mapped: a file that shrinks while we read it must not crash us.
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return picture::Refuse(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()), PictureProblem::CannotRead);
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
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) {
        if (error) *error = QStringLiteral("cannot write %1: no file name").arg(path);
        return false;
    }
    // A fresh name in the same folder, written through QSaveFile, then
    // renamed over the path: rename() replaces the directory entry itself,
    // so a link sitting at the path is replaced rather than followed.
    QString temp;
    QByteArray tempBytes;
    struct stat st;
    for (int attempt = 0;; ++attempt) {
        temp = info.absolutePath() + QStringLiteral("/.") + name + QStringLiteral(".%1.tmp")
                   .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        tempBytes = QFile::encodeName(temp);
        if (::lstat(tempBytes.constData(), &st) != 0) break;
        if (attempt > 16) {
            if (error) *error = QStringLiteral("cannot write %1: no free temporary name").arg(path);
            return false;
        }
    }
    if (!SavePicture(img, temp, error)) return false;
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    if (::rename(tempBytes.constData(), target.constData()) != 0) {
        const int e = errno;
        ::unlink(tempBytes.constData());
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(e)));
        return false;
    }
    return true;
}

}  // namespace vopa
