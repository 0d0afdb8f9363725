// Painting cost on small and large images: a brush stroke with its view
// refreshes, and the undo snapshot a left press takes. Both must follow what
// changed and what is visible, not the size of the image.
#include "bench/DocumentDriver.h"

#include <benchmark/benchmark.h>

using namespace vopa;

namespace {

// One drag of 100 view pixels with a brush of width 10, press to release,
// each step followed by the repaint of the view.
void Stroke(frmPaint& d, int zoomClicks, benchmark::State& state)
{
    App().tools.CurrentTool = ToolZoom;
    for (int i = 0; i < zoomClicks; ++i) {
        Send(d, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
        Send(d, QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton);
    }
    d.HScroll->setValue(0);
    d.VScroll->setValue(0);
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 10;
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        const int y = 100 + (row++ % 300);  // inside the smallest image
        Send(d, QEvent::MouseButtonPress, {100, y}, Qt::LeftButton);
        QApplication::processEvents();
        for (int x = 101; x <= 200; ++x) {
            Send(d, QEvent::MouseMove, {x, y}, Qt::NoButton);
            QApplication::processEvents();
        }
        Send(d, QEvent::MouseButtonRelease, {200, y}, Qt::LeftButton);
        QApplication::processEvents();
    }
}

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

// The work a left press adds: the undo snapshot of the image.
void BM_UndoSnapshot(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    Surface& b = d->Buffer();
    b.DrawWidth = 10;
    int i = 0;
    for (auto _ : state) {
        d->Undo().Snapshot(b);
        state.PauseTiming();
        b.Line(10, 10 + (i % 400), 110, 10 + (i % 400));  // the stroke after it, not timed
        ++i;
        state.ResumeTiming();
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
    return true;
}();

}  // namespace
