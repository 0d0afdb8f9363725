// Start-up from an empty main window to the enabled one: the fades' pauses
// (4 ms a step: 52 steps of the main window, 86 in and 86 out of the
// splash) and everything else, which must stay small beside them.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "model/AppState.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartUp(benchmark::State& state)
{
    const int delay = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        vopa::ResetApp();
        auto main = std::make_unique<vopa::frmMain>();
        main->FadeDelayMs = delay;
        state.ResumeTiming();
        vopa::StartUp(*main);
        benchmark::DoNotOptimize(main->isEnabled());
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->ArgName("fade_step_ms")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
