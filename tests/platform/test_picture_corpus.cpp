// Every kind of picture file the program reads, made at test time, must
// load with the pixels ImageMagick decodes from it, and survive a save and
// reload unchanged. Files ImageMagick cannot write come from BmpBuilder;
// ImageMagick still decodes them (or, for header layouts it cannot read,
// the same data under a plain v3 header).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "platform/Picture.h"
#include "platform/picture/BmpBuilder.h"
#include "platform/picture/GifWalk.h"
#include "platform/picture/Magick.h"

namespace vopa::testing {
namespace {

// RGB32 needs 0xFF in the unused byte; painting code relies on it.
bool AllOpaque(const QImage& img)
{
    // Checks the alpha byte of every pixel; any value below 255 fails.
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

// ImageMagick laying a picture over white.
const QStringList kFlatten{"+repage", "-background", "white", "-flatten"};

// Fixture for the corpus tests. SetUp makes src.png with ImageMagick, and each test writes files
// into dir_ and passes them to Check. Check compares our decoding with ImageMagick's, then calls
// CheckRoundTrip. saves_ numbers the round-trip files so none overwrites another, and maxDiff_
// keeps the largest difference seen, which the JPEG test prints.
class PictureCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp also skips the test body, so no test in this fixture runs without
        // convert.
        if (!HaveMagick()) GTEST_SKIP() << kConvert.toStdString() << " is missing (scripts/setup.sh installs it)";
        ASSERT_TRUE(dir_.isValid());
        // A smooth picture with every colour different: odd sizes so rows
        // need padding and 1- and 4-bit rows end inside a byte.
        ASSERT_TRUE(Convert({"-size", "37x23", "-seed", "7", "plasma:red-blue", Path("src.png")}));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Reports a failing convert run with its arguments and log. Callers wrap it in ASSERT_TRUE so
    // the test stops at that point.
    bool Convert(const QStringList& args)
    {
        QString log;
        const bool ok = RunConvert(args, &log);
        if (!ok) ADD_FAILURE() << "convert " << args.join(' ').toStdString() << ": " << log.toStdString();
        return ok;
    }

    // Our decoding of `file` must equal ImageMagick's decoding of `reference`
    // (within `tolerance` per channel; with magickOptions, e.g. kFlatten),
    // and a save and reload must give the same pixels back, also to
    // ImageMagick.
    void Check(const QString& file, const QString& reference, int tolerance = 0,
               const QStringList& magickOptions = {})
    {
        // Tags every failure below with the file name, since one test checks many files.
        SCOPED_TRACE(file.toStdString());
        const PictureResult ours = LoadPicture(file);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        // Whatever the file's format or bit depth, the loader must return RGB32 and give no
        // warning.
        EXPECT_EQ(ours.image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(ours.warning.isEmpty()) << ours.warning.toStdString();
        QString why;
        // magickOptions go to ImageMagick only. With kFlatten, the reference is laid over white,
        // which is what our loader must match for files with alpha.
        const QImage want = MagickDecode(reference, &why, magickOptions);
        ASSERT_FALSE(want.isNull()) << why.toStdString();
        // d.max is the largest difference in any channel; Describe supplies the failure text.
        const PixelDiff d = ComparePixels(ours.image, want);
        EXPECT_LE(d.max, tolerance) << d.Describe(ours.image, want);
        EXPECT_TRUE(AllOpaque(ours.image));
        // Kept across calls for the whole fixture; the JPEG test prints it.
        maxDiff_ = std::max(maxDiff_, d.max);
        // The round trip starts from our decoding, not the reference, so it tests the saver on its
        // own.
        CheckRoundTrip(ours.image);
    }

    void CheckRoundTrip(const QImage& img)
    {
        // The pre-increment gives saved-1.bmp, saved-2.bmp and so on, one file per call, so no
        // round trip reads another's file.
        const QString saved = Path(QStringLiteral("saved-%1.bmp").arg(++saves_));
        QString error;
        ASSERT_TRUE(SavePicture(img, saved, &error)) << error.toStdString();
        const PictureResult back = LoadPicture(saved);
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        // Our own save and reload must be exact, and so must ImageMagick's reading of the saved
        // file. That shows another decoder reads our output the same way.
        EXPECT_EQ(ComparePixels(back.image, img).max, 0) << "reloaded by us";
        QString why;
        const QImage magick = MagickDecode(saved, &why);
        const PixelDiff d = ComparePixels(magick, img);
        EXPECT_EQ(d.max, 0) << "saved file read by ImageMagick: " << d.Describe(magick, img) << why.toStdString();
    }

    QTemporaryDir dir_;
    int saves_ = 0;
    int maxDiff_ = 0;
};

// ---- BMP ---------------------------------------------------------------

TEST_F(PictureCorpus, BmpWrittenByImageMagick)
{
    // format is ImageMagick's output coder prefix. The case names give the header each one writes:
    // BMP3 for v3, BMP2 for OS/2, BMP for v5.
    struct Case {
        const char* name;
        QStringList options;
        const char* format;
    };
    const Case cases[] = {
        {"24", {"-type", "TrueColor"}, "BMP3"},
        {"8", {"-colors", "200"}, "BMP3"},
        {"4", {"-colors", "16"}, "BMP3"},
        {"1", {"-colors", "2"}, "BMP3"},
        {"rle8", {"-colors", "120", "-compress", "RLE"}, "BMP3"},
        {"os2-24", {"-type", "TrueColor"}, "BMP2"},
        {"os2-8", {"-colors", "60"}, "BMP2"},
        {"v5-24", {"-type", "TrueColor"}, "BMP"},
        {"v5-8", {"-colors", "90"}, "BMP"},
        {"v5-565", {"-define", "bmp:subtype=RGB565"}, "BMP"},
        {"v5-555", {"-define", "bmp:subtype=RGB555"}, "BMP"},
    };
    for (const Case& c : cases) {
        const QString out = Path(QStringLiteral("im-%1.bmp").arg(c.name));
        // The arguments are src.png, then the options, then FORMAT:path, which selects the coder
        // regardless of the file extension.
        ASSERT_TRUE(Convert(QStringList{Path("src.png")} + c.options + QStringList{QString(c.format) + ":" + out}));
        // ImageMagick both wrote and reads this file, so the file is its own reference.
        Check(out, out);
    }
}

// Gives a fixed colour for each index; for example, i = 1 gives (48, 108, 154). The & 255 wraps
// larger products, so any index has a colour.
QRgb PaletteColour(int i)
{
    return qRgb((i * 37 + 11) & 255, (i * 91 + 17) & 255, (i * 53 + 101) & 255);
}

std::vector<QRgb> Palette(int n)
{
    std::vector<QRgb> p;
    for (int i = 0; i < n; ++i) p.push_back(PaletteColour(i));
    return p;
}

// Index picture with stretches of index 0 inside rows, whole rows of 0 and
// a top band of 0, so the RLE encoder uses every kind of escape.
std::vector<std::uint8_t> Indices(int w, int h, int colours)
{
    // Row-major, w bytes per row, with row y starting at offset y x w.
    std::vector<std::uint8_t> v(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Example: x = 7, y = 3 gives 2 x 5 + 1 x 3 + 21 % 7 = 13, taken modulo colours. The
            // next check leaves it alone because (7 + 9) % 17 = 16 is not below 6, 3 % 9 is not 4,
            // and y is not below 2.
            int i = ((x / 3) * 5 + (y / 2) * 3 + (x * y) % 7) % colours;
            if ((x + 3 * y) % 17 < 6 || y % 9 == 4 || y < 2) i = 0;
            v[std::size_t(y) * w + x] = std::uint8_t(i);
        }
    return v;
}

// Widens the byte indices to the 32-bit words that PackRows takes.
std::vector<std::uint32_t> Widen(const std::vector<std::uint8_t>& v)
{
    return {v.begin(), v.end()};
}

std::vector<std::uint32_t> RandomWords(int n, std::uint32_t mask, unsigned seed)
{
    // mt19937 with a given seed yields the same words on every run. The alpha test relies on this
    // to recreate a file's pixels from seeds 5 and 7.
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = rng() & mask;
    return v;
}

// A w x h file's frame, without pixels.
BmpFile BmpFrame(BmpHeader header, int w, int h, int bpp, bool topDown)
{
    BmpFile f;
    f.header = header;
    f.width = w;
    f.height = h;
    f.topDown = topDown;
    f.bpp = bpp;
    return f;
}

// A w x h file of 16 or 32-bit pixels: random words (bits masks them) under
// the given compression and bit masks.
BmpFile RandomWordsBmp(BmpHeader header, int w, int h, int bpp, std::uint32_t compression,
                       std::array<std::uint32_t, 4> masks, std::uint32_t bits, unsigned seed, bool topDown)
{
    // topDown goes both into the header (through BmpFrame) and into PackRows, so the row order of
    // the data matches what the header declares.
    BmpFile f = BmpFrame(header, w, h, bpp, topDown);
    f.compression = compression;
    f.masks = masks;
    f.pixels = PackRows(RandomWords(w * h, bits, seed), w, h, bpp, topDown);
    return f;
}

TEST_F(PictureCorpus, BmpVariantsImageMagickCannotWrite)
{
    const int w = 37, h = 23;
    // Builds an indexed file with exactly colours palette entries. Indices stays below colours, so
    // every index has an entry.
    auto indexed = [&](BmpHeader header, int bpp, int colours, bool topDown) {
        BmpFile f = BmpFrame(header, w, h, bpp, topDown);
        f.palette = Palette(colours);
        f.pixels = PackRows(Widen(Indices(w, h, colours)), w, h, bpp, topDown);
        return f;
    };
    // Compression 1 is RLE8 and 2 is RLE4 in the BMP format. EncodeRle gets the same indices, with
    // its flag set for 4-bit packing.
    auto rle = [&](int bpp, int colours) {
        BmpFile f = indexed(BmpHeader::V3, bpp, colours, false);
        f.compression = bpp == 8 ? 1 : 2;
        f.pixels = EncodeRle(Indices(w, h, colours), w, h, bpp == 4, false);
        return f;
    };
    // At 32 bits the words keep all their bits; otherwise only the low 16. The seed bpp x 7 +
    // compression (for example 16 x 7 + 3 = 115) varies the pixels between depths and
    // compressions.
    auto words = [&](BmpHeader header, int bpp, std::uint32_t compression, std::array<std::uint32_t, 4> masks,
                     bool topDown) {
        return RandomWordsBmp(header, w, h, bpp, compression, masks, bpp == 32 ? 0xFFFFFFFFu : 0xFFFFu,
                              unsigned(bpp * 7 + compression), topDown);
    };
    constexpr std::array<std::uint32_t, 4> k565{0xF800, 0x07E0, 0x001F, 0};
    constexpr std::array<std::uint32_t, 4> k555{0x7C00, 0x03E0, 0x001F, 0};
    constexpr std::array<std::uint32_t, 4> kBgra{0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF};
    constexpr std::array<std::uint32_t, 4> kXrgb{0x00FF0000, 0x0000FF00, 0x000000FF, 0};

    struct Case {
        const char* name;
        BmpFile file;
        bool magickReadsIt;  // else ImageMagick reads the same data under a v3 header
    };
    // Cases with magickReadsIt false use the OS/2 v2 16- and 64-byte headers and the 52- and
    // 56-byte headers.
    const Case cases[] = {
        {"rle8-escapes", rle(8, 200), true},
        {"rle4-escapes", rle(4, 16), true},
        {"1-topdown", indexed(BmpHeader::V3, 1, 2, true), true},
        {"4-topdown", indexed(BmpHeader::V3, 4, 16, true), true},
        {"8-topdown", indexed(BmpHeader::V3, 8, 256, true), true},
        {"8-short-palette", indexed(BmpHeader::V3, 8, 20, false), true},
        {"4-short-palette", indexed(BmpHeader::V3, 4, 5, false), true},
        {"os2v1-1", indexed(BmpHeader::Os2v1, 1, 2, false), true},
        {"os2v1-4", indexed(BmpHeader::Os2v1, 4, 16, false), true},
        {"os2v2-16-byte-8", indexed(BmpHeader::Os2v2Short, 8, 256, false), false},
        {"os2v2-64-byte-4", indexed(BmpHeader::Os2v2Full, 4, 16, false), false},
        {"os2v2-64-byte-short-palette", indexed(BmpHeader::Os2v2Full, 8, 33, false), false},
        {"v4-8", indexed(BmpHeader::V4, 8, 256, false), true},
        {"16-rgb-555", words(BmpHeader::V3, 16, 0, {}, false), true},
        {"16-565-topdown", words(BmpHeader::V3, 16, 3, k565, true), true},
        {"16-555-bitfields", words(BmpHeader::V3, 16, 3, k555, false), true},
        {"52-byte-565", words(BmpHeader::V3Rgb52, 16, 3, k565, false), false},
        {"56-byte-555", words(BmpHeader::V3Rgba56, 16, 3, k555, false), false},
        {"v4-565", words(BmpHeader::V4, 16, 3, k565, false), true},
        {"32-rgb", words(BmpHeader::V3, 32, 0, {}, false), true},
        {"32-rgb-topdown", words(BmpHeader::V3, 32, 0, {}, true), true},
        {"32-bitfields-bgra", words(BmpHeader::V3, 32, 3, kBgra, false), true},
        {"v4-32-xrgb", words(BmpHeader::V4, 32, 3, kXrgb, false), true},
        {"v5-32-bgrx", words(BmpHeader::V5, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000, 0}, false), true},
        {"24-topdown", words(BmpHeader::V3, 24, 0, {}, true), true},
        {"v5-24-topdown", words(BmpHeader::V5, 24, 0, {}, true), true},
    };
    for (const Case& c : cases) {
        const QString file = Path(QStringLiteral("built-%1.bmp").arg(c.name));
        ASSERT_TRUE(WriteAll(file, BuildBmp(c.file)));
        QString reference = file;
        // AsPlainV3 puts the same data under a plain v3 header. ImageMagick's decoding of that
        // copy serves as the expected picture for the unusual header.
        if (!c.magickReadsIt) {
            reference = Path(QStringLiteral("built-%1-v3.bmp").arg(c.name));
            ASSERT_TRUE(WriteAll(reference, BuildBmp(AsPlainV3(c.file))));
        }
        Check(file, reference);
    }
}

TEST_F(PictureCorpus, BmpAlphaLiesOverWhite)
{
    // ImageMagick's own files with alpha, flattened by both.
    const QStringList alphaOptions[] = {
        {"-alpha", "set", "-channel", "A", "-evaluate", "set", "40%", "+channel"},
        {"-alpha", "set", "-channel", "A", "-fx", "(i+j)/(w+h)", "+channel"},
    };
    for (const QStringList& options : alphaOptions) {
        const QString out = Path(QStringLiteral("im-argb32-%1.bmp").arg(++saves_));
        ASSERT_TRUE(Convert(QStringList{Path("src.png")} + options + QStringList{"BMP:" + out}));
        // Both sides are compared after laying the picture over white: ours in the loader,
        // ImageMagick's through kFlatten.
        Check(out, out, 0, kFlatten);
    }

    const int w = 37, h = 23;
    auto words = [&](BmpHeader header, int bpp, std::uint32_t compression, std::array<std::uint32_t, 4> masks,
                     std::uint32_t bits, unsigned seed) {
        return RandomWordsBmp(header, w, h, bpp, compression, masks, bits, seed, false);
    };
    constexpr std::array<std::uint32_t, 4> kArgb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    constexpr std::array<std::uint32_t, 4> kBgra{0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF};
    // Files ImageMagick reads as we do, or whose pixels it reads so from a
    // plain v5 bit-field file with the same data.
    auto asV5 = [](BmpFile f, std::array<std::uint32_t, 4> masks) {
        f.header = BmpHeader::V5;
        f.compression = 3;
        f.masks = masks;
        return f;
    };
    struct Case {
        const char* name;
        BmpFile file, reference;
        bool flatten;
    };
    const BmpFile v5Bgra = words(BmpHeader::V5, 32, 3, kBgra, 0xFFFFFFFFu, 1);
    const BmpFile rgbWithAlphaMask = words(BmpHeader::V5, 32, 0, kArgb, 0xFFFFFFFFu, 2);
    // Compression 6, alpha bit fields in the BMP format, here under a 40-byte header.
    const BmpFile alphaBitFields = words(BmpHeader::V3, 32, 6, kBgra, 0xFFFFFFFFu, 3);
    const BmpFile header56 = words(BmpHeader::V3Rgba56, 32, 3, kArgb, 0xFFFFFFFFu, 4);
    // 16-bit RGB with only an alpha mask, bit 15. Its reference uses 5-5-5 masks and no alpha, so
    // it supplies just the colours.
    const BmpFile v4Rgb16 = words(BmpHeader::V4, 16, 0, {0, 0, 0, 0x8000}, 0xFFFF, 5);
    // Alpha bits all zero: the alpha is unused and the file opaque (where
    // ImageMagick would show nothing but white).
    const BmpFile alphaUnused = words(BmpHeader::V5, 32, 3, kArgb, 0x00FFFFFFu, 6);
    const Case cases[] = {
        {"v5-32-bgra", v5Bgra, v5Bgra, true},
        {"v5-32-rgb-with-alpha-mask", rgbWithAlphaMask, asV5(rgbWithAlphaMask, kArgb), true},
        {"40-byte-alpha-bit-fields", alphaBitFields, asV5(alphaBitFields, kBgra), true},
        {"56-byte-argb", header56, asV5(header56, kArgb), true},
        {"v4-16-rgb-1-bit-alpha", v4Rgb16, asV5(v4Rgb16, {0x7C00, 0x03E0, 0x001F, 0}), false},  // its colours
        {"v5-32-alpha-unused", alphaUnused, alphaUnused, false},  // ImageMagick's colours, alpha dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path(QStringLiteral("alpha-%1.bmp").arg(c.name));
        const QString reference = Path(QStringLiteral("alpha-%1-reference.bmp").arg(c.name));
        ASSERT_TRUE(WriteAll(file, BuildBmp(c.file)));
        ASSERT_TRUE(WriteAll(reference, BuildBmp(c.reference)));
        // Flatten cases compare with alpha laid over white, and 32-bit cases without flatten
        // compare directly. The remaining 16-bit case, with a one-bit alpha, is checked pixel by
        // pixel.
        if (c.flatten) {
            Check(file, reference, 0, kFlatten);
        } else if (c.file.bpp == 32) {
            Check(file, reference);
        } else {
            // A one-bit alpha: 1 is opaque, 0 shows white.
            const PictureResult ours = LoadPicture(file);
            ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
            // Recreates v4Rgb16's pixel words with the same count, mask 0xFFFF and seed 5.
            // Changing either call means changing the other.
            const std::vector<std::uint32_t> raw = RandomWords(w * h, 0xFFFF, 5);
            QString why;
            const QImage colours = MagickDecode(reference, &why);
            ASSERT_FALSE(colours.isNull()) << why.toStdString();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Bit 15 of the word is the alpha bit: when set, the pixel shows ImageMagick's
                    // colour; when clear, it shows white.
                    const bool opaque = raw[std::size_t(y) * w + x] & 0x8000;
                    ASSERT_EQ(ours.image.pixel(x, y), opaque ? colours.pixel(x, y) : qRgb(255, 255, 255))
                        << x << "," << y;
                }
        }
    }

    // ImageMagick's 16-bit alpha and colours of 4 bits come out wrong (4-bit
    // 15 as 240), so an ARGB4444 file is checked against the same picture
    // written with 8-bit channels, each 4-bit value v as v x 17.
    const std::vector<std::uint32_t> raw = RandomWords(w * h, 0xFFFF, 7);
    std::vector<std::uint32_t> wide;
    for (std::uint32_t v : raw) {
        std::uint32_t out = 0;
        // Nibble i goes to byte i, multiplied by 17, so the 4-4-4-4 word 0xF80C becomes
        // 0xFF8800CC. The nibble order follows the masks, with alpha in the top position.
        for (int i = 0; i < 4; ++i) out |= ((v >> (4 * i)) & 15u) * 17u << (8 * i);
        wide.push_back(out);
    }
    BmpFile argb4444 = words(BmpHeader::V5, 16, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, 0xFFFF, 7);
    // Bits 0 and seed 0 give placeholder pixels, which the next line replaces with the widened
    // words.
    BmpFile argb8888 = words(BmpHeader::V5, 32, 3, kArgb, 0, 0);
    argb8888.pixels = PackRows(wide, w, h, 32, false);
    ASSERT_TRUE(WriteAll(Path("argb4444.bmp"), BuildBmp(argb4444)));
    ASSERT_TRUE(WriteAll(Path("argb8888.bmp"), BuildBmp(argb8888)));
    // ImageMagick decodes the 8-bit file as the reference, and we decode the 4-bit one. The two
    // must match exactly once both are laid over white.
    Check(Path("argb4444.bmp"), Path("argb8888.bmp"), 0, kFlatten);
}

// ---- GIF ---------------------------------------------------------------

TEST_F(PictureCorpus, Gif)
{
    ASSERT_TRUE(Convert({"-size", "29x17", "-seed", "3", "plasma:green-yellow", Path("second.png")}));
    struct Case {
        const char* name;
        QStringList args;
        bool moveOffScreenEdge = false;  // place the first frame so it hangs over the screen's corner
    };
    const QString src = Path("src.png"), second = Path("second.png");
    const Case cases[] = {
        {"plain", {src, "-colors", "64"}},
        {"interlaced", {src, "-colors", "100", "-interlace", "GIF"}},
        {"transparent",
         {src, "-colors", "40", "-alpha", "set", "-region", "12x9+5+4", "-alpha", "transparent", "+region"}},
        {"animated", {"-delay", "10", src, "-colors", "32", second, "-loop", "0"}},
        {"offset-frame-on-background",
         {"-background", "#336699", "-page", "60x50+7+11", src, "-colors", "50", "-interlace", "GIF"}},
        {"transparent-offset-frame",
         {"-page", "50x40+9+3", src, "-colors", "30", "-alpha", "set", "-region", "8x5+2+2", "-alpha",
          "transparent", "+region"}},
        {"frame-over-screen-edge", {"-page", "60x50+0+0", src, "-colors", "20"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path(QStringLiteral("%1.gif").arg(c.name));
        ASSERT_TRUE(Convert(c.args + QStringList{file}));
        QByteArray bytes = ReadAll(file);
        // WalkGif locates the first image descriptor. A positive offset means it was found, and g
        // holds the frame's place and size and the screen size.
        GifLayout g = WalkGif(bytes);
        ASSERT_GT(g.descriptor, 0);
        if (c.moveOffScreenEdge) {
            // Half the frame's width and two thirds of its height hang past the right and bottom
            // edges. For example, a 37 x 23 frame on a 60 x 50 screen moves to 42, 43.
            g.left = g.screenWidth - g.width / 2;
            g.top = g.screenHeight - g.height / 3;
            // MoveFirstFrame patches bytes in place. They are written back so ImageMagick decodes
            // the moved frame as well.
            MoveFirstFrame(bytes, g, g.left, g.top);
            ASSERT_TRUE(WriteAll(file, bytes));
        }
        // The first frame laid over white on the whole screen.
        QString why;
        const QImage want = MagickDecode(file, &why, {"-background", "white", "-flatten"});
        ASSERT_FALSE(want.isNull()) << why.toStdString();

        // Decodes the same bytes ImageMagick read, whether moved or not.
        const PictureResult ours = LoadPictureFromMemory(bytes);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        EXPECT_TRUE(ours.warning.isEmpty()) << ours.warning.toStdString();
        const PixelDiff d = ComparePixels(ours.image, want);
        // GIF stores palette indices losslessly, so no difference is allowed.
        EXPECT_EQ(d.max, 0) << d.Describe(ours.image, want);
        EXPECT_TRUE(AllOpaque(ours.image));
        CheckRoundTrip(ours.image);
    }
}

// ---- JPEG --------------------------------------------------------------

TEST_F(PictureCorpus, Jpeg)
{
    // libjpeg's integer and ImageMagick's float transforms round a little
    // differently.
    constexpr int kTolerance = 2;
    struct Case {
        const char* name;
        QStringList options;
    };
    const Case cases[] = {
        {"baseline", {"-quality", "85"}},
        {"baseline-444", {"-quality", "95", "-sampling-factor", "1x1"}},
        {"progressive", {"-quality", "80", "-interlace", "Plane"}},
        {"grayscale", {"-colorspace", "Gray", "-quality", "90"}},
        {"grayscale-progressive", {"-colorspace", "Gray", "-interlace", "Plane"}},
        {"cmyk", {"-colorspace", "CMYK", "-quality", "90"}},
        {"cmyk-progressive", {"-colorspace", "CMYK", "-interlace", "Plane"}},
    };
    for (const Case& c : cases) {
        const QString file = Path(QStringLiteral("%1.jpg").arg(c.name));
        ASSERT_TRUE(Convert(QStringList{Path("src.png")} + c.options + QStringList{file}));
        // Each file is its own reference, with up to kTolerance per channel allowed for the two
        // transforms.
        Check(file, file, kTolerance);
    }
    // Prints the largest difference that Check recorded in maxDiff_ across all the JPEG cases.
    std::printf("[ info ] largest JPEG channel difference to ImageMagick: %d\n", maxDiff_);
}

}  // namespace
}  // namespace vopa::testing
