#include "platform/FileIO.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>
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

QString WriteFailureReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("쓰기 권한이 없습니다.");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("디스크 공간이 부족합니다.");
    case EISDIR: return QStringLiteral("같은 이름의 폴더가 있습니다.");
    case EROFS: return QStringLiteral("읽기 전용 파일 시스템입니다.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("파일이나 폴더를 찾을 수 없습니다.");
    case EFBIG: return QStringLiteral("파일이 너무 큽니다.");
    default: return QStringLiteral("알 수 없는 오류입니다. (오류 %1)").arg(error);
    }
}

namespace {

// A write-only device on an open file that gathers the writer's small
// pieces into blocks of 1 MiB and keeps the system error number of a failed
// write.
class BlockWriter final : public QIODevice {
public:
    explicit BlockWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int failure = 0;

    bool Flush()
    {
        Put(block_.data(), block_.size());
        block_.clear();
        return failure == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (block_.empty() && std::size_t(len) >= kBlock) Put(data, std::size_t(len));
        else {
            block_.insert(block_.end(), data, data + len);
            if (block_.size() >= kBlock) Flush();
        }
        return failure == 0 ? len : -1;
    }

private:
    void Put(const char* p, std::size_t left)
    {
        while (left > 0 && failure == 0) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failure = n < 0 ? errno : EIO;
                setErrorString(QString::fromLocal8Bit(std::strerror(failure)));
                break;
            }
            p += n;
            left -= std::size_t(n);
        }
    }

    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    int fd_;
    std::vector<char> block_;
};

// Writes a fresh file beside target (which has a file name) and renames it
// over target; mode, when not -1, becomes the fresh file's permissions.
// Returns 0, or the system error number of the step that failed.
int ReplaceFile(const QString& target, const ContentWriter& write, int mode)
{
    const QFileInfo info(target);
    // A fresh name in the same folder, created exclusively (nothing that
    // sits there, a link included, is ever opened), then renamed over the
    // path: rename() replaces the directory entry itself.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                 QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                               QLatin1Char('0')));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) break;
        const int e = errno;
        if (e != EEXIST || attempt > 16) return e;
    }
    int failure = 0;
    {
        BlockWriter dev(fd);
        int why = 0;
        bool written = false;
        // Working memory a writer cannot have fails the write like a full
        // disk, rather than ending the program with the work unsaved.
        try {
            written = write(dev, &why);
        } catch (const std::bad_alloc&) {
            why = ENOMEM;
        }
        if (!written) failure = dev.failure ? dev.failure : why ? why : EIO;
        else if (!dev.Flush()) failure = dev.failure;
    }
    if (failure == 0 && mode != -1 && ::fchmod(fd, mode_t(mode)) != 0) failure = errno;
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    const QByteArray to = QFile::encodeName(info.absoluteFilePath());
    if (failure == 0 && ::rename(temp.constData(), to.constData()) != 0) failure = errno;
    if (failure != 0) ::unlink(temp.constData());
    return failure;
}

bool Report(int failure, QString* error)
{
    if (failure != 0) Say(error, WriteFailureReason(failure));
    return failure == 0;
}

// The final target of the chain of symbolic links at path (path itself when
// it is no link), which need not exist; 0 or the system error number.
int FinalTarget(const QString& path, QString& target)
{
    QByteArray at = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(at.constData(), &st) != 0) {
            if (errno != ENOENT) return errno;
            target = QFile::decodeName(at);
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = QFile::decodeName(at);
            return 0;
        }
        QByteArray link(4096, '\0');
        const ssize_t n = ::readlink(at.constData(), link.data(), std::size_t(link.size()));
        if (n < 0) return errno;
        if (n >= link.size()) return ENAMETOOLONG;
        link.truncate(n);
        if (!link.startsWith('/')) link = at.left(at.lastIndexOf('/') + 1) + link;
        at = link;
    }
    return ELOOP;
}

}  // namespace

bool WriteOwnedFile(const QString& path, const ContentWriter& write, QString* error)
{
    if (QFileInfo(path).fileName().isEmpty()) return Report(EISDIR, error);
    // A file rewritten keeps its mode (a private one stays private); a link
    // at the path, or nothing, leaves the new file the usual mode.
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    struct stat old;
    const int mode = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) ? int(old.st_mode & 07777) : -1;
    return Report(ReplaceFile(path, write, mode), error);
}

bool WriteUserFile(const QString& path, const ContentWriter& write, QString* error)
{
    if (QFileInfo(path).fileName().isEmpty()) return Report(EISDIR, error);
    QString target;
    if (const int e = FinalTarget(path, target)) return Report(e, error);
    int mode = -1;
    struct stat st;
    const QByteArray name = QFile::encodeName(target);
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Report(EISDIR, error);
        // A file the user may not write is not replaced, even where its
        // folder would allow it.
        if (S_ISREG(st.st_mode)) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return Report(errno, error);
            ::close(fd);
        }
        mode = int(st.st_mode & 0777);
    }
    return Report(ReplaceFile(target, write, mode), error);
}

bool WriteOwnedFile(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteOwnedFile(
        path,
        [&bytes](QIODevice& dev, int*) { return dev.write(bytes) == bytes.size(); },
        error);
}

}  // namespace vopa
