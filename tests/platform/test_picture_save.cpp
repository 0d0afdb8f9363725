// Saving in the format the name asks for: the choice by extension, round
// trips through our own readers, ImageMagick's view of each file, and the
// reasons a failed save gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>

#include "bench/Photo.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/PictureProbe.h"
#include "platform/picture/Magick.h"
#include "platform/picture/PictureInternal.h"
#include "support/FileSizeLimit.h"
#include "support/NoWriteAccess.h"
#include "support/AddressSpace.h"
#include "support/PeakMemory.h"

namespace vopa::testing {
namespace {

// Peak signal-to-noise ratio over the three channels, in dB.
double Psnr(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qRed(p[x]) - qRed(q[x]), dg = qGreen(p[x]) - qGreen(q[x]), db = qBlue(p[x]) - qBlue(q[x]);
            sum += double(dr * dr + dg * dg + db * db);
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 1e9 : 10 * std::log10(255.0 * 255.0 / mse);
}

int CountColours(const QImage& img)
{
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
    return int(seen.size());
}

// What ImageMagick's identify says of a file with format, e.g. "%m".
QString Identify(const QString& path, const QString& format)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-format"), format, path});
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

class SaveFormat : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QImage SaveAndLoad(const QImage& img, const QString& name)
    {
        QString error;
        EXPECT_TRUE(SavePicture(img, Path(name), &error)) << error.toStdString();
        const PictureResult r = LoadPicture(Path(name));
        EXPECT_TRUE(r.ok()) << name.toStdString() << ": " << r.error.toStdString();
        EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
        return r.image;
    }
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    QTemporaryDir dir_;
};

TEST(PictureFormatForName, TheExtensionChoosesWhateverItsCase)
{
    const struct {
        const char* name;
        PictureFormat format;
    } cases[] = {
        {"a.png", PictureFormat::Png},        {"/x/A.PNG", PictureFormat::Png},     {"a.jpg", PictureFormat::Jpeg},
        {"a.JpEg", PictureFormat::Jpeg},      {"a.jpe", PictureFormat::Jpeg},       {"a.JFIF", PictureFormat::Jpeg},
        {"a.gif", PictureFormat::Gif},        {"a.Gif", PictureFormat::Gif},        {"a.bmp", PictureFormat::Bmp},
        {"a.BmP", PictureFormat::Bmp},        {"picture", PictureFormat::Bmp},      {"a.tiff", PictureFormat::Bmp},
        {"a.png.bak", PictureFormat::Bmp},    {"a.jpgx", PictureFormat::Bmp},       {"a.", PictureFormat::Bmp},
        {"/x/folder.png/picture", PictureFormat::Bmp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormatForName(QString::fromUtf8(c.name)), c.format) << c.name;
}

TEST_F(SaveFormat, PngAndGifOfFewColoursComeBackExactly)
{
    const QImage sample = Sample(67, 23);  // many colours
    EXPECT_EQ(SaveAndLoad(sample, "sample.png"), sample);
    const QImage photo = Photo(301, 97);
    EXPECT_EQ(SaveAndLoad(photo, "photo.png"), photo);

    // GIF keeps 1, 2, 3, 255 and 256 colours exactly.
    for (int colours : {1, 2, 3, 255, 256}) {
        QImage img(37, 19, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int i = (x * 7 + y * 3) % colours;
                img.setPixel(x, y, qRgb(i, 255 - i, (i * 37) & 255));
            }
        ASSERT_EQ(CountColours(img), colours);
        EXPECT_EQ(SaveAndLoad(img, "few.gif"), img) << colours << " colours";
    }
}

TEST_F(SaveFormat, JpegKeepsPhotosAndFlatColoursClose)
{
    const QImage photo = Photo(4000, 3000);
    const QImage back = SaveAndLoad(photo, "photo.jpg");
    ASSERT_EQ(back.size(), photo.size());
    EXPECT_GE(Psnr(photo, back), 36.0);

    for (QRgb colour : {qRgb(200, 30, 90), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(12, 250, 7), qRgb(128, 128, 128)}) {
        QImage flat(50, 30, QImage::Format_RGB32);
        flat.fill(colour);
        const PixelDiff d = ComparePixels(SaveAndLoad(flat, "flat.jpeg"), flat);
        EXPECT_LE(d.max, 2) << std::hex << colour;
    }
}

TEST_F(SaveFormat, GifOfManyColoursIsReducedTo256)
{
    // The small picture is reduced whole on one core, the large one from a
    // sample on two.
    for (QSize size : {QSize(400, 300), QSize(4000, 3000)}) {
        const QImage photo = Photo(size.width(), size.height());
        ASSERT_GT(CountColours(photo), 256);
        const QImage back = SaveAndLoad(photo, "photo.gif");
        ASSERT_EQ(back.size(), photo.size());
        EXPECT_LE(CountColours(back), 256) << size.width();
        EXPECT_GE(Psnr(photo, back), 28.0) << size.width();
    }
}

int ThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(GifReduction, IsTheSameOnOneCoreAndTwoAndLeavesNoThreads)
{
    const QImage photo = Photo(1200, 900);
    const int threads = ThreadCount();
    std::vector<std::uint32_t> palette[2];
    std::vector<std::uint8_t> indices[2];
    for (int cores = 1; cores <= 2; ++cores)
        ASSERT_TRUE(picture::ReduceColours(photo, palette[cores - 1], indices[cores - 1], cores == 2));
    EXPECT_EQ(palette[0], palette[1]);
    EXPECT_TRUE(indices[0] == indices[1]);
    EXPECT_EQ(ThreadCount(), threads);
}

TEST(GifReduction, ThinStripesKeepTheirColour)
{
    // A large picture's palette comes from a sample of its pixels: a pure
    // colour on every second, third or fourth column must still be in it.
    for (int period : {2, 3, 4}) {
        QImage img = Photo(1200, 900);
        for (int y = 0; y < img.height(); ++y)
            for (int x = period - 1; x < img.width(); x += period) img.setPixel(x, y, qRgb(255, 0, 0));
        std::vector<std::uint32_t> palette;
        std::vector<std::uint8_t> indices;
        ASSERT_TRUE(picture::ReduceColours(img, palette, indices, true));
        double error = 0;
        int count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = period - 1; x < img.width(); x += period, ++count) {
                const std::uint32_t c = palette[indices[std::size_t(y) * std::size_t(img.width()) + std::size_t(x)]];
                error += std::abs(int(c >> 16 & 255) - 255) + int(c >> 8 & 255) + int(c & 255);
            }
        EXPECT_LT(error / count, 12.0) << "every " << period << " columns";
    }
}

TEST_F(SaveFormat, ImageMagickNamesTheFormatTheNameAsks)
{
    if (!HaveMagick()) GTEST_SKIP() << "needs ImageMagick";
    const QImage img = Sample(40, 30);
    const struct {
        const char* name;
        const char* format;
    } cases[] = {{"a.png", "PNG"},   {"a.JPG", "JPEG"},  {"a.jpeg", "JPEG"}, {"a.jpe", "JPEG"}, {"a.jfif", "JPEG"},
                 {"a.gif", "GIF"},   {"a.bmp", "BMP3"},  {"a.BmP", "BMP3"},  {"noext", "BMP3"}, {"a.tif", "BMP3"}};
    // (BMP3: ImageMagick's name for the Windows 3 bitmap, the 40-byte header.)
    for (const auto& c : cases) {
        const QString path = Path(QString::fromUtf8(c.name));
        ASSERT_TRUE(SavePicture(img, path));
        EXPECT_EQ(Identify(path, "%m").toStdString(), c.format) << c.name;
    }
    // PNG: 8-bit RGB, no alpha (IHDR's bit depth and colour type).
    const QByteArray png = ReadAll(Path("a.png"));
    ASSERT_GT(png.size(), 26);
    EXPECT_EQ(int(png[24]), 8);
    EXPECT_EQ(int(png[25]), 2);
    // JPEG: quality 92, no chroma subsampling, baseline (SOF0), JFIF.
    EXPECT_EQ(Identify(Path("a.JPG"), "%Q %[jpeg:sampling-factor]").toStdString(), "92 1x1,1x1,1x1");
    const QByteArray jpg = ReadAll(Path("a.JPG"));
    EXPECT_TRUE(jpg.contains(QByteArray::fromHex("ffc0")));
    EXPECT_FALSE(jpg.contains(QByteArray::fromHex("ffc2")));
    EXPECT_EQ(jpg.mid(6, 4), "JFIF");
    // No extension is added.
    EXPECT_FALSE(QFile::exists(Path("noext.bmp")));
}

TEST(WriteFailureReason, SaysWhyInKorean)
{
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {EACCES, "쓰기 권한이 없습니다."},           {EPERM, "쓰기 권한이 없습니다."},
        {ENOSPC, "디스크 공간이 부족합니다."},       {EDQUOT, "디스크 공간이 부족합니다."},
        {EISDIR, "같은 이름의 폴더가 있습니다."},    {EROFS, "읽기 전용 파일 시스템입니다."},
        {ENOENT, "파일이나 폴더를 찾을 수 없습니다."}, {ENOTDIR, "파일이나 폴더를 찾을 수 없습니다."},
        {EFBIG, "파일이 너무 큽니다."},              {EIO, "알 수 없는 오류입니다. (오류 5)"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(c.error), QString::fromUtf8(c.text)) << c.error;
}

TEST_F(SaveFormat, FailedSavesKeepTheOldFileAndSayWhy)
{
    // Every format, every writer: the old file stays, no temporary file is
    // left, and the reason is the user's.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
    ASSERT_TRUE(WriteAll(Path("plain"), "x"));
    for (const char* name : {"old.png", "old.jpg", "old.gif", "old.bmp"}) {
        const QString path = Path(QString::fromUtf8(name));
        ASSERT_TRUE(WriteAll(path, "old"));
        QString error;
        {
            vopa::test::FileSizeLimit limit(512);
            EXPECT_FALSE(SavePicture(Photo(300, 200), path, &error)) << name;
        }
        EXPECT_EQ(error, QStringLiteral("파일이 너무 큽니다.")) << name;
        {
            vopa::test::NoWriteAccess readOnly(dir_.path());
            EXPECT_FALSE(SavePicture(Sample(8, 8), path, &error)) << name;
        }
        EXPECT_EQ(error, QStringLiteral("쓰기 권한이 없습니다.")) << name;
        EXPECT_EQ(ReadAll(path), "old") << name;
    }
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"folder.png", "같은 이름의 폴더가 있습니다."},
                 {"plain/a.gif", "파일이나 폴더를 찾을 수 없습니다."},
                 {"missing/a.jpg", "파일이나 폴더를 찾을 수 없습니다."}};
    for (const auto& c : cases) {
        for (auto save : {&SavePicture, &SavePictureOwnedPath}) {
            QString error;
            EXPECT_FALSE(save(Sample(4, 4), Path(QString::fromUtf8(c.name)), &error)) << c.name;
            EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.name;
        }
    }
    EXPECT_EQ(Entries(), (QStringList{"folder.png", "old.bmp", "old.gif", "old.jpg", "old.png", "plain"}));

    // A file the user may not write stays, though the folder would let it
    // be replaced.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
    {
        vopa::test::NoWriteAccess readOnly(Path("old.png"));
        QString error;
        EXPECT_FALSE(SavePicture(Sample(8, 8), Path("old.png"), &error));
        EXPECT_EQ(error, QStringLiteral("쓰기 권한이 없습니다."));
    }
    EXPECT_EQ(ReadAll(Path("old.png")), "old");
}

TEST_F(SaveFormat, AReducedGifHoldsNoCopyOfThePicture)
{
    // libimagequant reads the rows as it needs them: what the save adds is
    // the indices (a byte a pixel) and the library's own small tables, not
    // another picture of four bytes a pixel (with them, six and more).
    const QImage photo = Photo(4000, 3000);
    test::PeakMemory cost;
    if (!cost.Available()) GTEST_SKIP() << "/proc/self/clear_refs cannot reset the peak here";
    QString error;
    ASSERT_TRUE(SavePicture(photo, Path("photo.gif"), &error)) << error.toStdString();
    const qint64 added = cost.AddedBytes(), pixels = qint64(photo.width()) * photo.height();
    EXPECT_LT(added, 3 * pixels) << added / pixels << " bytes a pixel";
    std::printf("[ info ] a 4000x3000 GIF save: %lld kB more memory at the peak\n", (long long)(added >> 10));
}

TEST_F(SaveFormat, AWriterWithoutMemoryFailsTheSaveInsteadOfEndingTheProgram)
{
    // With the address space nearly used up, a save whose working memory
    // cannot be had returns false, says why and keeps the old file; the
    // failed allocation must not end the process.
    const QImage photo = Photo(3000, 2000);
    for (const char* name : {"big.gif", "big.png", "big.jpg", "big.bmp"}) {
        const QString path = Path(QString::fromUtf8(name));
        ASSERT_TRUE(WriteAll(path, "old"));
        const int status = test::ExitWithLittleMemory(4u << 20, [&] {
            QString error;
            const bool saved = SavePicture(photo, path, &error);
            return saved ? 1 : error.isEmpty() ? 2 : 0;
        });
        // 1: it saved all the same (the writer needed no more memory), fine too
        EXPECT_TRUE(status == 0 || status == 1) << name << ": " << status
                                                << " (-1 a signal, 2 no reason, 3 no limit, 4 an exception escaped)";
        if (status == 0) EXPECT_EQ(ReadAll(path), "old") << name;
    }
}

TEST_F(SaveFormat, EveryFormatKeepsTheModeAndWritesThroughLinks)
{
    for (const char* name : {"t.png", "t.jpg", "t.gif", "t.bmp"}) {
        const QString target = Path(QString::fromUtf8(name));
        const QString link = Path(QStringLiteral("link-") + QString::fromUtf8(name));
        ASSERT_TRUE(WriteAll(target, "old"));
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        ASSERT_TRUE(QFile::setPermissions(target, mode));
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_TRUE(SavePicture(Sample(5, 5), link)) << name;
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        EXPECT_EQ(QFile::permissions(target) & ~user, mode) << name;
        EXPECT_TRUE(LoadPicture(target).ok()) << name;
    }
}

// A one-pixel GIF89a on a w x h screen, black and white palette, whose
// graphic control block makes colour 1 transparent; its pixel is colour
// `pixel`.
QByteArray TinyGif(int screenW, int screenH, int pixel)
{
    QByteArray g = QByteArray::fromHex("474946383961");
    g += char(screenW);
    g += '\0';
    g += char(screenH);
    g += '\0';
    g += QByteArray::fromHex("80 00 00 000000 ffffff 21f904 01 0000 01 00 2c 0000 0000 0100 0100 00 02 02");
    g += pixel ? QByteArray::fromHex("4c01") : QByteArray::fromHex("4401");  // clear, the index, end
    g += QByteArray::fromHex("00 3b");
    return g;
}

TEST_F(SaveFormat, TheProbeFindsExtraImagesAndTransparentPixels)
{
    struct Case {
        const char* name;
        QByteArray bytes;                  // the file, or empty: made by convert
        QStringList convert;               // ImageMagick's arguments before the file name
        bool severalFrames, transparent;
    };
    const Case cases[] = {
        {"used.gif", TinyGif(1, 1, 1), {}, false, true},
        {"unused.gif", TinyGif(1, 1, 0), {}, false, false},
        {"uncovered.gif", TinyGif(2, 1, 0), {}, false, true},  // the screen beside the frame
        {"two.gif", {}, {"-size", "6x4", "xc:red", "xc:blue"}, true, false},
        {"opaque.png", {}, {"-size", "6x4", "xc:red"}, false, false},
        {"alpha-opaque.png", {}, {"-size", "6x4", "xc:red", "-alpha", "set", "-define", "png:color-type=6"}, false, false},
        {"one-clear.png", {}, {"-size", "6x4", "xc:red", "-alpha", "set", "-fill", "none", "-draw", "color 5,3 point"},
         false, true},
        {"interlaced.png", {}, {"-size", "6x4", "xc:red", "-alpha", "set", "-fill", "none", "-draw", "color 5,3 point",
                                "-interlace", "PNG"}, false, true},
        {"palette.png", {}, {"-size", "6x4", "xc:red", "-alpha", "set", "-fill", "none", "-draw", "color 0,0 point",
                             "-define", "png:format=png8"}, false, true},
        {"deep.png", {}, {"-size", "6x4", "xc:rgba(255,0,0,0.99999)", "-depth", "16", "-define", "png:format=png64"},
         false, true},
        {"bitmap.bmp", EncodeBMP24(Sample(3, 3)), {}, false, false},
        {"missing.png", {}, {}, false, false},
    };
    for (const Case& c : cases) {
        const QString path = Path(QString::fromUtf8(c.name));
        if (!c.bytes.isEmpty()) ASSERT_TRUE(WriteAll(path, c.bytes));
        if (!c.convert.isEmpty()) {
            if (!HaveMagick()) continue;
            QString output;
            ASSERT_TRUE(RunConvert(c.convert + QStringList{path}, &output)) << output.toStdString();
        }
        const ExistingPicture found = ProbeExistingPicture(path);
        EXPECT_EQ(found.severalFrames, c.severalFrames) << c.name;
        EXPECT_EQ(found.transparent, c.transparent) << c.name;
    }
    // Through a link, as the save follows it.
    ASSERT_TRUE(QFile::link(Path("two.gif"), Path("link.gif")));
    EXPECT_EQ(ProbeExistingPicture(Path("link.gif")).severalFrames, HaveMagick());
}

}  // namespace
}  // namespace vopa::testing
