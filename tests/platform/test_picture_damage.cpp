// Damaged copies of every kind of file: cut at many points and with random
// bytes changed (fixed seed). Each copy must be refused with a reason or
// load the same pixels every time; the sanitizer build runs these too.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "platform/Picture.h"
#include "platform/picture/BmpBuilder.h"
#include "platform/picture/Magick.h"
#include "platform/picture/PictureInternal.h"

namespace vopa::testing {
namespace {

// A named file image; the name is copied into every failure message about a damaged copy of it.
struct Sample {
    QString name;
    QByteArray bytes;
};

// Fills w*h palette indexes in [0, colours): most indexes add i to i/5, and each seventh adds
// nothing, so runs break irregularly; for example, with colours 2, i=8 gives (1 + 8) % 2 = 1, and
// i=7 gives 1 % 2 = 1.
std::vector<std::uint8_t> Pattern(int w, int h, int colours)
{
    std::vector<std::uint8_t> v(std::size_t(w) * h);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::uint8_t((i / 5 + (i % 7 == 0 ? 0 : i)) % colours);
    return v;
}

// Copies each byte into a 32-bit word, because PackRows takes words.
std::vector<std::uint32_t> Widen(const std::vector<std::uint8_t>& v)
{
    return {v.begin(), v.end()};
}

// Needs n of at least 2, since it divides by n-1; for n=2 the entries are (0,0,255) and
// (255,97,0).
std::vector<QRgb> Greys(int n)
{
    std::vector<QRgb> p;
    for (int i = 0; i < n; ++i) p.push_back(qRgb(i * 255 / (n - 1), i * 97 & 255, 255 - i * 255 / (n - 1)));
    return p;
}

// One BmpFile is reused, so each sample keeps the earlier fields it does not set; the reset before
// the RLE samples drops the masks, the V5 header and top-down order.
std::vector<Sample> BmpSamples()
{
    const int w = 19, h = 11;
    std::vector<Sample> out;
    auto add = [&](const char* name, BmpFile f) { out.push_back({name, BuildBmp(f)}); };
    BmpFile f;
    f.width = w;
    f.height = h;
    f.bpp = 24;
    std::vector<std::uint32_t> words;
    // Spreads one byte over three channels; v=2 gives 0x02060E.
    for (std::uint8_t v : Pattern(w, h, 256)) words.push_back(v * 0x010307u);
    f.pixels = PackRows(words, w, h, 24, false);
    add("bmp-24", f);
    f.bpp = 16;
    f.compression = 3;
    f.masks = {0xF800, 0x07E0, 0x001F, 0};
    f.header = BmpHeader::V5;
    f.pixels = PackRows(words, w, h, 16, true);
    f.topDown = true;
    add("bmp-v5-565-topdown", f);
    f = BmpFile{};
    f.width = w;
    f.height = h;
    f.bpp = 8;
    f.compression = 1;
    f.palette = Greys(40);
    f.pixels = EncodeRle(Pattern(w, h, 40), w, h, false, false);
    add("bmp-rle8", f);
    f.bpp = 4;
    f.compression = 2;
    f.palette = Greys(16);
    f.pixels = EncodeRle(Pattern(w, h, 16), w, h, true, false);
    add("bmp-rle4", f);
    f.header = BmpHeader::Os2v1;
    f.bpp = 1;
    f.compression = 0;
    f.palette = Greys(2);
    f.pixels = PackRows(Widen(Pattern(w, h, 2)), w, h, 1, false);
    add("bmp-os2-1", f);
    return out;
}

// A fixed plasma seed gives the same bytes on every run; a failed conversion is recorded and the
// remaining specs still run.
std::vector<Sample> MagickSamples(const QString& dir, const QString& size)
{
    struct Spec {
        const char* name;
        QStringList options;
    };
    const Spec specs[] = {
        {"plain.gif", {"-colors", "30"}},
        {"interlaced.gif", {"-colors", "30", "-interlace", "GIF"}},
        {"baseline.jpg", {"-quality", "70"}},
        {"progressive.jpg", {"-quality", "70", "-interlace", "Plane"}},
        {"cmyk.jpg", {"-colorspace", "CMYK"}},
        {"rgba.png", {"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel", "-define", "png:color-type=6"}},
        {"interlaced16.png", {"-alpha", "set", "-channel", "A", "-fx", "j/h", "+channel", "-depth", "16",
                              "-interlace", "PNG", "-define", "png:color-type=6"}},
        {"palette.png", {"-colors", "20", "-define", "png:color-type=3"}},
    };
    std::vector<Sample> out;
    for (const Spec& s : specs) {
        const QString file = dir + "/" + s.name;
        if (RunConvert(QStringList{"-size", size, "-seed", "5", "plasma:"} + s.options + QStringList{file}))
            out.push_back({s.name, ReadAll(file)});
        else
            ADD_FAILURE() << "could not make " << s.name;
    }
    return out;
}

// Loads twice with the heap scribbled on in between: a decoder that leaves
// pixels unset would show the scribbles in one of the two loads.
void ExpectRefusedOrDeterministic(const QByteArray& bytes, const std::string& what)
{
    const PictureResult a = LoadPictureFromMemory(bytes);
    {
        // Sized like the decoded picture, so the block freed at the end of this scope matches what
        // the second load asks for.
        QImage scribble(a.ok() ? a.image.size() : QSize(32, 32), QImage::Format_RGB32);
        scribble.fill(0xA5C3E1u);
    }
    const PictureResult b = LoadPictureFromMemory(bytes);
    // The two loads must agree on success before anything else is compared; on failure this
    // returns from the helper only.
    ASSERT_EQ(a.ok(), b.ok()) << what;
    if (!a.ok()) {
        EXPECT_FALSE(a.error.isEmpty()) << what;
        return;
    }
    // A success must be RGB32 and must carry no error text.
    EXPECT_EQ(a.image.format(), QImage::Format_RGB32) << what;
    EXPECT_TRUE(a.error.isEmpty()) << what;
    EXPECT_EQ(a.warning, b.warning) << what;
    EXPECT_TRUE(a.image == b.image) << what << ": pixels differ between two loads";
}

class PictureDamage : public ::testing::Test {
protected:
    // Damaged headers may claim any size; keep what one copy may allocate small.
    void SetUp() override { picture::SetMemoryBudgetForTesting(std::int64_t(16) << 20); }
    // Setting the budget back to 0 keeps this limit out of other tests.
    void TearDown() override { picture::SetMemoryBudgetForTesting(0); }

    static void Damage(const Sample& s, unsigned seed)
    {
        const QByteArray& good = s.bytes;
        // The undamaged file must load, or the results for its damaged copies would mean nothing.
        ASSERT_TRUE(LoadPictureFromMemory(good).ok()) << s.name.toStdString();
        // Cut short: every header byte boundary and spread through the data.
        std::vector<qsizetype> cuts;
        // Every length from 1 to 79 bytes, or up to size-1 when the file is shorter than 80 bytes.
        for (qsizetype n = 1; n < std::min<qsizetype>(good.size(), 80); ++n) cuts.push_back(n);
        // Sixteenths of the file; for a 1600-byte file these are 100, 200 up to 1500. Lengths
        // already cut above may repeat.
        for (int k = 1; k < 16; ++k) cuts.push_back(good.size() * k / 16);
        // Only the last byte is missing.
        cuts.push_back(good.size() - 1);
        for (qsizetype n : cuts)
            ExpectRefusedOrDeterministic(good.left(n), s.name.toStdString() + " cut at " + std::to_string(n));

        // Bytes changed: mostly in the headers, some anywhere.
        std::mt19937 rng(seed);
        for (int i = 0; i < 300; ++i) {
            QByteArray bad = good;
            // The first 220 trials change bytes only within the first 160 bytes, or the whole file
            // if it is shorter; the last 80 trials may change any byte.
            const qsizetype span = i < 220 ? std::min<qsizetype>(good.size(), 160) : good.size();
            // Each copy gets 1 to 3 changed bytes.
            const int changes = 1 + int(rng() % 3);
            std::string what = s.name.toStdString() + " changed at";
            for (int c = 0; c < changes; ++c) {
                const qsizetype at = qsizetype(rng() % std::uint32_t(span));
                // One time in four, a single bit of the byte is flipped; otherwise the byte is
                // replaced by a random value.
                bad[at] = char(rng() % 4 == 0 ? bad[at] ^ (1 << (rng() % 8)) : char(rng()));
                // The changed offsets go into the message, so a failure names its bytes.
                what += " " + std::to_string(at);
            }
            ExpectRefusedOrDeterministic(bad, what);
        }
    }
};

TEST_F(PictureDamage, BmpCopiesAreRefusedOrDeterministic)
{
    // Each sample gets its own seed, 1 to 5, so a failure can be replayed alone.
    unsigned seed = 1;
    for (const Sample& s : BmpSamples()) Damage(s, seed++);
}

TEST_F(PictureDamage, GifJpegAndPngCopiesAreRefusedOrDeterministic)
{
    if (!HaveMagick()) GTEST_SKIP() << kConvert.toStdString() << " is missing";
    QTemporaryDir dir;
    // Starting at 100 keeps these random streams apart from those of the BMP test.
    unsigned seed = 100;
    // The samples are read into memory, so they outlive the temporary files, which go when dir is
    // destroyed.
    for (const Sample& s : MagickSamples(dir.path(), "23x13")) Damage(s, seed++);
}

TEST_F(PictureDamage, CutGifJpegAndPngKeepTheirSizeAndWarn)
{
    if (!HaveMagick()) GTEST_SKIP() << kConvert.toStdString() << " is missing";
    QTemporaryDir dir;
    // Large enough that two thirds of the file is well past the headers.
    for (const Sample& s : MagickSamples(dir.path(), "160x120")) {
        const PictureResult good = LoadPictureFromMemory(s.bytes);
        ASSERT_TRUE(good.ok());
        // Two thirds of the file, rounded down; a 9000-byte file is cut to 6000 bytes.
        const PictureResult cut = LoadPictureFromMemory(s.bytes.left(s.bytes.size() * 2 / 3));
        ASSERT_TRUE(cut.ok()) << s.name.toStdString() << ": " << cut.error.toStdString();
        EXPECT_EQ(cut.image.size(), good.image.size()) << s.name.toStdString();
        // The cut file must report a warning, while still loading at its full size.
        EXPECT_FALSE(cut.warning.isEmpty()) << s.name.toStdString();
        // The rows before the damage are the good file's rows (a progressive
        // file's first scans only approximate them).
        if (!s.name.startsWith("progressive"))
            EXPECT_EQ(cut.image.copy(0, 0, good.image.width(), 1), good.image.copy(0, 0, good.image.width(), 1))
                << s.name.toStdString();
    }
}
}  // namespace
}  // namespace vopa::testing
