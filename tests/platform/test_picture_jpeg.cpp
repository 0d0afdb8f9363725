// CMYK JPEG files with and without the Adobe marker, written here with
// libjpeg so the stored samples are known: with the marker they are
// inverted (Photoshop's way), without it they are plain CMYK.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/Picture.h"

namespace vopa::testing {
namespace {

// 16x8 picture of two flat 8x8 blocks holding the stored samples a and b.
QByteArray CmykJpeg(const std::array<JSAMPLE, 4>& a, const std::array<JSAMPLE, 4>& b, bool adobeMarker)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = 16;
    c.image_height = 8;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, JCS_CMYK);  // stored as given, no YCCK transform
    jpeg_set_quality(&c, 100, TRUE);
    c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(16 * 4);
    for (int x = 0; x < 16; ++x)
        for (int k = 0; k < 4; ++k) row[std::size_t(x * 4 + k)] = x < 8 ? a[std::size_t(k)] : b[std::size_t(k)];
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

TEST(PictureJpeg, CmykSamplesAreInvertedOnlyUnderAnAdobeMarker)
{
    // True CMYK (0 = no ink): c=0 m=255 y=255 k=0 is red; k=128 darkens to half.
    const std::array<JSAMPLE, 4> red{0, 255, 255, 0}, darkCyan{255, 0, 0, 128};
    auto inverted = [](std::array<JSAMPLE, 4> s) {
        for (auto& v : s) v = JSAMPLE(255 - v);
        return s;
    };
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"plain CMYK", CmykJpeg(red, darkCyan, false)},
        {"Adobe inverted", CmykJpeg(inverted(red), inverted(darkCyan), true)},
    };
    for (const Case& c : cases) {
        const PictureResult r = LoadPictureFromMemory(c.file);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        const QRgb left = r.image.pixel(3, 4), right = r.image.pixel(12, 4);
        auto near = [](QRgb p, int red, int green, int blue) {
            return std::abs(qRed(p) - red) <= 2 && std::abs(qGreen(p) - green) <= 2 && std::abs(qBlue(p) - blue) <= 2;
        };
        EXPECT_TRUE(near(left, 255, 0, 0)) << c.name << std::hex << " left #" << left;
        EXPECT_TRUE(near(right, 0, 127, 127)) << c.name << std::hex << " right #" << right;
    }
}

}  // namespace
}  // namespace vopa::testing
