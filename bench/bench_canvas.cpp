// Painting cost on small and large images: a brush stroke with its view
// refreshes, and the undo snapshot a left press takes. Both must follow what
// changed and what is visible, not the size of the image. And the Undo of a
// change of size, which must cost at most one pass over the picture
// (against BM_MemcpyImage of the same size).
#include "bench/BenchDocument.h"
#include "tools/Engine.h"

#include <benchmark/benchmark.h>

using namespace vopa;
using namespace vopa::bench;

namespace {

void BM_BrushStroke(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    Stroke(*d, 0, state);
}

void BM_BrushStrokeZoom1000(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    Stroke(*d, 9, state);
}

// The work a left press adds: the undo snapshot of the document.
void BM_UndoSnapshot(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    Surface& b = d->Buffer();
    b.DrawWidth = 10;
    int i = 0;
    for (auto _ : state) {
        d->Doc().BeginChange();
        state.PauseTiming();
        b.Line(10, 10 + (i % 400), 110, 10 + (i % 400));  // the stroke after it and its release, not timed
        d->Doc().EndChange();
        ++i;
        state.ResumeTiming();
    }
}

// Undo of a change of size, as Edit > Undo does it: the document, the view
// laid out again and repainted. Each round undoes the last (a redo).
void BM_UndoWholePicture(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    Document& doc = d->Doc();
    {
        DocumentChange change(doc);
        doc.Buffer.ResizeStretched(w / 2, h / 2);
    }
    d->ImageResized(-1, -1);
    QApplication::processEvents();
    for (auto _ : state) {
        const bool resized = doc.ExchangeUndo();
        RefreshCanvas(doc, doc.Zoom);
        if (resized) d->ImageResized(-1, -1);
        QApplication::processEvents();
    }
}

// Named by image size, e.g. BM_BrushStroke/8000x6000.
const bool registered = [] {
    for (auto [w, h] : {std::pair{640, 480}, std::pair{8000, 6000}}) {
        const std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_BrushStroke" + size).c_str(), BM_BrushStroke, w, h)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BrushStrokeZoom1000" + size).c_str(), BM_BrushStrokeZoom1000, w, h)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_UndoSnapshot" + size).c_str(), BM_UndoSnapshot, w, h);
    }
    benchmark::RegisterBenchmark("BM_UndoWholePicture/10000x10000", BM_UndoWholePicture, 10000, 10000)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
