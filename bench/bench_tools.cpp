// The painting tools on large images, each with the undo saving its writes
// cause, beside references measured in the same run:
//   BM_FloodFill against GraphicsMagick's flood fill of the same picture
//   (BM_GmFloodFill: the processor time of `gm convert` with the fill less
//   the same command without it);
//   BM_Gradient against one memcpy of the image (BM_MemcpyImage), and the
//   slanted lines of a diagonal gradient (BM_GradientDiagonal);
//   BM_SprayDab100 and BM_BlurDab100 at two image sizes, whose times should
//   not depend on the image's size.
#include "bench/BenchDocument.h"
#include "platform/Picture.h"
#include "tools/Engine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/resource.h>
#include <vector>

using namespace vopa;
using namespace vopa::bench;

namespace {

constexpr int kW = 4000, kH = 3000;
constexpr Colour kRed = 0x0000FF, kWhite = 0xFFFFFF;

// A white picture with a 1-pixel staircase line from (2000, 0) to
// (3333, 2999): 4-connected, so no fill leaks through it whatever
// neighbourhood it uses. The area left of it, about 8 million pixels, is
// the seed region of (10, 10).
void DrawFloodPicture(Surface& s)
{
    s.SetScaleSize(kW, kH);
    s.SetBackColor(kWhite);
    int last = 2000;
    for (int y = 0; y < kH; ++y) {
        const int x = 2000 + y * 1333 / (kH - 1);
        for (int i = last; i <= x; ++i) s.SetPixelV(i, y, 0x000000);
        last = x;
    }
    s.TakeDirty();
}

// A press on the image: a change begins (the release ends it).
void Press(Document& doc, int x, int y)
{
    doc.BeginChange();
    doc.Buffer.CurrentX = float(x);
    doc.Buffer.CurrentY = float(y);
}

void BM_FloodFill(benchmark::State& state)
{
    ResetApp();
    Document doc;
    DrawFloodPicture(doc.Buffer);
    App().tools.CurrentTool = ToolBucket;
    bool red = true;
    for (auto _ : state) {
        // Alternately red into white and white into red: the same region.
        App().colours.Set(0, red ? kRed : kWhite);
        Press(doc, 10, 10);
        ApplyTool(doc, 10, 10, 100, -1);
        doc.EndChange();
        red = !red;
    }
    state.counters["saved_tiles"] = doc.UndoOf(doc.Buffer).SavedTiles();
    App().colours.Set(0, 0x00FF00);
    ApplyTool(doc, 10, 10, 100, -1);
    int filled = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) filled += doc.Buffer.Point(x, y) == 0x00FF00;
    state.counters["region_pixels"] = filled;
    ResetApp();
}

// Processor time (user + system) of the finished child processes so far.
double ChildSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

double RunGm(const QStringList& args)
{
    const double before = ChildSeconds();
    if (QProcess::execute(QStringLiteral("gm"), args) != 0) return -1;
    return ChildSeconds() - before;
}

void BM_GmFloodFill(benchmark::State& state)
{
    const QString in = QDir::tempPath() + QStringLiteral("/vopa-bench-flood.bmp");
    if (!QFile::exists(in)) {
        Surface s;
        DrawFloodPicture(s);
        if (!SavePicture(s.Image(), in)) return state.SkipWithError("cannot write the input");
    }
    const QStringList plain{QStringLiteral("convert"), in, QStringLiteral("null:")};
    const QStringList fill{QStringLiteral("convert"), in, QStringLiteral("-fill"), QStringLiteral("red"),
                           QStringLiteral("-draw"), QStringLiteral("color 10,10 floodfill"), QStringLiteral("null:")};
    for (auto _ : state) {
        const double withFill = RunGm(fill), without = RunGm(plain);
        if (withFill < 0 || without < 0) return state.SkipWithError("gm failed (install graphicsmagick)");
        state.SetIterationTime(std::max(withFill - without, 0.0));
    }
}

// A gradient dragged from one point to another across the image.
void Gradient(benchmark::State& state, QPoint from, QPoint to)
{
    ResetApp();
    Document doc;
    doc.NewImage(kW, kH, kWhite);
    doc.Buffer.TakeDirty();
    App().tools.CurrentTool = ToolGradient;
    App().colours.Set(1, kRed);
    for (auto _ : state) {
        Press(doc, from.x(), from.y());
        ApplyTool(doc, from.x(), from.y(), 100, -1);
        ApplyTool(doc, to.x(), to.y(), 100, -1);
        ApplyTool(doc, to.x(), to.y(), 100, 0);
        doc.EndChange();
    }
    state.counters["saved_tiles"] = doc.UndoOf(doc.Buffer).SavedTiles();
    ResetApp();
}

// Left to right: vertical lines, each crossing the whole image.
void BM_Gradient(benchmark::State& state) { Gradient(state, {0, kH / 2}, {kW - 1, kH / 2}); }
// Corner to corner: slanted lines.
void BM_GradientDiagonal(benchmark::State& state) { Gradient(state, {0, 0}, {kW - 1, kH - 1}); }

void BM_MemcpyImage(benchmark::State& state, int w, int h)
{
    const size_t bytes = size_t(w) * h * 4;
    std::vector<char> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

// One dab of size 100 through the view: the press (undo snapshot, dab, view
// refresh and repaint) and the release, at a new place each time.
void Dab(benchmark::State& state, int tool, int sizeSlot, int w, int h)
{
    auto d = OpenDocument(w, h);
    App().tools.CurrentTool = std::int16_t(tool);
    App().tools.ToolOptions[sizeSlot].Value = 100;
    App().tools.ToolOptions[SprayIntensity].Value = 100;
    int i = 0;
    for (auto _ : state) {
        const QPoint p(150 + (i * 37) % 340, 150 + (i * 53) % 180);  // inside the smaller image
        ++i;
        Send(*d, QEvent::MouseButtonPress, p, Qt::LeftButton);
        Send(*d, QEvent::MouseButtonRelease, p, Qt::LeftButton);
        QApplication::processEvents();
    }
}

const bool registered = [] {
    const std::string size = "/" + std::to_string(kW) + "x" + std::to_string(kH);
    benchmark::RegisterBenchmark(("BM_FloodFill" + size).c_str(), BM_FloodFill)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_GmFloodFill" + size).c_str(), BM_GmFloodFill)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Gradient" + size).c_str(), BM_Gradient)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_GradientDiagonal" + size).c_str(), BM_GradientDiagonal)
        ->Unit(benchmark::kMillisecond);
    for (auto [w, h] : {std::pair{kW, kH}, std::pair{10000, 10000}}) {
        const std::string s = "/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_MemcpyImage" + s).c_str(), BM_MemcpyImage, w, h)->Unit(benchmark::kMillisecond);
    }
    for (auto [w, h] : {std::pair{640, 480}, std::pair{8000, 6000}}) {
        const std::string s = "/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_SprayDab100" + s).c_str(), Dab, ToolSprayer, SpraySize, w, h)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BlurDab100" + s).c_str(), Dab, ToolBlur, BlurSize, w, h)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
