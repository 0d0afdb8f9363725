#pragma once
// Whole-picture work on both cores of the machine.
#include <system_error>
#include <thread>

namespace vopa {

// Runs work(from, to) over [begin, end): a small job (large false) on this
// thread alone, a large one in two halves, the second on another thread.
// The work must not call a QImage method that may detach (take row
// pointers before).
template <class Index, class F>
void OnBothCores(Index begin, Index end, bool large, F&& work)
{
    if (!large || end - begin < 2) {
        work(begin, end);
        return;
    }
    const Index mid = begin + (end - begin) / 2;
    std::thread second;
    try {
        second = std::thread([&] { work(mid, end); });
    } catch (const std::system_error&) {
        // No thread to be had (a process or memory limit): the same work,
        // the same result, on this thread alone.
        work(begin, end);
        return;
    }
    work(begin, mid);
    second.join();
}

}  // namespace vopa
