#pragma once
// Takes the write permission of a folder (or a file) away from this thread
// for as long as it lives. It becomes r-x for everyone; a test running as root
// (which ignores permissions) also takes an unprivileged file-system user
// (setfsuid), so the kernel checks the permissions for it too. The folders
// above it must let everyone through (QTemporaryDir makes 0700 ones: open
// them with chmod 0755 first).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vopa::test {

class NoWriteAccess {
public:
    explicit NoWriteAccess(const QString& path) : folder_(QFile::encodeName(path))
    {
        struct stat st;
        if (::stat(folder_.constData(), &st) == 0) oldMode_ = st.st_mode & 07777;
        ::chmod(folder_.constData(), 0555);
        if (::geteuid() == 0) ::setfsuid(65534);
    }
    ~NoWriteAccess()
    {
        if (::geteuid() == 0) ::setfsuid(0);
        ::chmod(folder_.constData(), oldMode_);
    }
    NoWriteAccess(const NoWriteAccess&) = delete;
    NoWriteAccess& operator=(const NoWriteAccess&) = delete;

private:
    QByteArray folder_;
    mode_t oldMode_ = 0700;
};

}  // namespace vopa::test
