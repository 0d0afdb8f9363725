#include "platform/FileIO.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vopa {

namespace {

QString SystemReason(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

void Say(QString* error, const QString& text)
{
    if (error) *error = text;
}

}  // namespace

int OpenRegularFile(const QString& path, qint64* size, FileProblem* problem, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        Say(error, QStringLiteral("cannot open %1: %2").arg(path, SystemReason(e)));
        *problem = e == ENOENT ? FileProblem::Missing : FileProblem::CannotRead;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Say(error, QStringLiteral("%1 is not a regular file").arg(path));
        *problem = FileProblem::NotAFile;
        return -1;
    }
    *size = qint64(st.st_size);
    *problem = FileProblem::None;
    return fd;
}

FileProblem ReadRegularFile(const QString& path, QByteArray& data, QString* error)
{
    data.clear();
    qint64 size = 0;
    FileProblem problem = FileProblem::None;
    const int fd = OpenRegularFile(path, &size, &problem, error);
    if (fd < 0) return problem;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Say(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return FileProblem::CannotRead;
    }
    // Read, not mapped: a file that shrinks while we read it must not crash us.
    data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        Say(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return FileProblem::CannotRead;
    }
    return FileProblem::None;
}

bool WriteOwnedFile(const QString& path, const ContentWriter& write, QString* error)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) {
        Say(error, QStringLiteral("cannot write %1: no file name").arg(path));
        return false;
    }
    // A fresh name in the same folder, created exclusively (nothing that
    // sits there, a link included, is ever opened), then renamed over the
    // path: rename() replaces the directory entry itself.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + name +
                                 QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                               QLatin1Char('0')));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) break;
        const int e = errno;
        if (e != EEXIST || attempt > 16) {
            Say(error, QStringLiteral("cannot write %1: %2").arg(path, SystemReason(e)));
            return false;
        }
    }
    auto fail = [&](const QString& why) {
        ::unlink(temp.constData());
        Say(error, QStringLiteral("cannot write %1: %2").arg(path, why));
        return false;
    };
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // A file rewritten keeps its mode (a private one stays private); a link
    // at the path, or nothing, leaves the new file the usual mode.
    struct stat old;
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(SystemReason(e));
    }
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(file.errorString());
        }
        QString why;
        if (!write(file, &why)) return fail(why.isEmpty() ? file.errorString() : why);
        if (!file.flush() || file.error() != QFileDevice::NoError) return fail(file.errorString());
        if (::fsync(fd) != 0) return fail(SystemReason(errno));
    }
    if (::rename(temp.constData(), target.constData()) != 0) return fail(SystemReason(errno));
    return true;
}

bool WriteOwnedFile(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteOwnedFile(
        path,
        [&bytes](QIODevice& dev, QString* why) {
            if (dev.write(bytes) == bytes.size()) return true;
            if (why) *why = dev.errorString();
            return false;
        },
        error);
}

}  // namespace vopa
