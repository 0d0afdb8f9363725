// The BMP reader's own rules: channel expansion for any mask width, what
// pixels the file does not provide become, and which files are refused.
#include <gtest/gtest.h>

#include "platform/Picture.h"
#include "platform/picture/BmpBuilder.h"
#include "platform/picture/PictureInternal.h"

namespace vopa::testing {
namespace {

// Copies one scan line into a vector so whole rows can be compared with EXPECT_EQ. The cast
// assumes one 32-bit word per pixel.
std::vector<QRgb> Row(const QImage& img, int y)
{
    const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    return {p, p + img.width()};
}

// Writes v little-endian into the four bytes starting at offset at, which is how BMP header fields
// are stored. RefusesWhatItCannotRead uses it to corrupt a single field of an otherwise valid
// file.
void PutLe32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
}

// A value of width bits becomes 8 bits. Narrower channels repeat their bits: 5-bit 16 = 10000
// becomes 10000 100 = 132. Wider channels keep their top 8 bits: 12-bit 0xABC becomes 0xAB, and
// 10-bit 512 becomes 128.
TEST(PictureBmp, ChannelsOfAnyWidthExpandByBitReplication)
{
    struct Case {
        std::uint32_t value;
        int bits;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {31, 5, 255}, {1, 5, 8}, {16, 5, 132}, {0, 5, 0},  // (v << 3) | (v >> 2)
        {63, 6, 255}, {32, 6, 130}, {1, 6, 4},             // (v << 2) | (v >> 4)
        {1, 1, 255},  {0, 1, 0},                           // one bit: all or nothing
        {5, 3, 182},  {3, 2, 255}, {1, 2, 85},             // 101 -> 10110110, 01 -> 01010101
        {15, 4, 255}, {8, 4, 136}, {200, 8, 200},
        {1023, 10, 255}, {512, 10, 128}, {0xABC, 12, 0xAB}, {0xFFFFFFFFu, 32, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture::ExpandChannel(c.value, c.bits), c.expected) << c.value << " in " << c.bits << " bits";
}

TEST(PictureBmp, UnusualMasksReadThroughTheSameExpansion)
{
    BmpFile f;
    f.width = 3;
    f.height = 1;
    f.bpp = 16;
    f.compression = 3;
    // The fourth mask is the alpha mask, and zero means no alpha. Pixel 0x0F84 splits into F, 8
    // and 4, which expand to 255, 136 and 68 (v x 17).
    f.masks = {0x0F00, 0x00F0, 0x000F, 0};  // 4-4-4
    f.pixels = PackRows({0x0F84, 0x0123, 0x0FFF}, 3, 1, 16, false);
    PictureResult r = LoadPictureFromMemory(BuildBmp(f));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{qRgb(255, 136, 68), qRgb(17, 34, 51), qRgb(255, 255, 255)}));

    // The same BmpFile is reused at 32 bits. The width is set after packing but before BuildBmp
    // reads it. The 10-bit values 1023, 512 and 3 expand to 255, 128 and 0, because 3 has no bits
    // among the top eight.
    f.bpp = 32;
    f.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0};  // 10-10-10
    f.pixels = PackRows({(1023u << 20) | (512u << 10) | 3u}, 1, 1, 32, false);
    f.width = 1;
    r = LoadPictureFromMemory(BuildBmp(f));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{qRgb(255, 128, 0)}));
}

// A 4-bit file with only three palette entries. Indices 3, 9 and 15 point past the palette and
// must read as entry 0 rather than fail.
TEST(PictureBmp, IndicesPastTheShortPaletteShowEntryZero)
{
    BmpFile f;
    f.width = 6;
    f.height = 1;
    f.bpp = 4;
    f.palette = {qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(5, 250, 128)};
    f.pixels = PackRows({0, 1, 2, 3, 9, 15}, 6, 1, 4, false);
    const PictureResult r = LoadPictureFromMemory(BuildBmp(f));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QRgb a = f.palette[0], b = f.palette[1], c = f.palette[2];
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{a, b, c, a, a, a}));
}

// RLE8 4x3 picture; stored rows are counted from the bottom:
//   run of 2 x index 1, end of line        -> stored row 0: 1 1 . .
//   delta right 1 and up 1                 -> stored row 1 skipped whole
//   run of 1 x index 2, then 9 x index 1
//   (past the row's end), end of line      -> stored row 2: . 2 1 1
// Pixels marked "." were never written and show palette entry 0.
TEST(PictureBmp, RleSkippedPixelsShowEntryZeroAndRunsStopAtTheRowEnd)
{
    BmpFile f;
    f.width = 4;
    f.height = 3;
    f.bpp = 8;
    f.compression = 1;
    f.palette = {qRgb(9, 9, 9), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    // Byte pairs: 02 01 is a run, 00 00 ends the line, 00 02 01 01 is a delta of 1 right and 1 up,
    // 01 02 and 09 01 are runs, 00 00 ends the line, and 00 01 ends the picture.
    f.pixels = QByteArray::fromHex("0201 0000 0002 0101 0102 0901 0000 0001");
    const PictureResult r = LoadPictureFromMemory(BuildBmp(f));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The run of nine that overflows its row is clipped silently, with no warning.
    EXPECT_TRUE(r.warning.isEmpty());
    const QRgb z = f.palette[0], one = f.palette[1], two = f.palette[2];
    // Image row 2 is the bottom, stored row 0, because this BMP is bottom-up.
    EXPECT_EQ(Row(r.image, 2), (std::vector<QRgb>{one, one, z, z}));
    EXPECT_EQ(Row(r.image, 1), (std::vector<QRgb>{z, z, z, z}));
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{z, two, one, one}));
}

// The stream stops inside the second row's run. The load still succeeds but warns: stored row 0
// (image row 1) has its run, and the unreached top row stays at entry 0.
TEST(PictureBmp, CutRleStreamWarnsAndLeavesTheRestAtEntryZero)
{
    BmpFile f;
    f.width = 2;
    f.height = 2;
    f.bpp = 8;
    f.compression = 1;
    f.palette = {qRgb(9, 9, 9), qRgb(255, 0, 0)};
    f.pixels = QByteArray::fromHex("0201 0000 01");  // second row's run cut in half
    const PictureResult r = LoadPictureFromMemory(BuildBmp(f));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_FALSE(r.warning.isEmpty());
    EXPECT_EQ(Row(r.image, 1), (std::vector<QRgb>{f.palette[1], f.palette[1]}));
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{f.palette[0], f.palette[0]}));
}

TEST(PictureBmp, CutPixelDataKeepsWholePixelsAndBlackensTheRest)
{
    // 24-bit 3x3, bottom-up, 12 bytes a row. Keep the bottom row and one
    // and two-thirds pixels of the middle row.
    std::vector<std::uint32_t> px;
    for (std::uint32_t i = 0; i < 9; ++i) px.push_back(0x102030u * (i + 1));
    BmpFile f;
    f.width = 3;
    f.height = 3;
    f.bpp = 24;
    f.pixels = PackRows(px, 3, 3, 24, false);
    const QByteArray whole = BuildBmp(f);
    const PictureResult full = LoadPictureFromMemory(whole);
    ASSERT_TRUE(full.ok());
    // The pixel data is 3 rows x 12 bytes = 36. Dropping 19 leaves 17: the whole bottom row plus 5
    // bytes of the middle row. That is one full pixel and two of the next pixel's three bytes, and
    // the partial pixel is not used.
    const PictureResult r = LoadPictureFromMemory(whole.left(whole.size() - 12 - 7));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_FALSE(r.warning.isEmpty());
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(Row(r.image, 2), Row(full.image, 2));
    EXPECT_EQ(Row(r.image, 1), (std::vector<QRgb>{full.image.pixel(0, 1), black, black}));
    EXPECT_EQ(Row(r.image, 0), (std::vector<QRgb>{black, black, black}));
}

TEST(PictureBmp, RefusesWhatItCannotRead)
{
    BmpFile base;
    base.width = 4;
    base.height = 2;
    base.bpp = 8;
    base.palette = {qRgb(1, 2, 3)};
    base.pixels = QByteArray(8, '\0');
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
        const char* reason;
    };
    // Each case builds a fresh copy of base and patches one 32-bit field at a byte offset of the
    // BMP headers: 10 is the pixel offset, 14 the header size, 18 the width, 28 the bit depth and
    // 30 the compression.
    auto patched = [base](int at, std::uint32_t v) {
        return [=]() {
            QByteArray b = BuildBmp(base);
            PutLe32(b, at, v);
            return b;
        };
    };
    // Compression codes follow the BMP format: 1 is RLE8, 3 bit fields, 4 embedded JPEG and 5
    // embedded PNG. The 2-bit case writes 2 into the 16-bit depth field and zeros into the low
    // half of compression, which was already 0.
    const Case cases[] = {
        {"embedded JPEG", patched(30, 4), "JPEG"},
        {"embedded PNG", patched(30, 5), "PNG"},
        {"unknown compression", patched(30, 9), "unknown BMP compression"},
        {"RLE8 at 4 bits", [base]() { BmpFile f = base; f.bpp = 4; f.compression = 1; return BuildBmp(f); },
         "does not match"},
        {"bit fields at 8 bits", patched(30, 3), "does not match"},
        {"2 bits per pixel", patched(28, 2), "bit depth"},
        {"OS/2 Huffman",
         [base]() { BmpFile f = base; f.header = BmpHeader::Os2v2Full; f.compression = 3; f.bpp = 1; return BuildBmp(f); },
         "Huffman"},
        {"header size 200", patched(14, 200), "header size"},
        {"zero width", patched(18, 0), "invalid picture size"},
        {"pixels past the end", patched(10, 5000), "no pixel data"},
        {"masks cut off",
         [base]() { BmpFile f = base; f.bpp = 16; f.compression = 3; f.palette.clear(); f.pixels.clear();
                    // Keeps the 14-byte file header and the 40-byte info header, then only 6 of
                    // the 12 mask bytes.
                    return BuildBmp(f).left(14 + 40 + 6); },
         "truncated"},
        {"header cut off", [base]() { return BuildBmp(base).left(30); }, "truncated"},
        {"not a picture", []() { return QByteArray("hello, world"); }, "not a BMP, GIF, JPEG or PNG"},
        {"empty", []() { return QByteArray(); }, "empty"},
    };
    // Every refusal must leave a null image and an error that contains the expected reason as a
    // substring.
    for (const Case& c : cases) {
        const PictureResult r = LoadPictureFromMemory(c.make());
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.image.isNull()) << c.name;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.reason))) << c.name << ": " << r.error.toStdString();
    }
}

}  // namespace
}  // namespace vopa::testing
