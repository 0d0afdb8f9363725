// PNG files: every colour type, bit depth, transparency and interlacing,
// made by ImageMagick at test time, must load laid over white with exactly
// the pixels ImageMagick gets when it flattens them onto white; headers that
// claim more than the file or the memory can hold are refused before
// anything is allocated.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include <random>

#include "platform/Picture.h"
#include "platform/picture/Magick.h"
#include "platform/picture/PictureInternal.h"

namespace vopa::testing {
namespace {

const QStringList kOverWhite{"-background", "white", "-alpha", "remove"};

// The IHDR fields of a PNG file: width, height, bit depth, colour type, interlace.
struct Ihdr {
    quint32 width = 0, height = 0;
    int depth = 0, colour = -1, interlace = -1;
};

quint32 Big32(const QByteArray& b, int at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8 |
           quint32(uchar(b[at + 3]));
}

Ihdr ReadIhdr(const QByteArray& png)
{
    Ihdr h;
    if (png.size() < 29 || png.mid(12, 4) != "IHDR") return h;
    h.width = Big32(png, 16);
    h.height = Big32(png, 20);
    h.depth = uchar(png[24]);
    h.colour = uchar(png[25]);
    h.interlace = uchar(png[28]);
    return h;
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= uchar(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(QByteArray& b, int at, quint32 v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = char(v >> (24 - 8 * k));
}

// The file with its header claiming w x h (and a correct checksum).
QByteArray ClaimSize(QByteArray png, quint32 w, quint32 h)
{
    PutBig32(png, 16, w);
    PutBig32(png, 20, h);
    PutBig32(png, 29, Crc32(png.mid(12, 17)));
    return png;
}

class PicturePng : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveMagick()) GTEST_SKIP() << kConvert.toStdString() << " is missing (scripts/setup.sh installs it)";
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(RunConvert({"-size", "37x23", "-seed", "7", "plasma:red-blue", Path("src.png")}));
    }
    void TearDown() override { picture::SetMemoryBudgetForTesting(0); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(PicturePng, EveryKindOpensOverWhiteAsImageMagickFlattensIt)
{
    // Alpha that runs through every value across the picture.
    const QStringList ramp{"-alpha", "set", "-channel", "A", "-fx", "(i*7+j*3)%256/255", "+channel"};
    struct Case {
        const char* name;
        QStringList options;
        int depth, colour;  // what the file must hold for the case to mean anything
        bool interlaced = false;
    };
    const Case cases[] = {
        {"rgb", {"PNG24:"}, 8, 2},
        {"rgba", ramp + QStringList{"PNG32:"}, 8, 6},
        {"rgb16", {"-depth", "16", "PNG48:"}, 16, 2},
        {"rgba16", ramp + QStringList{"-depth", "16", "PNG64:"}, 16, 6},
        {"grey-alpha", QStringList{"-colorspace", "Gray"} + ramp +
                           QStringList{"-depth", "8", "-define", "png:color-type=4", "PNG:"},
         8, 4},
        {"grey2", {"-colorspace", "Gray", "-depth", "2", "-define", "png:bit-depth=2", "-define",
                   "png:color-type=0", "PNG:"}, 2, 0},
        {"palette-trns", {"-alpha", "set", "-channel", "A", "-fx", "i<9?0:1", "+channel", "-colors", "30", "PNG8:"}, 8, 3},
        {"rgba-interlaced", ramp + QStringList{"-interlace", "PNG", "PNG32:"}, 8, 6, true},
        {"rgba16-interlaced", ramp + QStringList{"-depth", "16", "-interlace", "PNG", "PNG64:"}, 16, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args{Path("src.png")};
        args += c.options.mid(0, c.options.size() - 1);
        const QString file = Path(QStringLiteral("%1.png").arg(c.name));
        args << c.options.back() + file;
        QString log;
        ASSERT_TRUE(RunConvert(args, &log)) << log.toStdString();
        const QByteArray bytes = ReadAll(file);
        const Ihdr h = ReadIhdr(bytes);
        ASSERT_EQ(h.depth, c.depth);
        ASSERT_EQ(h.colour, c.colour);
        ASSERT_EQ(h.interlace, c.interlaced ? 1 : 0);

        const PictureResult ours = LoadPicture(file);
        ASSERT_TRUE(ours.ok()) << ours.error.toStdString();
        EXPECT_TRUE(ours.warning.isEmpty()) << ours.warning.toStdString();
        EXPECT_EQ(ours.image.format(), QImage::Format_RGB32);
        QString why;
        const QImage want = MagickDecode(file, &why, kOverWhite);
        ASSERT_FALSE(want.isNull()) << why.toStdString();
        const PixelDiff d = ComparePixels(ours.image, want);
        EXPECT_EQ(d.max, 0) << d.Describe(ours.image, want);
        for (int y = 0; y < ours.image.height(); ++y)
            for (int x = 0; x < ours.image.width(); ++x) ASSERT_EQ(qAlpha(ours.image.pixel(x, y)), 255);
    }
}

TEST(PicturePngAlpha, WorkedExamplesOverWhite)
{
    // Per channel, on 16-bit samples as ImageMagick flattens onto white:
    // s = 257 x (c x a + 255 x (255 - a)) / 255 rounded, then s / 257
    // without its fraction.
    struct Case {
        QRgb pixel;  // non-premultiplied ARGB
        QRgb shown;
    };
    const Case cases[] = {
        {qRgba(255, 0, 0, 128), qRgb(255, 127, 127)}, {qRgba(0, 0, 255, 64), qRgb(191, 191, 255)},
        {qRgba(12, 34, 56, 0), qRgb(255, 255, 255)},  {qRgba(12, 34, 56, 255), qRgb(12, 34, 56)},
        {qRgba(100, 0, 200, 1), qRgb(254, 254, 254)},  {qRgba(0, 0, 0, 254), qRgb(1, 1, 1)},
        {qRgba(206, 51, 28, 14), qRgb(252, 243, 242)},
    };
    QImage img(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int i = 0; i < img.width(); ++i) img.setPixel(i, 0, cases[i].pixel);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(img.save(&buffer, "PNG"));
    ASSERT_EQ(ReadIhdr(png).colour, 6);
    const PictureResult r = LoadPictureFromMemory(png);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    for (int i = 0; i < img.width(); ++i)
        EXPECT_EQ(r.image.pixel(i, 0), cases[i].shown) << "case " << i << std::hex << " got #" << r.image.pixel(i, 0);
}

TEST_F(PicturePng, HeadersClaimingTooMuchAreRefusedBeforeAnythingIsAllocated)
{
    // A noisy picture compresses badly: its file is as long as its pixels.
    QImage noise(300, 200, QImage::Format_RGB32);
    std::mt19937 rng(3);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, rng() | 0xFF000000u);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(noise.save(&buffer, "PNG"));
    ASSERT_EQ(ReadIhdr(png).colour, 2);

    struct Case {
        const char* name;
        QByteArray file;
        qint64 budget;
        PictureProblem problem;
        qint64 w, h;
    };
    const Case cases[] = {
        // 2.7 GB of pixels would need at least 2.6 MB of deflated data.
        {"huge claim, small file", ClaimSize(png, 30000, 30000), 0, PictureProblem::TooShort, 30000, 30000},
        {"more than the memory", png, 200 * 1024, PictureProblem::TooLarge, 300, 200},
        {"zero width", ClaimSize(png, 0, 200), 0, PictureProblem::Damaged, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture::SetMemoryBudgetForTesting(c.budget);
        const PictureResult r = LoadPictureFromMemory(c.file);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.problem, c.problem) << r.error.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        if (c.problem != PictureProblem::Damaged) {
            EXPECT_EQ(r.width, c.w);
            EXPECT_EQ(r.height, c.h);
        }
    }
    picture::SetMemoryBudgetForTesting(0);
    const PictureResult whole = LoadPictureFromMemory(png);
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    EXPECT_EQ(whole.image, noise);
}

}  // namespace
}  // namespace vopa::testing
