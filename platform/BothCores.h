#pragma once
// Whole-picture work on both cores of the machine.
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
    std::thread second([&] { work(mid, end); });
    work(begin, mid);
    second.join();
}

}  // namespace vopa
