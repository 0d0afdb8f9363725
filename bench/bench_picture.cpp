// Picture file speed: BMP load and save of a 4000x3000 picture, JPEG load of
// the same size and GIF load of 1000x1000; the open of a 10000x10000 BMP,
// baseline JPEG and 8-bit PNG with the memory it adds at its peak (the
// picture handed to a document, as Open does), and the refusal of a 2 GB
// file that is no picture; the save of Photo(4000, 3000) as BMP, PNG, JPEG
// and GIF. Inputs are made once, in /tmp, by our own BMP
// writer and ImageMagick's /usr/bin/convert.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "bench/Photo.h"
#include "model/Document.h"
#include "platform/Picture.h"
#include "tests/support/PeakMemory.h"

namespace {

QString Input(const QString& name)
{
    return QDir::tempPath() + QStringLiteral("/vopa-bench-") + name;
}

// Writes the BMP with our writer and the other formats from it with convert.
bool Prepare(const QString& name, int w, int h, const QStringList& convertOptions = {})
{
    const QString out = Input(name);
    if (QFile::exists(out)) return true;
    const QString bmp = Input(QStringLiteral("%1x%2.bmp").arg(w).arg(h));
    if (!QFile::exists(bmp) && !vopa::SavePicture(Photo(w, h), bmp)) return false;
    if (out == bmp) return true;
    return QProcess::execute(QStringLiteral("/usr/bin/convert"), QStringList{bmp} + convertOptions + QStringList{out}) == 0;
}

// Opens the file as Open does (read, then handed to a document) and reports
// the most memory an open added, as a multiple of the picture's pixels.
void Load(benchmark::State& state, const QString& file, int w, int h)
{
    QFile f(file);
    const qint64 bytes = f.size();
    qint64 peak = 0;
    for (auto _ : state) {
        vopa::test::PeakMemory cost;
        vopa::PictureResult r = vopa::LoadPicture(file);
        if (!r.ok()) {
            state.SkipWithError(r.error.toUtf8().constData());
            return;
        }
        auto doc = std::make_unique<vopa::Document>();
        if (!doc->SetPicture(std::move(r.image))) return state.SkipWithError("the document cannot take the picture");
        benchmark::DoNotOptimize(doc->Buffer.Image().constBits());
        peak = std::max(peak, cost.AddedBytes());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["peak_x_picture"] = double(peak) / (4.0 * w * h);
}

void BM_Load(benchmark::State& state, const char* format, int w, int h, const QStringList& convertOptions)
{
    const QString name = QStringLiteral("%1x%2.%3").arg(w).arg(h).arg(format);
    if (!Prepare(name, w, h, convertOptions)) return state.SkipWithError("cannot make the input (needs /usr/bin/convert)");
    Load(state, Input(name), w, h);
}

// BM_LoadBMP, BM_LoadJPEG (baseline) and BM_LoadPNG (8-bit RGB, not
// interlaced) at the sizes given.
const bool kLoadRegistered = [] {
    struct Format {
        const char* benchmark;
        const char* extension;
        QStringList convertOptions;
        std::vector<QSize> sizes;
    };
    const Format formats[] = {
        {"BM_LoadBMP", "bmp", {}, {{4000, 3000}, {10000, 10000}}},
        {"BM_LoadJPEG", "jpg", {"-quality", "90"}, {{4000, 3000}, {10000, 10000}}},
        {"BM_LoadPNG", "png", {"-depth", "8", "-define", "png:color-type=2"}, {{10000, 10000}}},
    };
    for (const Format& f : formats)
        for (QSize size : f.sizes)
            benchmark::RegisterBenchmark(
                QStringLiteral("%1/%2x%3").arg(f.benchmark).arg(size.width()).arg(size.height()).toStdString().c_str(),
                [f, size](benchmark::State& state) {
                    BM_Load(state, f.extension, size.width(), size.height(), f.convertOptions);
                })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

// Saves Photo(4000, 3000) under the name, in the format the name says; the
// counter "bytes" is the file's size, for the comparison with ImageMagick's
// (bench/compare_save.sh).
void Save(benchmark::State& state, const QString& name)
{
    const QImage img = Photo(4000, 3000);
    const QString out = Input(name);
    for (auto _ : state) {
        QString error;
        if (!vopa::SavePicture(img, out, &error)) return state.SkipWithError(error.toUtf8().constData());
    }
    const qint64 bytes = QFile(out).size();
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = double(bytes);
    QFile::remove(out);
}

void BM_SaveBMP(benchmark::State& state) { Save(state, QStringLiteral("save-out.bmp")); }
void BM_SavePNG(benchmark::State& state) { Save(state, QStringLiteral("save-out.png")); }
void BM_SaveJPEG(benchmark::State& state) { Save(state, QStringLiteral("save-out.jpg")); }
// Photo's colours are far more than 256: the picture is reduced.
void BM_SaveGIF(benchmark::State& state) { Save(state, QStringLiteral("save-out.gif")); }

void BM_LoadGIF(benchmark::State& state)
{
    if (!Prepare("1000x1000.gif", 1000, 1000, {"-colors", "256"}))
        return state.SkipWithError("cannot make the GIF input (needs /usr/bin/convert)");
    Load(state, Input("1000x1000.gif"), 1000, 1000);
}

// A file of 2 GB that is no picture (sparse: it takes no disk).
void BM_OpenNonPicture(benchmark::State& state)
{
    const QString file = Input("nonpicture-2GB");
    QFile f(file);
    if (f.size() != qint64(2) << 30) {
        if (!f.open(QIODevice::WriteOnly) || f.write("RIFF....AVI LIST") < 0 || !f.resize(qint64(2) << 30))
            return state.SkipWithError("cannot write the input");
        f.close();
    }
    qint64 peak = 0;
    for (auto _ : state) {
        vopa::test::PeakMemory cost;
        const vopa::PictureResult r = vopa::LoadPicture(file);
        if (r.ok() || r.problem != vopa::PictureProblem::UnknownFormat) return state.SkipWithError("not refused");
        peak = std::max(peak, cost.AddedBytes());
    }
    state.counters["peak_MB"] = double(peak) / (1 << 20);
}

BENCHMARK(BM_SaveBMP)->Name("BM_SaveBMP/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePNG)->Name("BM_SavePNG/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJPEG)->Name("BM_SaveJPEG/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGIF)->Name("BM_SaveGIF/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNonPicture)->Name("BM_OpenNonPicture/2GB")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGIF)->Name("BM_LoadGIF/1000x1000")->Unit(benchmark::kMillisecond);

}  // namespace
