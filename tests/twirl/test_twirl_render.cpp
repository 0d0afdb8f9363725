// The twirl render and the preview, on plain surfaces.
#include "support/TwirlReference.h"
#include "platform/Picture.h"
#include "plugins/twirl/Twirl.h"

#include <gtest/gtest.h>


using namespace vopa;
using vopa::test::DistinctPicture;
using vopa::test::ReferenceTwirl;

namespace {

void Put(Surface& s, const QImage& img)
{
    s.SetScaleSize(img.width(), img.height());
    QRect all = s.Bounds();
    s.BeginWrite(all) = img.convertToFormat(QImage::Format_RGB32);
    s.TakeDirty();
}

struct Rendered {
    QImage image;
    twirl::PaintedMask painted;
};

Rendered Render(const QImage& picture, double a)
{
    Surface source, dest;
    Put(source, picture);
    Put(dest, picture);
    Rendered out;
    EXPECT_TRUE(out.painted.Allocate(picture.width(), picture.height()));
    twirl::RenderTwirl(source, dest, a, out.painted, nullptr);
    out.image = dest.Image().copy();
    return out;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(TwirlRender, RingGeometry)
{
    const struct { int W, H; double a, cx, cy, r0, k; } cases[] = {
        {4, 4, 100, 2, 2, 2, 100 / 200.0},
        {200, 100, 50, 100, 50, 50, 50 / 10000.0},     // wide: half the height
        {5, 8, -40, 2.5, 4, 2, -40 / 400.0},           // tall: 4 - round(1.5) = 2
        {7, 12, 10, 3.5, 6, 4, 10 / 600.0},            // 6 - round(2.5) = 6 - 2
        {3, 1, 0, 1.5, 0.5, 0.5, 0},
    };
    for (const auto& c : cases) {
        const twirl::Rings g = twirl::RingsFor(c.W, c.H, c.a);
        EXPECT_DOUBLE_EQ(g.cx, c.cx) << c.W << "x" << c.H;
        EXPECT_DOUBLE_EQ(g.cy, c.cy) << c.W << "x" << c.H;
        EXPECT_DOUBLE_EQ(g.r0, c.r0) << c.W << "x" << c.H;
        EXPECT_DOUBLE_EQ(g.k, c.k) << c.W << "x" << c.H;
    }
    // A picture far taller than wide still twirls inside half its width.
    EXPECT_DOUBLE_EQ(twirl::RingsFor(2, 70000, 1).r0, 1);
}

TEST(TwirlRender, SmallPicturesMatchTheWrittenLoopsExactly)
{
    for (QSize size : {QSize(4, 4), QSize(5, 3), QSize(7, 9), QSize(16, 16), QSize(33, 20)}) {
        const QImage picture = DistinctPicture(size.width(), size.height());
        for (double a : {-100.0, -37.0, 0.0, 50.0, 100.0}) {
            std::vector<std::uint8_t> painted;
            const QImage expected = ReferenceTwirl(picture, a, &painted);
            const Rendered got = Render(picture, a);
            EXPECT_TRUE(SamePixels(got.image, expected)) << size.width() << "x" << size.height() << " a=" << a;
            bool sameMask = true;
            for (int y = 0; y <= size.height(); ++y)
                for (int x = 0; x <= size.width(); ++x)
                    sameMask &= got.painted.Marked(x, y) == (painted[std::size_t(y) * (size.width() + 1) + x] != 0);
            EXPECT_TRUE(sameMask) << size.width() << "x" << size.height() << " a=" << a;
        }
    }
}

TEST(TwirlRender, SampleFromOutsideWritesNothingButMarksItsDestination)
{
    // On a 4 x 4 picture turned by 100, the outer ring's samples near angle
    // 0.3 lie outside the picture (column 4) and land on (3, 3). The pixel
    // keeps its colour and is marked, so no later sample changes it.
    const QImage picture = DistinctPicture(4, 4);
    const Rendered got = Render(picture, 100);
    EXPECT_TRUE(got.painted.Marked(3, 3));
    EXPECT_EQ(got.image.pixel(3, 3), picture.pixel(3, 3));
    // Were such samples not to mark their destination, a later one would
    // have written there.
    const QImage unmarked = ReferenceTwirl(picture, 100, nullptr, false);
    EXPECT_NE(unmarked.pixel(3, 3), picture.pixel(3, 3));
    EXPECT_TRUE(SamePixels(got.image, ReferenceTwirl(picture, 100)));
}

TEST(TwirlRender, AmountZeroGivesThePictureBack)
{
    const QImage picture = DistinctPicture(61, 40);
    EXPECT_TRUE(SamePixels(Render(picture, 0).image, picture));
}

TEST(TwirlRender, WidePictureTurnsOnlyInsideTheCircleOfItsHeight)
{
    const QImage picture = DistinctPicture(96, 32);
    const QImage got = Render(picture, 100).image;
    const double cx = 48, cy = 16;
    int insideChanged = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            const double dist = std::hypot(x - cx, y - cy);
            if (dist > cy + 1)
                ASSERT_EQ(got.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
            else if (got.pixel(x, y) != picture.pixel(x, y))
                ++insideChanged;
        }
    EXPECT_GT(insideChanged, 32 * 32 / 2);
}

TEST(TwirlRender, EveryPixelMatchesTheWrittenLoopsOnALargePicture)
{
    // The render takes cos(rot + t) by angle addition, which may differ from
    // the direct cosine in the last bits; on these pictures no coordinate
    // lies close enough to a half for that to move a pixel.
    const QImage picture = DistinctPicture(1024, 768);
    for (double a : {100.0, -63.0}) {
        const QImage expected = ReferenceTwirl(picture, a);
        const QImage got = Render(picture, a).image;
        qint64 differ = 0;
        for (int y = 0; y < 768; ++y) {
            const QRgb* p = reinterpret_cast<const QRgb*>(got.constScanLine(y));
            const QRgb* q = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < 1024; ++x) differ += (p[x] & 0xFFFFFF) != (q[x] & 0xFFFFFF);
        }
        EXPECT_EQ(differ, 0) << "amount " << a;
    }
}

TEST(TwirlRender, PicturesRenderedOnBothCoresMatchTheWrittenLoops)
{
    // Large enough for the two halves of the rows to render on two cores,
    // each with its own part of the mask: wide and tall, an odd height
    // putting the centre inside a row.
    for (QSize size : {QSize(1280, 820), QSize(821, 1281)}) {
        const QImage picture = DistinctPicture(size.width(), size.height());
        const double a = size.width() > size.height() ? 100.0 : -77.0;
        std::vector<std::uint8_t> painted;
        const QImage expected = ReferenceTwirl(picture, a, &painted);
        const Rendered got = Render(picture, a);
        qint64 differ = 0, marks = 0;
        for (int y = 0; y <= size.height(); ++y)
            for (int x = 0; x <= size.width(); ++x) {
                marks += got.painted.Marked(x, y) != (painted[std::size_t(y) * (size.width() + 1) + x] != 0);
                if (x < size.width() && y < size.height())
                    differ += (got.image.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
            }
        EXPECT_EQ(differ, 0) << size.width() << "x" << size.height();
        EXPECT_EQ(marks, 0) << size.width() << "x" << size.height();
    }
}

TEST(TwirlRender, RefusesWhatTheMemoryBudgetCannotHold)
{
    EXPECT_EQ(twirl::RenderBytes(100, 50), 4 * 100 * 50 + 13 * 51);  // one bit per mask position
    SetPictureMemoryBudgetForTesting(4 * 100 * 50);  // the picture fits, its render not
    EXPECT_FALSE(twirl::RenderFits(100, 50));
    SetPictureMemoryBudgetForTesting(twirl::RenderBytes(100, 50));
    EXPECT_TRUE(twirl::RenderFits(100, 50));
    SetPictureMemoryBudgetForTesting(0);
    EXPECT_FALSE(twirl::RenderFits(1 << 20, 1 << 20));
}

TEST(TwirlPreview, AmountZeroDrawsACrossAndTheEndsDrawSpirals)
{
    Surface pic(true);
    pic.SetOuterSize(149, 149);  // inner 147: the centre is at 73.5
    pic.SetBackColor(0xFFFFFF);
    twirl::DrawTwirl(pic, 0);
    int black = 0;
    for (int y = 0; y < 147; ++y)
        for (int x = 0; x < 147; ++x)
            if (pic.Point(x, y) == 0) {
                ++black;
                EXPECT_TRUE(x == 74 || y == 74) << x << "," << y;  // 73.5 rounds to even
            }
    EXPECT_EQ(black, 147 + 147 - 1);  // the arms reach past the edges
    for (double a : {-100.0, 100.0}) {
        twirl::DrawTwirl(pic, a);
        int offCross = 0;
        for (int y = 0; y < 147; ++y)
            for (int x = 0; x < 147; ++x) offCross += pic.Point(x, y) == 0 && x != 74 && y != 74;
        EXPECT_GT(offCross, 200) << a;
    }
    // Negative amounts turn the other way.
    Surface left(true), right(true);
    for (Surface* s : {&left, &right}) s->SetOuterSize(149, 149);
    twirl::DrawTwirl(left, -100);
    twirl::DrawTwirl(right, 100);
    EXPECT_NE(left.Image(), right.Image());
}
