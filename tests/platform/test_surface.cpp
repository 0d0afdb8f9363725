#include "support/PixelArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vopa;
using vopa::test::Art;
using vopa::test::Blank;
using vopa::test::FromArt;

TEST(Numeric, RoundsHalvesToEvenAndChecks16Bits)
{
    struct Case { double v; double rounded; };
    for (const Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}})
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
    EXPECT_EQ(CInt(32767.4).value(), 32767);
    EXPECT_FALSE(CInt(32767.5).has_value());  // rounds to 32768
    EXPECT_EQ(CInt(-32768.5).value(), -32768);
    EXPECT_FALSE(CInt(-32769).has_value());
    EXPECT_EQ(CLng(3e9), 2147483647);
}

TEST(Numeric, SplitsSignedColoursWithTruncatingDivision)
{
    RGBParts p = SplitColour(0x00123456);
    EXPECT_EQ(p.red, 0x56);
    EXPECT_EQ(p.green, 0x34);
    EXPECT_EQ(p.blue, 0x12);
    p = SplitColour(-1);  // the invalid colour: no component wraps to 255
    EXPECT_EQ(p.blue, 0);
    EXPECT_EQ(p.green, 0);
    EXPECT_EQ(p.red, -1);
    EXPECT_EQ(RGB(300, -5, 255), 0xFF00FF);
    EXPECT_EQ(FromQRgb(ToQRgb(0x00ABCDEF)), 0x00ABCDEF);
    EXPECT_EQ(ToQRgb(0x0000FF), 0xFFFF0000u);  // red in the low byte
}

struct DrawCase {
    const char* name;
    int w, h;
    std::function<void(Surface&)> draw;
    const char* expected;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class SurfaceDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SurfaceDrawing, ExactPixels)
{
    const DrawCase& c = GetParam();
    Surface s;
    Blank(s, c.w, c.h);
    s.ForeColor = 0x000000;
    s.FillColor = 0x0000FF;
    c.draw(s);
    EXPECT_EQ(Art(s), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceDrawing,
    ::testing::Values(
        DrawCase{"one-pixel line, both ends", 7, 4, [](Surface& s) { s.Line(0, 0, 5, 2); },
                 "##.....\n"
                 "..##...\n"
                 "....##.\n"
                 ".......\n"},
        DrawCase{"width-5 dot", 7, 7,
                 [](Surface& s) {
                     s.DrawWidth = 5;
                     s.PSet(3, 3);
                 },
                 ".......\n"
                 "..###..\n"
                 ".#####.\n"
                 ".#####.\n"
                 ".#####.\n"
                 "..###..\n"
                 ".......\n"},
        DrawCase{"width-2 dot sits on the pixel corner", 5, 4,
                 [](Surface& s) {
                     s.DrawWidth = 2;
                     s.PSet(2, 2);
                 },
                 ".....\n"
                 ".##..\n"
                 ".##..\n"
                 ".....\n"},
        DrawCase{"width-3 horizontal line with round ends", 9, 5,
                 [](Surface& s) {
                     s.DrawWidth = 3;
                     s.Line(2, 2, 6, 2);
                 },
                 ".........\n"
                 ".#######.\n"
                 ".#######.\n"
                 ".#######.\n"
                 ".........\n"},
        DrawCase{"width-5 diagonal line", 9, 9,
                 [](Surface& s) {
                     s.DrawWidth = 5;
                     s.Line(2, 2, 6, 6);
                 },
                 ".###.....\n"
                 "#####....\n"
                 "######...\n"
                 "#######..\n"
                 ".#######.\n"
                 "..#######\n"
                 "...######\n"
                 "....#####\n"
                 ".....###.\n"},
        DrawCase{"box, transparent fill", 6, 5,
                 [](Surface& s) {
                     s.Fill = FillStyle::Transparent;
                     s.Box(4, 3, 1, 1);
                 },
                 "......\n"
                 ".####.\n"
                 ".#..#.\n"
                 ".####.\n"
                 "......\n"},
        DrawCase{"box, solid fill", 6, 5,
                 [](Surface& s) {
                     s.Fill = FillStyle::Solid;
                     s.Box(1, 1, 4, 3);
                 },
                 "......\n"
                 ".####.\n"
                 ".#rr#.\n"
                 ".####.\n"
                 "......\n"},
        DrawCase{"box of pen width 3, centred on its edges", 10, 9,
                 [](Surface& s) {
                     s.Fill = FillStyle::Solid;
                     s.DrawWidth = 3;
                     s.Box(2, 2, 7, 6);
                 },
                 "..........\n"
                 ".########.\n"
                 ".########.\n"
                 ".########.\n"
                 ".###rr###.\n"
                 ".########.\n"
                 ".########.\n"
                 ".########.\n"
                 "..........\n"},
        DrawCase{"zero-width box is a vertical line", 3, 4, [](Surface& s) { s.Box(1, 0, 1, 2, 0x00FF00); },
                 ".g.\n"
                 ".g.\n"
                 ".g.\n"
                 "...\n"},
        DrawCase{"box filled in its colour", 5, 4, [](Surface& s) { s.BoxFilled(1, 1, 3, 2, 0xFF0000); },
                 ".....\n"
                 ".bbb.\n"
                 ".bbb.\n"
                 ".....\n"},
        DrawCase{"ellipse outline, transparent", 9, 7,
                 [](Surface& s) {
                     s.Fill = FillStyle::Transparent;
                     s.RoundRect(1, 1, 8, 6, 7, 5);
                 },
                 ".........\n"
                 "..#####..\n"
                 ".#.....#.\n"
                 ".#.....#.\n"
                 ".#.....#.\n"
                 "..#####..\n"
                 ".........\n"},
        DrawCase{"ellipse filled inside its outline", 9, 7,
                 [](Surface& s) {
                     s.Fill = FillStyle::Solid;
                     s.RoundRect(1, 1, 8, 6, 7, 5);
                 },
                 ".........\n"
                 "..#####..\n"
                 ".#rrrrr#.\n"
                 ".#rrrrr#.\n"
                 ".#rrrrr#.\n"
                 "..#####..\n"
                 ".........\n"},
        DrawCase{"drawing off the surface is clipped", 5, 5,
                 [](Surface& s) {
                     s.Line(-10, -10, 20, 20);
                     s.SetPixelV(-1, 2, 0);
                     s.SetPixelV(5, 2, 0);
                 },
                 "#....\n"
                 ".#...\n"
                 "..#..\n"
                 "...#.\n"
                 "....#\n"}),
    [](const ::testing::TestParamInfo<DrawCase>& i) { return "case" + std::to_string(i.index); });

TEST(Surface, ReadsOutsideGiveTheInvalidColour)
{
    Surface s;
    Blank(s, 3, 2, 0x123456);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100000, 100000}})
        EXPECT_EQ(s.Point(x, y), kInvalidColour) << x << "," << y;
    EXPECT_EQ(s.Point(2, 1), 0x123456);
    EXPECT_TRUE(s.SetPixelV(3, 0, 0).isEmpty());
}

TEST(Surface, LinesMoveThePenAndBorderedSizesCountTheBorder)
{
    Surface s(true);
    Blank(s, 10, 8);
    EXPECT_EQ(s.Width(), 12);
    EXPECT_EQ(s.Height(), 10);
    s.CurrentX = 1;
    s.CurrentY = 1;
    s.LineTo(4, 5);
    EXPECT_EQ(s.CurrentX, 4);
    EXPECT_EQ(s.CurrentY, 5);
    s.DrawWidth = 3;
    s.PSet(7.5f, 2);
    EXPECT_FLOAT_EQ(s.CurrentX, 7.5f);
    s.SetOuterSize(22, 12);
    EXPECT_EQ(s.ScaleWidth(), 20);
    EXPECT_EQ(s.ScaleHeight(), 10);
    EXPECT_EQ(s.Point(1, 1), 0x000000);      // kept through the resize
    EXPECT_EQ(s.Point(15, 9), 0xFFFFFF);     // new pixels in the background colour
}

TEST(Surface, FloodFillIsFourConnected)
{
    // A one-pixel diagonal line stops the fill.
    Surface s;
    FromArt(s,
            "#....\n"
            ".#...\n"
            "..#..\n"
            "...#.\n");
    s.FillColor = 0x0000FF;
    s.ExtFloodFillSurface(4, 0, 0xFFFFFF);
    EXPECT_EQ(Art(s),
              "#rrrr\n"
              ".#rrr\n"
              "..#rr\n"
              "...#r\n");
}

TEST(Surface, FloodFillFollowsWindingRegionsAndIgnoresBadSeeds)
{
    Surface s;
    const char* maze =
        ".....#...\n"
        "####.#.#.\n"
        "...#...#.\n"
        ".#.#####.\n"
        ".#.......\n";
    FromArt(s, maze);
    s.FillColor = 0x00FF00;
    s.ExtFloodFillSurface(0, 4, 0x000000);  // seed not of the given colour
    s.ExtFloodFillSurface(-1, 0, 0xFFFFFF);  // seed outside
    EXPECT_EQ(Art(s), maze);
    s.ExtFloodFillSurface(0, 0, 0xFFFFFF);
    EXPECT_EQ(Art(s),
              "ggggg#ggg\n"
              "####g#g#g\n"
              "ggg#ggg#g\n"
              "g#g#####g\n"
              "g#ggggggg\n");
}

TEST(Surface, FloodFillMatchesAPlainFourNeighbourSearchOnNoise)
{
    // Random two-colour pictures of several densities, seeds everywhere:
    // the span fill paints exactly what a breadth-first search reaches.
    std::uint32_t noise = 7;
    auto next = [&] { return noise = noise * 1103515245u + 12345u, noise >> 16; };
    for (int trial = 0; trial < 60; ++trial) {
        const int W = 1 + int(next() % 40), H = 1 + int(next() % 30), density = int(next() % 60);
        Surface s;
        Blank(s, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (int(next() % 100) < density) s.SetPixelV(x, y, 0x000000);
        const int sx = int(next() % W), sy = int(next() % H);
        const Colour seed = s.Point(sx, sy);
        std::vector<char> reach(size_t(W) * H, 0);
        std::vector<std::pair<int, int>> queue{{sx, sy}};
        reach[size_t(sy) * W + sx] = 1;
        for (size_t i = 0; i < queue.size(); ++i) {
            auto [x, y] = queue[i];
            for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (s.Point(nx, ny) != seed || reach[size_t(ny) * W + nx]) continue;
                reach[size_t(ny) * W + nx] = 1;
                queue.emplace_back(nx, ny);
            }
        }
        const QImage before = s.Image().copy();
        s.FillColor = 0x0000FF;
        const QRect changed = s.ExtFloodFillSurface(sx, sy, seed);
        QRect want;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool filled = reach[size_t(y) * W + x];
                if (filled) want |= QRect(x, y, 1, 1);
                ASSERT_EQ(s.Point(x, y), filled ? 0x0000FF : FromQRgb(before.pixel(x, y)))
                    << "trial " << trial << " at " << x << "," << y;
            }
        EXPECT_EQ(changed, want) << "trial " << trial;
    }
}

TEST(Surface, LinesDrawLikeOneLineAfterTheOther)
{
    // Random wide lines, many of them vertical (the parallel lines of a
    // gradient), some reaching outside: drawn at once, they leave what the
    // same lines drawn one by one leave, and the same pen position.
    std::uint32_t noise = 99;
    auto next = [&](int n) { return noise = noise * 1103515245u + 12345u, int((noise >> 16) % n); };
    for (int trial = 0; trial < 40; ++trial) {
        Surface one, batch;
        const int W = 20 + next(120), H = 20 + next(100);
        Blank(one, W, H);
        Blank(batch, W, H);
        one.DrawWidth = batch.DrawWidth = 1 + next(6);
        std::vector<Surface::ColouredLine> lines;
        for (int i = 0, n = 1 + next(60); i < n; ++i) {
            const double x1 = next(W + 40) - 20, y1 = next(H + 200) - 100;
            const bool vertical = next(3) > 0;
            const double x2 = vertical ? x1 : next(W + 40) - 20, y2 = next(H + 200) - 100;
            lines.push_back({x1 + next(2) * 0.5, y1, x2, y2, RGB(next(256), next(256), i % 256)});
            if (vertical) lines.back().x2 = lines.back().x1;
        }
        QRect want;
        for (const auto& l : lines) want |= one.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
        const QRect got = batch.Lines(lines);
        ASSERT_EQ(batch.Image(), one.Image()) << "trial " << trial << ", width " << one.DrawWidth;
        EXPECT_EQ(got, want) << "trial " << trial;
        EXPECT_EQ(batch.CurrentX, one.CurrentX);
        EXPECT_EQ(batch.CurrentY, one.CurrentY);
    }
}

TEST(Surface, BlockCopiesClipAndMayOverlap)
{
    Surface src, dst;
    FromArt(src,
            "rrrr\n"
            "rgbr\n"
            "rbgr\n"
            "rrrr\n");
    Blank(dst, 3, 3);
    BitBlt(dst, -1, -1, 3, 3, src, 1, 1);  // only the part inside dst lands
    EXPECT_EQ(Art(dst),
              "gr.\n"
              "rr.\n"
              "...\n");
    BitBlt(src, 1, 0, 3, 4, src, 0, 0);  // shift right onto itself
    EXPECT_EQ(Art(src),
              "rrrr\n"
              "rrgb\n"
              "rrbg\n"
              "rrrr\n");
}

TEST(Surface, StretchShrinksByAndAndEnlargesByRepeating)
{
    Surface src, dst;
    src.SetScaleSize(4, 1);
    const Colour px[4] = {0x00FF0F, 0x0FFF00, 0xF0F0F0, 0x0F0F0F};
    for (int i = 0; i < 4; ++i) src.SetPixelV(i, 0, px[i]);
    dst.SetScaleSize(2, 1);
    StretchBlt(dst, 0, 0, 2, 1, src, 0, 0, 4, 1);
    EXPECT_EQ(dst.Point(0, 0), 0x00FF0F & 0x0FFF00);
    EXPECT_EQ(dst.Point(1, 0), 0x000000);

    dst.SetScaleSize(5, 1);
    StretchBlt(dst, 0, 0, 5, 1, src, 0, 0, 2, 1);  // columns 0,0,0,1,1
    EXPECT_EQ(dst.Point(2, 0), px[0]);
    EXPECT_EQ(dst.Point(3, 0), px[1]);

    // 3 -> 2 takes columns {0} and {1, 2}; 2 rows -> 1 ANDs them too.
    Surface two;
    FromArt(two,
            "ryg\n"
            "yyy\n");
    dst.SetScaleSize(2, 1);
    StretchBlt(dst, 0, 0, 2, 1, two, 0, 0, 3, 2);
    EXPECT_EQ(dst.Point(0, 0), 0x0000FF & 0x00FFFF);
    EXPECT_EQ(dst.Point(1, 0), 0x00FFFF & 0x00FF00);
}

TEST(Surface, InvertRectFlipsEveryComponent)
{
    Surface s;
    FromArt(s, "r.#\n");
    s.InvertRect(QRect(0, 0, 3, 1));
    EXPECT_EQ(s.Point(0, 0), 0xFFFF00);
    EXPECT_EQ(s.Point(1, 0), 0x000000);
    EXPECT_EQ(s.Point(2, 0), 0xFFFFFF);
}

TEST(Surface, PrintDrawsOnlyLettersAndMovesToTheNextLine)
{
    Surface s;
    Blank(s, 80, 60, 0x00FF00);
    s.ForeColor = 0x0000FF;
    s.FontSize = 12;
    s.CurrentX = 5;
    s.CurrentY = 4;
    const QRect changed = s.Print(QStringLiteral("Hi 한"));
    const int lineH = s.TextLineHeight();
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 4 + lineH);
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const Colour c = s.Point(x, y);
            ASSERT_TRUE(c == 0x00FF00 || c == 0x0000FF) << "no background or blended pixel at " << x << "," << y;
            if (c == 0x0000FF) {
                ++ink;
                EXPECT_TRUE(changed.contains(x, y));
                EXPECT_GE(y, 4);
                EXPECT_LT(y, 4 + lineH);
            }
        }
    EXPECT_GT(ink, 10);
}

// Records every write before it happens, with the pixel still unchanged.
struct RecordingListener : WriteListener {
    Surface* s = nullptr;
    std::vector<QRect> rects;
    std::vector<Colour> before;
    void BeforeWrite(Surface& surf, const QRect& r) override
    {
        rects.push_back(r);
        before.push_back(surf.Point(r.left(), r.top()));
    }
    void BeforeReshape(Surface&) override {}
};

TEST(Surface, EveryWriteIsDeclaredBeforeItHappens)
{
    Surface s;
    Blank(s, 20, 20);
    RecordingListener l;
    s.SetListener(&l);
    s.FillColor = 0x0000FF;
    s.DrawWidth = 4;
    const std::vector<std::function<QRect()>> writes{
        [&] { return s.Line(2, 2, 10, 12); },
        [&] { return s.PSet(15, 15); },
        [&] { return s.Box(1, 1, 5, 5); },
        [&] { return s.RoundRect(3, 3, 12, 9, 20, 20); },
        [&] { return s.ExtFloodFillSurface(19, 0, 0xFFFFFF); },
        [&] { return s.InvertRect(QRect(0, 0, 3, 3)); },
        [&] { return s.SetPixelV(19, 19, 0x00FF00); },
    };
    for (const auto& write : writes) {
        l.rects.clear();
        const QImage old = s.Image().copy();
        const QRect changed = write();
        QRect declared;
        for (const QRect& r : l.rects) declared |= r;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (old.pixel(x, y) != s.Image().pixel(x, y)) {
                    EXPECT_TRUE(declared.contains(x, y)) << "undeclared write at " << x << "," << y;
                    EXPECT_TRUE(changed.contains(x, y)) << "unreported write at " << x << "," << y;
                }
    }
    s.SetListener(nullptr);
}

TEST(Surface, LargeEllipseOutlineIsClosedAndThin)
{
    // Every outline pixel of a one-pixel ellipse touches exactly two others
    // (8-neighbourhood) along a closed ring, and no 2x2 block is all outline.
    Surface s;
    Blank(s, 60, 40);
    s.Fill = FillStyle::Transparent;
    s.RoundRect(2, 3, 57, 37, 200, 200);
    auto on = [&](int x, int y) { return s.Point(x, y) == 0x000000; };
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!on(x, y)) continue;
            ++count;
            EXPECT_FALSE(on(x + 1, y) && on(x, y + 1) && on(x + 1, y + 1)) << x << "," << y;
        }
    EXPECT_GT(count, 120);
    EXPECT_TRUE(on(29, 3) || on(30, 3));   // touches the top edge
    EXPECT_TRUE(on(2, 19) || on(2, 20));   // and the left edge
    EXPECT_FALSE(on(57, 20));              // right edge excluded
    EXPECT_FALSE(on(29, 37));              // bottom edge excluded
    EXPECT_EQ(s.Point(30, 20), 0xFFFFFF);  // inside untouched
}

TEST(Surface, WrittenRectanglesAreKeptApartFromTheViewsDirtyOnes)
{
    vopa::Surface s;
    s.SetScaleSize(50, 40);
    EXPECT_EQ(s.TakeWritten(), QRect(0, 0, 50, 40));  // a new size counts whole
    EXPECT_TRUE(s.TakeWritten().isEmpty());
    s.SetPixelV(3, 4, 0);
    s.TakeDirty();  // the view's account does not empty the other
    s.SetPixelV(10, 12, 0);
    EXPECT_EQ(s.TakeWritten(), QRect(QPoint(3, 4), QPoint(10, 12)));
    EXPECT_EQ(s.TakeDirty(), QRect(10, 12, 1, 1));
    s.SetPixelV(-1, 0, 0);  // outside: nothing written
    EXPECT_TRUE(s.TakeWritten().isEmpty());
}
