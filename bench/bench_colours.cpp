// The custom colour dialog's field, drawn pixel by pixel when a hue is
// released: the 255 x 255 field inside its border must take less than one
// frame (16 ms).
#include <benchmark/benchmark.h>

#include "colours/ColourField.h"

namespace {

void BM_ColorField(benchmark::State& state, int w, int h)
{
    vopa::Surface field;
    field.SetScaleSize(w, h);
    const vopa::Colour hues[] = {vopa::RGB(255, 0, 0), vopa::RGB(0, 200, 255), vopa::RGB(120, 255, 0)};
    int k = 0;
    for (auto _ : state) {
        vopa::DrawColorField(field, hues[k++ % 3]);
        benchmark::DoNotOptimize(field.Image().constBits());
        field.TakeDirty();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ColorField, 255x255, 255, 255)->Unit(benchmark::kMillisecond);
