// The twirl: the render of twirlfx on 1024x768 and 4000x3000 pictures, the
// whole twirlfx program (start, read, render, write), and GraphicsMagick's
// `gm convert in.bmp -swirl 180 out.bmp` on the same files in the same run,
// with `gm convert in.bmp out.bmp` for the part that is file work.
// BM_PluginWait: the processor time the main window spends while a plug-in
// sleeps for 3 seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <time.h>

#include "app/Startup.h"
#include "app/frmMain.h"
#include "bench/Photo.h"
#include "model/AppState.h"
#include "platform/Picture.h"
#include "platform/ProgramFolder.h"
#include "plugins/twirl/Twirl.h"

using namespace vopa;

namespace {

// Passed to RenderTwirl and, as "ok:100" in TWIRLFX_PRESS, to the twirlfx program, so the render
// and the whole program twirl by the same amount.
constexpr double kAmount = 100;  // the slider's end

// One input per size in the system temp folder, kept between runs; e.g. 1024 x 768 gives
// vopa-bench-twirl-1024x768.bmp.
QString Input(int w, int h) { return QDir::tempPath() + QStringLiteral("/vopa-bench-twirl-%1x%2.bmp").arg(w).arg(h); }

bool Prepare(int w, int h)
{
    // An existing file is reused unchecked; false only when the file is missing and SavePicture
    // fails.
    return QFile::exists(Input(w, h)) || SavePicture(Photo(w, h), Input(w, h));
}

// Processes events now and then, as the twirlfx window does while it renders.
class Rings : public twirl::RingListener {
public:
    Rings() { clock_.start(); }
    // Called once per ring, but events are processed only once at least 15 ms have passed since
    // the last time, so the render pays for event handling at that pace rather than on every ring.
    void RingDone(double) override
    {
        if (clock_.elapsed() >= 15) {
            QApplication::processEvents();
            clock_.restart();
        }
    }

private:
    QElapsedTimer clock_;
};

void BM_TwirlRender(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    Surface source, dest;
    source.SetScaleSize(w, h);
    QRect all = source.Bounds();
    // The source is filled once, outside the timed loop; dest and the mask are remade in every
    // iteration and so are timed.
    source.BeginWrite(all) = Photo(w, h);
    for (auto _ : state) {
        // What OK does before writing the file: Dest as a copy, a clear
        // mask, the rings.
        twirl::PaintedMask painted;
        if (!dest.SetScaleSize(w, h) || !painted.Allocate(w, h)) return state.SkipWithError("no memory");
        BitBlt(dest, 0, 0, w, h, source, 0, 0);
        Rings rings;
        twirl::RenderTwirl(source, dest, kAmount, painted, &rings);
        benchmark::DoNotOptimize(dest.Image().constBits());
    }
    // Pixels rendered per second, in millions: e.g. 4000 x 3000 at 5 iterations a second reports
    // 60.
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// One run of a program per iteration, in wall time.
void RunProgram(benchmark::State& state, const QString& program, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        // Waits without a time limit (-1); a failed start, a crash or a nonzero exit code ends the
        // benchmark with an error naming the program.
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return state.SkipWithError(("failed: " + program).toUtf8().constData());
    }
}

void BM_TwirlfxProgram(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!Prepare(w, h)) return state.SkipWithError("cannot write the input");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("filter.bmp"));
    // The copy is made once, outside the loop, and is the file every run is given.
    QFile::copy(Input(w, h), file);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TWIRLFX_PRESS"), QStringLiteral("ok:%1").arg(kAmount));
    RunProgram(state, QStringLiteral(VOPA_BUILD_DIR "/filters/twirlfx"), {file}, env);
}

void BM_GmSwirl(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!Prepare(w, h)) return state.SkipWithError("cannot write the input");
    QTemporaryDir dir;
    // The BMP3: prefix makes gm write a version 3 BMP; the output goes into dir, removed when the
    // function returns.
    RunProgram(state, QStringLiteral("gm"),
               {QStringLiteral("convert"), Input(w, h), QStringLiteral("-swirl"), QStringLiteral("180"),
                QStringLiteral("BMP3:") + dir.filePath(QStringLiteral("out.bmp"))});
}

void BM_GmCopy(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    if (!Prepare(w, h)) return state.SkipWithError("cannot write the input");
    QTemporaryDir dir;
    // The same read and write without the swirl, so BM_GmSwirl less this is the swirl's own time.
    RunProgram(state, QStringLiteral("gm"),
               {QStringLiteral("convert"), Input(w, h), QStringLiteral("BMP3:") + dir.filePath(QStringLiteral("out.bmp"))});
}

double ProcessSeconds()
{
    timespec t{};
    // CPU time of this whole process, all threads; the sleeping child's time is not counted.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_PluginWait(benchmark::State& state)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("filters"));
    QDir(folder.path()).mkpath(QStringLiteral("Temp"));
    const QString script = folder.filePath(QStringLiteral("filters/sleeper"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the plug-in");
    f.write("#!/bin/sh\nsleep 3\n");
    f.close();
    // The owner must be able to execute the script for it to run as a plug-in.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetProgramFolderForTesting(folder.path());
    ResetApp();
    double cpu = 0, wall = 0;
    {
        frmMain main;
        main.FadeDelayMs = 0;
        StartUp(main);
        main.AddDocument(QStringLiteral("bench"), 1024, 768, 0xFFFFFF);
        QApplication::processEvents();
        for (auto _ : state) {
            QElapsedTimer clock;
            const double c0 = ProcessSeconds();
            clock.start();
            main.Plugins->RunPlugin(QStringLiteral("sleeper"));
            wall += clock.nsecsElapsed() / 1e9;
            cpu += ProcessSeconds() - c0;
        }
        // Documents are marked clean before close, and main is destroyed at the end of this block,
        // before the program folder and app state are reset.
        for (frmPaint* d : main.Documents()) d->SetDirtyFalse();
        main.close();
    }
    SetProgramFolderForTesting(QString());
    ResetApp();
    state.counters["host_cpu_ms"] = cpu * 1000 / double(state.iterations());
    // Share of one core used while waiting: e.g. 30 ms of CPU over 3 s of wall time gives 1 %;
    // zero wall time gives 0.
    state.counters["host_core_%"] = wall > 0 ? 100 * cpu / wall : 0;
}

}  // namespace

BENCHMARK(BM_TwirlRender)->Args({1024, 768})->Args({4000, 3000})->Name("BM_TwirlRender")->Unit(benchmark::kMillisecond);
// Real time, since most of the work is in a child process that this process's CPU timer does not
// count.
BENCHMARK(BM_TwirlfxProgram)->Args({1024, 768})->Args({4000, 3000})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmSwirl)->Args({1024, 768})->Args({4000, 3000})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GmCopy)->Args({1024, 768})->Args({4000, 3000})->UseRealTime()->Unit(benchmark::kMillisecond);
// One iteration, since each run sleeps for 3 seconds.
BENCHMARK(BM_PluginWait)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
