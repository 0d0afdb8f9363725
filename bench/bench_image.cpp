// The Image menu's pixel work on a 4000 x 3000 picture, each with the undo
// store saving what it overwrites, as after a press on the image.
#include "bench/Photo.h"
#include "commands/ImageTransforms.h"
#include "model/Document.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vopa;

// Times the Image menu's pixel operations on a generated 4000 x 3000 photo-like picture. Each
// round wraps the operation in a DocumentChange, so the undo saving is timed along with it. The
// resize benchmarks put the original picture back before each round, outside the timing.
constexpr int kW = 4000, kH = 3000;

Document& Picture()
{
    // Built on the first call and shared by the four transform benchmarks, so each one starts from
    // whatever picture the earlier ones left.
    static Document* doc = [] {
        auto* d = new Document;
        d->SetPicture(Photo(kW, kH));
        return d;
    }();
    return *doc;
}

template <class Op>
void Run(benchmark::State& state, Op op)
{
    Document& d = Picture();
    for (auto _ : state) {
        {
            DocumentChange change(d);
            op(d.Buffer);
        }
        benchmark::ClobberMemory();
    }
    // Clears the dirty region that built up over all rounds.
    d.Buffer.TakeDirty();
}

void BM_MirrorH(benchmark::State& state) { Run(state, [](Surface& s) { MirrorHorizontal(s); }); }
void BM_MirrorV(benchmark::State& state) { Run(state, [](Surface& s) { MirrorVertical(s); }); }
void BM_Negative(benchmark::State& state) { Run(state, [](Surface& s) { s.InvertRect(s.Bounds()); }); }
void BM_TwoTone(benchmark::State& state) { Run(state, [](Surface& s) { TwoTone(s, 0); }); }

// The size changes: every round starts again from the 4000 x 3000 picture.
void Resize(benchmark::State& state, int w, int h)
{
    Document d;
    const QImage photo = Photo(kW, kH);
    for (auto _ : state) {
        // Without this reset, later rounds would resize an already resized picture.
        state.PauseTiming();
        d.SetPicture(photo);
        state.ResumeTiming();
        {
            DocumentChange change(d);
            d.Buffer.ResizeStretched(w, h);
        }
        benchmark::ClobberMemory();
    }
}
void BM_ResizeHalf(benchmark::State& state) { Resize(state, kW / 2, kH / 2); }
void BM_ResizeDouble(benchmark::State& state) { Resize(state, kW * 2, kH * 2); }

BENCHMARK(BM_MirrorH)->Name("BM_MirrorH/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorV)->Name("BM_MirrorV/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Negative)->Name("BM_Negative/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoTone)->Name("BM_TwoTone/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeHalf)->Name("BM_ResizeHalf/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeDouble)->Name("BM_ResizeDouble/4000x3000")->Unit(benchmark::kMillisecond);

}  // namespace
