// CMYK JPEG files with and without the Adobe marker, written here with
// libjpeg so the stored samples are known: with the marker they are
// inverted (Photoshop's way), without it they are plain CMYK.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include <QTemporaryDir>
#include <QTransform>

#include "platform/Picture.h"
#include "platform/picture/Magick.h"
#include "support/Exif.h"

namespace vopa::testing {
namespace {

// A JPEG written by libjpeg from w x h pixels of `components` samples each,
// top row first, stored in the given colour space.
QByteArray WriteJpeg(int w, int h, J_COLOR_SPACE space, const std::vector<JSAMPLE>& samples, int quality,
                     bool progressive = false, bool adobeMarker = false)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = space == JCS_CMYK ? 4 : 3;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    if (space == JCS_CMYK) jpeg_set_colorspace(&c, JCS_CMYK);  // stored as given, no YCCK transform
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&c, TRUE);
    const std::size_t stride = std::size_t(w) * std::size_t(c.input_components);
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = const_cast<JSAMPLE*>(samples.data()) + c.next_scanline * stride;
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// 16x8 picture of two flat 8x8 blocks holding the stored samples a and b.
QByteArray CmykJpeg(const std::array<JSAMPLE, 4>& a, const std::array<JSAMPLE, 4>& b, bool adobeMarker)
{
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int k = 0; k < 4; ++k) samples.push_back(x < 8 ? a[std::size_t(k)] : b[std::size_t(k)]);
    return WriteJpeg(16, 8, JCS_CMYK, samples, 100, false, adobeMarker);
}

// A w x h RGB JPEG whose every corner differs.
QByteArray RgbJpeg(int w, int h, bool progressive)
{
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            samples.push_back(JSAMPLE(x * 255 / w));
            samples.push_back(JSAMPLE(y * 255 / h));
            samples.push_back(JSAMPLE((x * y) % 256));
        }
    return WriteJpeg(w, h, JCS_RGB, samples, 90, progressive);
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

// The picture a viewer shows for each EXIF orientation of a picture
// decoded as stored (orientation 1).
QImage Oriented(const QImage& stored, int orientation)
{
    const QTransform quarter = QTransform().rotate(90);  // clockwise on screen
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    case 5: return stored.transformed(quarter).mirrored(true, false);  // transpose
    case 6: return stored.transformed(quarter);
    case 7: return stored.transformed(quarter).mirrored(false, true);  // transverse
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

TEST(PictureJpeg, ExifOrientationTurnsThePictureAsViewersShowIt)
{
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Odd sizes, so every turn shows; several scans; CMYK converted in the
    // turned rows.
    const Case cases[] = {
        {"baseline", RgbJpeg(37, 23, false)},
        {"progressive", RgbJpeg(45, 19, true)},
        {"cmyk", CmykJpeg({255, 0, 0, 255}, {0, 255, 255, 127}, true)},  // as Photoshop stores it
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const PictureResult stored = LoadPictureFromMemory(c.file);
        ASSERT_TRUE(stored.ok()) << c.name << ": " << stored.error.toStdString();
        for (int o = 1; o <= 8; ++o) {
            SCOPED_TRACE(std::string(c.name) + " orientation " + std::to_string(o));
            const QByteArray file = test::WithExifOrientation(c.file, o);
            const PictureResult r = LoadPictureFromMemory(file);
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
            const QImage want = Oriented(stored.image, o);
            EXPECT_EQ(r.image, want);
            EXPECT_EQ(QSize(int(r.width), int(r.height)), want.size());
            if (!HaveMagick()) continue;
            // ImageMagick turns it the same way (its decoding differs a little).
            const QString path = dir.filePath(QStringLiteral("%1-%2.jpg").arg(c.name).arg(o));
            ASSERT_TRUE(WriteAll(path, file));
            QString why;
            const QImage magick = MagickDecode(path, &why, {"-auto-orient"});
            ASSERT_FALSE(magick.isNull()) << why.toStdString();
            const PixelDiff d = ComparePixels(r.image, magick);
            EXPECT_LE(d.max, 2) << d.Describe(r.image, magick);
        }
    }

    // Only the first EXIF block counts; other APP1 blocks before it (XMP)
    // are skipped, and a value outside 1..8 leaves the picture as stored.
    const QByteArray plain = RgbJpeg(37, 23, false);
    const QImage stored = LoadPictureFromMemory(plain).image;
    const QByteArray xmp = QByteArray::fromHex("ffe1 0020") + QByteArray("http://ns.adobe.com/xap/1.0/").append('\0') +
                           QByteArray(1, 'x');
    QByteArray withXmp = test::WithExifOrientation(plain, 6);
    withXmp.insert(2, xmp);
    EXPECT_EQ(LoadPictureFromMemory(withXmp).image, Oriented(stored, 6));
    EXPECT_EQ(LoadPictureFromMemory(test::WithExifOrientation(test::WithExifOrientation(plain, 3), 6)).image,
              Oriented(stored, 6));
    EXPECT_EQ(LoadPictureFromMemory(test::WithExifOrientation(plain, 9)).image, stored);
}

}  // namespace
}  // namespace vopa::testing
