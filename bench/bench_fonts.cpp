// Start-up cost of the font list pop-up: one row (name, sample in the font
// itself, separator) per installed font. The first build in a process is
// what start-up pays; later builds find the fonts already loaded.
#include "toolui/frmControls.h"
#include "toolui/frmFonts.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace vopa;

namespace {

void BuildFontList(benchmark::State& state)
{
    frmControls controls(nullptr);
    QWidget client;
    qsizetype fonts = 0;
    for (auto _ : state) {
        frmFonts list(&client, controls);
        fonts = list.ListFonts.size();
        benchmark::DoNotOptimize(list.FontScroll->height());
    }
    state.counters["fonts"] = double(fonts);
    state.SetItemsProcessed(state.iterations() * fonts);
}

}  // namespace

// Registered first: in a process of its own (--benchmark_filter=FontList)
// the single first build is the start-up cost.
BENCHMARK(BuildFontList)->Name("FontList/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFontList)->Name("FontList/again")->Unit(benchmark::kMillisecond);
