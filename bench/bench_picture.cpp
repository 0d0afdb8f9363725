// Picture file speed: BMP load and save of a 4000x3000 picture, its save as
// PNG, JPEG and GIF (bench/compare_save.sh sets these beside ImageMagick),
// JPEG load of the same size and GIF load of 1000x1000. Inputs are made once, in /tmp,
// by our own BMP writer and ImageMagick's /usr/bin/convert.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "bench/Photo.h"
#include "platform/Picture.h"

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

void Load(benchmark::State& state, const QString& file, int w, int h)
{
    QFile f(file);
    const qint64 bytes = f.size();
    for (auto _ : state) {
        vopa::PictureResult r = vopa::LoadPicture(file);
        if (!r.ok()) {
            state.SkipWithError(r.error.toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(r.image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_LoadBMP(benchmark::State& state)
{
    if (!Prepare("4000x3000.bmp", 4000, 3000)) return state.SkipWithError("cannot write the input");
    Load(state, Input("4000x3000.bmp"), 4000, 3000);
}

// Saves Photo(4000, 3000) under the name, in the format the name says; the
// counter "bytes" is the file's size, for the comparison with ImageMagick's.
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

void BM_LoadJPEG(benchmark::State& state)
{
    if (!Prepare("4000x3000.jpg", 4000, 3000, {"-quality", "90"}))
        return state.SkipWithError("cannot make the JPEG input (needs /usr/bin/convert)");
    Load(state, Input("4000x3000.jpg"), 4000, 3000);
}

void BM_LoadGIF(benchmark::State& state)
{
    if (!Prepare("1000x1000.gif", 1000, 1000, {"-colors", "256"}))
        return state.SkipWithError("cannot make the GIF input (needs /usr/bin/convert)");
    Load(state, Input("1000x1000.gif"), 1000, 1000);
}

BENCHMARK(BM_LoadBMP)->Name("BM_LoadBMP/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBMP)->Name("BM_SaveBMP/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePNG)->Name("BM_SavePNG/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJPEG)->Name("BM_SaveJPEG/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGIF)->Name("BM_SaveGIF/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJPEG)->Name("BM_LoadJPEG/4000x3000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGIF)->Name("BM_LoadGIF/1000x1000")->Unit(benchmark::kMillisecond);

}  // namespace
