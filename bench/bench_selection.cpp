// The floating selection on small and large images: moving a selection and
// painting inside a Select All. Both must cost what the selection and the
// stroke touch, not the size of the image.
#include "bench/BenchDocument.h"
#include "tools/SelectionTools.h"

using namespace vopa;
using namespace vopa::bench;

namespace {

// A 400 x 300 selection dragged 100 pixels at zoom 100, press to release,
// each step followed by the repaint of the view; back and forth.
void BM_SelectionMove(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    App().tools.CurrentTool = ToolSelection;
    Send(*d, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    Send(*d, QEvent::MouseMove, {450, 350}, Qt::NoButton);
    Send(*d, QEvent::MouseButtonRelease, {450, 350}, Qt::LeftButton);
    if (d->BufferSelected().ScaleWidth() != 400 || d->BufferSelected().ScaleHeight() != 300) {
        state.SkipWithError("no 400 x 300 selection");
        return;
    }
    App().tools.CurrentTool = ToolPointer;
    QApplication::processEvents();
    int dir = 1;
    for (auto _ : state) {
        const int from = dir > 0 ? 200 : 300;
        Send(*d, QEvent::MouseButtonPress, {from, 200}, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 1; i <= 100; ++i) {
            Send(*d, QEvent::MouseMove, {from + dir * i, 200}, Qt::NoButton);
            QApplication::processEvents();
        }
        Send(*d, QEvent::MouseButtonRelease, {from + dir * 100, 200}, Qt::LeftButton);
        QApplication::processEvents();
        dir = -dir;
    }
}

// BM_BrushStroke's stroke inside a Select All of the whole image.
void BM_BrushStrokeInSelectAll(benchmark::State& state, int w, int h)
{
    auto d = OpenDocument(w, h);
    if (!SelectAll(d->Doc(), App().colours.BackgroundColour())) {
        state.SkipWithError("no memory for the selection");
        return;
    }
    d->SyncOverlays();
    QApplication::processEvents();
    Stroke(*d, 0, state);
}

const bool registered = [] {
    for (auto [w, h] : {std::pair{640, 480}, std::pair{8000, 6000}}) {
        const std::string size = "/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_SelectionMove" + size).c_str(), BM_SelectionMove, w, h)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BrushStrokeInSelectAll" + size).c_str(), BM_BrushStrokeInSelectAll, w, h)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
