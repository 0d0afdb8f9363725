// Saving pictures (file layout, atomic replacement, symbolic links) and the
// memory guard for pictures whose header asks for too much.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdio>

#include "platform/Picture.h"
#include "platform/picture/BmpBuilder.h"
#include "platform/picture/Magick.h"
#include "platform/picture/PictureInternal.h"
#include "support/FileSizeLimit.h"

namespace vopa::testing {
namespace {

class PictureSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Names in the folder, hidden ones too: left-over temporary files show up here.
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    static bool IsLink(const QString& p) { return QFileInfo(p).isSymLink(); }

    QTemporaryDir dir_;
};

TEST_F(PictureSave, WritesA24BitBottomUpBmpWithPaddedRows)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(2, 0, qRgb(0, 0, 255));
    img.setPixel(0, 1, qRgb(255, 255, 255));
    img.setPixel(1, 1, qRgb(0, 0, 0));
    img.setPixel(2, 1, qRgb(0x12, 0x34, 0x56));
    const QByteArray expected = QByteArray::fromHex(
        "424d 4e000000 00000000 36000000"               // BM, file size 78, pixels at 54
        "28000000 03000000 02000000 0100 1800"          // 40-byte header, 3 x 2, 24 bits
        "00000000 18000000 c40e0000 c40e0000 00000000 00000000"
        "ffffff 000000 563412 000000"                   // bottom row first, B G R, padded to 12
        "0000ff 00ff00 ff0000 000000");
    EXPECT_EQ(EncodeBMP24(img).toHex(' '), expected.toHex(' '));

    // A name without an extension, and from other pixel formats too.
    const QString path = Path("picture");
    ASSERT_TRUE(SavePicture(img.convertToFormat(QImage::Format_ARGB32), path));
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_TRUE(EncodeBMP24(QImage()).isEmpty());
}

TEST_F(PictureSave, SavedPicturesLoadBackExactly)
{
    for (QSize size : {QSize(1, 1), QSize(2, 3), QSize(5, 4), QSize(64, 3), QSize(301, 7)}) {
        const QImage img = Sample(size.width(), size.height());
        const QString path = Path("round.bmp");
        ASSERT_TRUE(SavePicture(img, path));
        const PictureResult r = LoadPicture(path);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image, img) << size.width() << "x" << size.height();
    }
}

TEST_F(PictureSave, FailedSaveReportsAndCreatesNothing)
{
    ASSERT_TRUE(WriteAll(Path("plain-file"), "x"));
    const QString paths[] = {Path("plain-file/picture.bmp"), Path("missing-folder/picture.bmp")};
    for (const QString& path : paths) {
        for (auto save : {&SavePicture, &SavePictureOwnedPath}) {
            QString error;
            EXPECT_FALSE(save(Sample(4, 4), path, &error)) << path.toStdString();
            EXPECT_FALSE(error.isEmpty());
        }
    }
    EXPECT_EQ(Entries(), QStringList{"plain-file"});
}

TEST_F(PictureSave, WriteFailingHalfwayKeepsTheOldFile)
{
    const QString path = Path("picture.bmp");
    const QByteArray old = EncodeBMP24(Sample(3, 3));
    for (auto save : {&SavePicture, &SavePictureOwnedPath}) {
        ASSERT_TRUE(WriteAll(path, old));
        QString error;
        {
            vopa::test::FileSizeLimit limit(8192);
            EXPECT_FALSE(save(Sample(200, 200), path, &error));  // 120 kB
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(Entries(), QStringList{"picture.bmp"});
        EXPECT_FALSE(save(QImage(), path, &error));
        EXPECT_EQ(ReadAll(path), old);
    }
}

TEST_F(PictureSave, UserPathThroughLinksWritesTheFinalTarget)
{
    const QImage img = Sample(6, 5);
    ASSERT_TRUE(WriteAll(Path("target.bmp"), "old"));
    ASSERT_TRUE(QFile::link(Path("target.bmp"), Path("middle.bmp")));
    ASSERT_TRUE(QFile::link(Path("middle.bmp"), Path("link.bmp")));
    ASSERT_TRUE(SavePicture(img, Path("link.bmp")));
    EXPECT_TRUE(IsLink(Path("link.bmp")));
    EXPECT_TRUE(IsLink(Path("middle.bmp")));
    EXPECT_EQ(ReadAll(Path("target.bmp")), EncodeBMP24(img));

    // A link to a file not there yet creates that file.
    ASSERT_TRUE(QFile::link(Path("new.bmp"), Path("dangling.bmp")));
    ASSERT_TRUE(SavePicture(img, Path("dangling.bmp")));
    EXPECT_TRUE(IsLink(Path("dangling.bmp")));
    EXPECT_EQ(ReadAll(Path("new.bmp")), EncodeBMP24(img));
    EXPECT_EQ(Entries(), (QStringList{"dangling.bmp", "link.bmp", "middle.bmp", "new.bmp", "target.bmp"}));
}

TEST_F(PictureSave, OwnedPathReplacesWhateverSitsThere)
{
    const QImage img = Sample(6, 5);
    const QByteArray bmp = EncodeBMP24(img);
    ASSERT_TRUE(WriteAll(Path("elsewhere.bmp"), "not ours"));

    ASSERT_TRUE(QFile::link(Path("elsewhere.bmp"), Path("exchange.bmp")));
    ASSERT_TRUE(SavePictureOwnedPath(img, Path("exchange.bmp")));
    EXPECT_FALSE(IsLink(Path("exchange.bmp")));
    EXPECT_EQ(ReadAll(Path("exchange.bmp")), bmp);
    EXPECT_EQ(ReadAll(Path("elsewhere.bmp")), "not ours");

    ASSERT_TRUE(QFile::link(Path("nowhere.bmp"), Path("swatch.bmp")));  // dangling
    ASSERT_TRUE(SavePictureOwnedPath(img, Path("swatch.bmp")));
    EXPECT_FALSE(IsLink(Path("swatch.bmp")));
    EXPECT_FALSE(QFileInfo::exists(Path("nowhere.bmp")));

    ASSERT_TRUE(SavePictureOwnedPath(Sample(2, 2), Path("exchange.bmp")));  // a plain file
    EXPECT_EQ(ReadAll(Path("exchange.bmp")), EncodeBMP24(Sample(2, 2)));

    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
    QString error;
    EXPECT_FALSE(SavePictureOwnedPath(img, Path("folder.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(Path("folder.bmp")).isDir());
    EXPECT_EQ(Entries(), (QStringList{"elsewhere.bmp", "exchange.bmp", "folder.bmp", "swatch.bmp"}));
}

TEST(PictureLoad, ChoosesTheDecoderByContentNotName)
{
    QTemporaryDir dir;
    const QImage img = Sample(9, 4);
    const QString path = dir.filePath("really-a-bitmap.gif");
    ASSERT_TRUE(WriteAll(path, EncodeBMP24(img)));
    const PictureResult r = LoadPicture(path);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image, img);

    const PictureResult missing = LoadPicture(dir.filePath("absent.bmp"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());
    const PictureResult folder = LoadPicture(dir.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_FALSE(folder.error.isEmpty());
}

// ---- memory guard --------------------------------------------------------

class BudgetOverride {
public:
    explicit BudgetOverride(std::int64_t bytes) { picture::SetMemoryBudgetForTesting(bytes); }
    ~BudgetOverride() { picture::SetMemoryBudgetForTesting(0); }
};

QByteArray BmpHeaderClaiming(std::int32_t width, std::int32_t height)
{
    BmpFile f;
    f.width = width;
    f.height = height;
    f.bpp = 24;
    f.pixels = QByteArray(64, '\x7f');
    QByteArray b = BuildBmp(f);
    for (int i = 0; i < 4; ++i) b[22 + i] = char(std::uint32_t(height) >> (8 * i));
    return b;
}

TEST(PictureLimits, HeadersClaimingMorePixelsThanMemoryAreRefused)
{
    const struct {
        std::int32_t w, h;
    } cases[] = {{3000000, 2000000}, {3000000, -2000000}, {INT32_MAX, INT32_MAX}, {1, INT32_MAX}};
    for (const auto& c : cases) {
        const PictureResult r = LoadPictureFromMemory(BmpHeaderClaiming(c.w, c.h));
        EXPECT_FALSE(r.ok()) << c.w << " x " << c.h;
        // Refused from the header (far too short, or the guard), not by an
        // allocation that failed.
        EXPECT_TRUE(r.problem == PictureProblem::TooShort || r.problem == PictureProblem::TooLarge)
            << r.error.toStdString();
        EXPECT_FALSE(r.error.startsWith("not enough memory")) << r.error.toStdString();
    }
}

// In a child process: raises the picture budget so the guard would admit
// anything, caps the address space 256 MB above what the process holds, and
// exits 0 exactly when the file is refused as far too short.
[[noreturn]] void LoadUnderACappedAddressSpace(const QByteArray& file)
{
    picture::SetMemoryBudgetForTesting(std::int64_t(1) << 40);
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const rlim_t cap = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    const rlimit l{cap, cap};
    setrlimit(RLIMIT_AS, &l);
    const PictureResult r = LoadPictureFromMemory(file);
    std::_Exit(!r.ok() && r.problem == PictureProblem::TooShort && r.width == 20000 && r.height == 20000 ? 0 : 1);
}

TEST(PictureLimits, AFarTooShortFileIsRefusedBeforeAnythingIsAllocated)
{
    // 60 bytes whose header claims 20000 x 20000 (1.6 GB of pixels). With
    // the budget raised so the memory guard would admit it, and the address
    // space capped well below the claimed size, only a reader that refuses
    // before allocating gives the short-file answer.
    BmpFile f;
    f.width = 20000;
    f.height = 1;
    f.pixels = QByteArray(6, '\0');
    QByteArray tiny = BuildBmp(f);
    for (int i = 0; i < 4; ++i) tiny[22 + i] = char(std::uint32_t(20000) >> (8 * i));
    tiny.truncate(60);
    ASSERT_EQ(tiny.size(), 60);
    EXPECT_EXIT(LoadUnderACappedAddressSpace(tiny), ::testing::ExitedWithCode(0), "");
}

TEST(PictureLimits, GifAndJpegScreensAreCheckedBeforeAllocating)
{
    BudgetOverride budget(std::int64_t(64) << 20);
    // GIF 65535 x 65535 logical screen with a 1x1 frame.
    const QByteArray gif = QByteArray::fromHex(
        "474946383961 ffff ffff 80 00 00 000000 ffffff"
        "2c 0000 0000 0100 0100 00 02 02 4401 00 3b");
    PictureResult r = LoadPictureFromMemory(gif);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.problem, PictureProblem::TooLarge) << r.error.toStdString();
    EXPECT_EQ(r.width, 65535);
    // The same file with a 2x2 screen decodes (so the bytes above are a valid GIF).
    QByteArray small = gif;
    small.replace(6, 4, QByteArray::fromHex("02000200"));
    r = LoadPictureFromMemory(small);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(2, 2));

    if (!HaveMagick()) GTEST_SKIP() << "JPEG part needs " << kConvert.toStdString();
    QTemporaryDir dir;
    const QString jpg = dir.filePath("small.jpg");
    ASSERT_TRUE(RunConvert({"-size", "16x8", "xc:orange", jpg}));
    QByteArray bytes = ReadAll(jpg);
    const qsizetype sof = bytes.indexOf(QByteArray::fromHex("ffc0"));
    ASSERT_GT(sof, 0);
    bytes.replace(sof + 5, 4, QByteArray::fromHex("ffdcffdc"));  // 65500 x 65500
    r = LoadPictureFromMemory(bytes);
    EXPECT_FALSE(r.ok());
    // A few hundred bytes cannot code 65500 x 65500 pixels in Huffman code.
    EXPECT_EQ(r.problem, PictureProblem::TooShort) << r.error.toStdString();
}

TEST(PictureLimits, LargePicturesThatFitLoad)
{
    const int w = 8000, h = 6000;
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = qRgb(x & 255, y & 255, (x + y) & 255);
    }
    PictureResult r = LoadPictureFromMemory(EncodeBMP24(img));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image, img);

    if (!HaveMagick()) GTEST_SKIP() << "JPEG part needs " << kConvert.toStdString();
    // Progressive JPEG keeps the whole picture's coefficients in memory.
    QTemporaryDir dir;
    const QString jpg = dir.filePath("large.jpg");
    ASSERT_TRUE(RunConvert({"-size", "8000x6000", "xc:gold", "-quality", "30", "-interlace", "Plane", jpg}));
    r = LoadPicture(jpg);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(w, h));
    EXPECT_TRUE(r.warning.isEmpty());
}

}  // namespace
}  // namespace vopa::testing
