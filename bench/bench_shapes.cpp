// The largest shapes on a 10000x10000 picture, each beside the bucket
// filling the same one-colour picture (BM_FloodFillWhole), and the gradient
// across it straight, at 45 degrees and at an angle a hand draws
// (BM_Gradient, BM_GradientDiagonal, BM_GradientSlant); the
// rubber band of the ellipse beside the rectangle's (BM_EllipseBand,
// BM_RectangleBand: one move of the pointer with a 2500x1350 band on a
// 2560x1400 view, and its repaint).
#include "bench/BenchDocument.h"
#include "tools/Engine.h"

#include <benchmark/benchmark.h>

using namespace vopa;
using namespace vopa::bench;

namespace {

constexpr int kSide = 10000;
constexpr Colour kRed = 0x0000FF, kWhite = 0xFFFFFF;

// A press, a drag to (x2, y2) and the release there, as the view sends them
// at 100 %: one change.
void Drag(Document& doc, int x1, int y1, int x2, int y2)
{
    doc.BeginChange();
    doc.Buffer.CurrentX = float(x1);
    doc.Buffer.CurrentY = float(y1);
    ApplyTool(doc, x1, y1, 100, -1);
    ApplyTool(doc, x2, y2, 100, -1);
    ApplyTool(doc, x2, y2, 100, 0);
    doc.EndChange();
}

// The tool used across the whole picture, in red and white by turns.
template <class Use>
void WholePicture(benchmark::State& state, std::int16_t tool, Use&& use)
{
    ResetApp();
    Document doc;
    doc.NewImage(kSide, kSide, kWhite);
    doc.Buffer.TakeDirty();
    App().tools.CurrentTool = tool;
    bool red = true;
    for (auto _ : state) {
        App().colours.Set(0, red ? kRed : kWhite);
        use(doc);
        red = !red;
    }
    state.counters["saved_tiles"] = doc.UndoOf(doc.Buffer).SavedTiles();
    ResetApp();
}

void BM_FloodFillWhole(benchmark::State& state)
{
    WholePicture(state, ToolBucket, [](Document& doc) {
        doc.BeginChange();
        doc.Buffer.CurrentX = doc.Buffer.CurrentY = 10;
        ApplyTool(doc, 10, 10, 100, -1);
        doc.EndChange();
    });
}

void Ellipse(benchmark::State& state, std::int16_t shapeType)
{
    WholePicture(state, ToolCircle, [shapeType](Document& doc) {
        App().tools.ShapeType = shapeType;
        App().tools.ToolOptions[CircleBorder].Value = 1;
        Drag(doc, 0, 0, kSide, kSide);
    });
}
void BM_EllipseFilled(benchmark::State& state) { Ellipse(state, 2); }
void BM_EllipseOutline(benchmark::State& state) { Ellipse(state, 0); }

// The tool colour (red and white by turns) to blue.
void BM_Gradient(benchmark::State& state)
{
    WholePicture(state, ToolGradient, [](Document& doc) {
        App().colours.Set(1, 0xFF0000);
        Drag(doc, 0, kSide / 2, kSide - 1, kSide / 2);
    });
}
void BM_GradientDiagonal(benchmark::State& state)
{
    WholePicture(state, ToolGradient, [](Document& doc) {
        App().colours.Set(1, 0xFF0000);
        Drag(doc, 0, 0, kSide - 1, kSide - 1);
    });
}

void BM_GradientSlant(benchmark::State& state)
{
    WholePicture(state, ToolGradient, [](Document& doc) {
        App().colours.Set(1, 0xFF0000);
        Drag(doc, 80, 80, 7700, 8000);
    });
}

// A drag whose band grows and shrinks by a pixel at each move, each move
// followed by the repaint of the view.
void Band(benchmark::State& state, std::int16_t tool)
{
    auto d = OpenDocument(2560, 1400, QSize(2560, 1400));
    App().tools.CurrentTool = tool;
    App().tools.ShapeType = 0;
    Send(*d, QEvent::MouseButtonPress, {30, 25}, Qt::LeftButton);
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const int k = i++ % 2;
        Send(*d, QEvent::MouseMove, {2530 - k, 1375 - k}, Qt::NoButton);
        QApplication::processEvents();
    }
    Send(*d, QEvent::MouseButtonRelease, {2530, 1375}, Qt::LeftButton);
    QApplication::processEvents();
}
void BM_EllipseBand(benchmark::State& state) { Band(state, ToolCircle); }
void BM_RectangleBand(benchmark::State& state) { Band(state, ToolRectangle); }

const bool registered = [] {
    const std::string size = "/" + std::to_string(kSide) + "x" + std::to_string(kSide);
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } whole[] = {{"BM_FloodFillWhole", BM_FloodFillWhole}, {"BM_EllipseFilled", BM_EllipseFilled},
                 {"BM_EllipseOutline", BM_EllipseOutline}, {"BM_Gradient", BM_Gradient},
                 {"BM_GradientDiagonal", BM_GradientDiagonal}, {"BM_GradientSlant", BM_GradientSlant}};
    for (const auto& b : whole) benchmark::RegisterBenchmark((b.name + size).c_str(), b.run)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EllipseBand", BM_EllipseBand)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RectangleBand", BM_RectangleBand)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
