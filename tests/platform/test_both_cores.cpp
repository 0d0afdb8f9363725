// Work on both cores: every index once, whether a second thread can be had
// or not.
#include "platform/BothCores.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vopa {
namespace {

// 0 when every index of a large job ran once.
int RunLargeJob()
{
    std::vector<int> seen(1000, 0);
    OnBothCores(0, 1000, true, [&](int from, int to) {
        for (int i = from; i < to; ++i) ++seen[std::size_t(i)];
    });
    for (int n : seen)
        if (n != 1) return 1;
    return 0;
}

TEST(BothCores, EveryIndexOnceAlsoWhenNoSecondThreadCanBeHad)
{
    EXPECT_EQ(RunLargeJob(), 0);
    // In a child that may start no further task (as root, first as nobody,
    // whom the limit binds), std::thread cannot start.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const rlimit one{1, 1};
        if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(3);
        try {
            _exit(RunLargeJob());
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no other user to become, or no limit to set";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 an index missed or twice, 4 an exception escaped";
}

}  // namespace
}  // namespace vopa
