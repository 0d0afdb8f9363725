#pragma once
// Runs a piece of work in a child process whose address space is nearly
// used up, for the paths that meet an allocation that cannot be had.
#include <QByteArray>
#include <QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vopa::test {

// The address space of this process now, in bytes (0 when unknown).
inline rlim_t AddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

// The exit status of a child that runs work() with only `spare` bytes of
// address space to spare and exits with its result; 3 when no limit could
// be set, 4 when an exception left work(). -1: the child did not exit (a
// signal ended it).
template <class Work>
int ExitWithLittleMemory(rlim_t spare, Work&& work)
{
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        const rlim_t used = AddressSpaceInUse();
        rlimit l{};
        getrlimit(RLIMIT_AS, &l);
        l.rlim_cur = used + spare;
        if (used == 0 || setrlimit(RLIMIT_AS, &l) != 0) _exit(3);
        try {
            _exit(work());
        } catch (...) {
            _exit(4);  // in the program: std::terminate, the work unsaved
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace vopa::test
