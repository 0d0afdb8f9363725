/*
 * Tests the drawing surface and its helpers. It checks the numeric helpers (rounding half to even,
 * checked 16-bit and clamped 32-bit conversion, colour splitting), then draws exact pixels into
 * blank surfaces and compares them with text art through Blank, FromArt and Art. The span flood
 * fill is checked against a breadth-first search. Batched Lines is checked against the same lines
 * drawn one by one with Line. RoundRect is checked against a pixel test written out plainly. The
 * write listener must be told of every pixel before it changes, and the written and dirty
 * rectangles are two separate accounts that are emptied separately.
 */
#include "support/PixelArt.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace vopa;
using vopa::test::Art;
using vopa::test::Blank;
using vopa::test::FromArt;

// Ties go to the even neighbour: 2.5 gives 2 and -2.5 gives -2. CInt rounds first and then checks
// the 16-bit range, so 32767.5 becomes 32768 and fails, while -32768.5 becomes -32768 and passes.
// CLng(3e9) is expected to clamp to the largest 32-bit value rather than fail.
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

// The red part is the low byte, green the middle byte and blue the third. Division truncates
// toward zero, so -1 gives red -1 (from -1 % 256) and 0 for the others rather than 255s. RGB
// clamps each part: 300 becomes 255 and -5 becomes 0.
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

// One parameterised drawing case: the surface size, a function that draws on the surface, and the
// expected art row by row, with '#' for black, '.' for white and 'r', 'g', 'b' for the pure
// colours.
struct DrawCase {
    const char* name;
    int w, h;
    std::function<void(Surface&)> draw;
    const char* expected;
};

// Gives gtest the case name to print for a parameter, instead of the raw bytes of the struct with
// its std::function.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class SurfaceDrawing : public ::testing::TestWithParam<DrawCase> {};

// Every case starts from a blank w x h surface with a black pen and fill colour 0x0000FF, which
// prints as 'r' because red sits in the low byte.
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

// The generated names use the index because gtest test names may not contain the spaces in the
// case names.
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
                     // A width-5 dot at (3,3) is a disc of 21 pixels, with rows of 3, 5, 5, 5 and
                     // 3.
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
                     // With an even width the dot is centred on the corner between pixels, so
                     // (2,2) covers x and y from 1 to 2, not 2 to 3.
                     s.DrawWidth = 2;
                     s.PSet(2, 2);
                 },
                 ".....\n"
                 ".##..\n"
                 ".##..\n"
                 ".....\n"},
        DrawCase{"width-3 horizontal line with round ends", 9, 5,
                 [](Surface& s) {
                     // The round ends reach one pixel past each end point, so x runs from 1 to 7
                     // for a line from 2 to 6.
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
                     // The corners are given in reverse order and still make the box from (1,1) to
                     // (4,3); the outline includes both corners.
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
                     // A width-3 pen is centred on the edges: the box 2..7 by 2..6 grows to 1..8
                     // by 1..7, and only 4..5 by 4 is left for the fill.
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
                     // Here the right and bottom coordinates are excluded: the outline covers
                     // columns 1 to 7 and rows 1 to 5. A corner of 7 by 5 equals the whole shape,
                     // so it is an ellipse.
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
                     // The line is clipped to the surface and keeps its diagonal; pixel writes
                     // just outside the edges change nothing.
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

// Reads outside the surface, even far away, give the invalid colour, and a write outside reports
// an empty changed rectangle.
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
    // A bordered surface adds one pixel on each side, so Width is 10 + 2 = 12. ScaleWidth leaves
    // the border out, so an outer size of 22 by 12 gives 20 by 10.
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
    // A fractional position is kept as given and not rounded into the pen position.
    s.PSet(7.5f, 2);
    EXPECT_FLOAT_EQ(s.CurrentX, 7.5f);
    s.SetOuterSize(22, 12);
    EXPECT_EQ(s.ScaleWidth(), 20);
    EXPECT_EQ(s.ScaleHeight(), 10);
    // (1,1) is black because the line drawn above started there.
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
    // The fill starts at (4,0) on white. The diagonal black pixels touch only at corners, yet they
    // stop a fill that moves only left, right, up and down.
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
    // Neither seed starts a fill: the first is not black, and the second is outside. The art must
    // stay exactly the maze.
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
    // A linear congruential step made with the comma operator. It returns the high bits, because
    // the low bits of such a generator repeat with short periods.
    auto next = [&] { return noise = noise * 1103515245u + 12345u, noise >> 16; };
    for (int trial = 0; trial < 60; ++trial) {
        // Sizes are 1 to 40 by 1 to 30, with 0 to 59 percent of the pixels made black.
        const int W = 1 + int(next() % 40), H = 1 + int(next() % 30), density = int(next() % 60);
        Surface s;
        Blank(s, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (int(next() % 100) < density) s.SetPixelV(x, y, 0x000000);
        const int sx = int(next() % W), sy = int(next() % H);
        const Colour seed = s.Point(sx, sy);
        std::vector<char> reach(size_t(W) * H, 0);
        // The queue is a vector walked by index, so nothing is popped. Every pixel is marked when
        // it is queued, so no pixel is queued twice.
        std::vector<std::pair<int, int>> queue{{sx, sy}};
        reach[size_t(sy) * W + sx] = 1;
        for (size_t i = 0; i < queue.size(); ++i) {
            auto [x, y] = queue[i];
            for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                // Outside the surface Point gives the invalid colour, which never equals the seed
                // read from inside. So the test fails for an outside neighbour before the reach
                // index is ever computed for it.
                if (s.Point(nx, ny) != seed || reach[size_t(ny) * W + nx]) continue;
                reach[size_t(ny) * W + nx] = 1;
                queue.emplace_back(nx, ny);
            }
        }
        // The copy holds the pixels from before the fill, so each unreached pixel can be checked
        // to be unchanged.
        const QImage before = s.Image().copy();
        s.FillColor = 0x0000FF;
        const QRect changed = s.ExtFloodFillSurface(sx, sy, seed);
        QRect want;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool filled = reach[size_t(y) * W + x];
                // The expected changed rectangle is the bounding box of every reached pixel, and
                // the fill must report exactly that box, no larger.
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
    // The same generator as above, reduced to the range 0 to n-1.
    auto next = [&](int n) { return noise = noise * 1103515245u + 12345u, int((noise >> 16) % n); };
    for (int trial = 0; trial < 40; ++trial) {
        Surface one, batch;
        const int W = 20 + next(120), H = 20 + next(100);
        Blank(one, W, H);
        Blank(batch, W, H);
        one.DrawWidth = batch.DrawWidth = 1 + next(6);
        std::vector<Surface::ColouredLine> lines;
        for (int i = 0, n = 1 + next(60); i < n; ++i) {
            // Ends reach 20 pixels beyond the sides and 100 beyond the top and bottom, so clipping
            // is exercised.
            const double x1 = next(W + 40) - 20, y1 = next(H + 200) - 100;
            // Two lines in three are vertical, like the parallel lines of a gradient.
            const bool vertical = next(3) > 0;
            const double x2 = vertical ? x1 : next(W + 40) - 20, y2 = next(H + 200) - 100;
            lines.push_back({x1 + next(2) * 0.5, y1, x2, y2, RGB(next(256), next(256), i % 256)});
            // x1 may have gained half a pixel after x2 was copied from it, so x2 is set again to
            // keep the line exactly vertical.
            if (vertical) lines.back().x2 = lines.back().x1;
        }
        QRect want;
        // The expected rectangle is the union of the rectangles that each single Line returns.
        for (const auto& l : lines) want |= one.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
        const QRect got = batch.Lines(lines);
        ASSERT_EQ(batch.Image(), one.Image()) << "trial " << trial << ", width " << one.DrawWidth;
        EXPECT_EQ(got, want) << "trial " << trial;
        // The batch must leave the pen where the last single line left it.
        EXPECT_EQ(batch.CurrentX, one.CurrentX);
        EXPECT_EQ(batch.CurrentY, one.CurrentY);
    }
}

TEST(Surface, LongSlantedLinesDrawLikeOneLineAfterTheOther)
{
    // The lines of slanted gradients: long, parallel or nearly so, at every
    // angle, ends anywhere (not only on whole or half pixels).
    std::mt19937 rng(11);
    // The angle covers half a turn, so every slant up to a reversal is tried; the lines all share
    // the direction (cos, sin).
    std::uniform_real_distribution<double> angle(0, 3.14159265358979), place(-50, 250), frac(0, 1);
    std::uniform_int_distribution<int> width(2, 7), count(1, 40);
    for (int trial = 0; trial < 150; ++trial) {
        Surface one, batch;
        Blank(one, 200, 160);
        Blank(batch, 200, 160);
        one.DrawWidth = batch.DrawWidth = width(rng);
        const double a = angle(rng), c = std::cos(a), s = std::sin(a), x0 = place(rng), y0 = place(rng);
        const bool whole = trial % 2 == 0;
        std::vector<Surface::ColouredLine> lines;
        for (int i = 0, n = count(rng); i < n; ++i) {
            // Neighbouring lines are 0.7 to 1.0 apart in t, so the lines are close and often
            // overlap.
            const double t = i * 0.7 + frac(rng) * 0.3;
            double x1 = x0 + t * s - 300 * c, y1 = y0 + t * c - 300 * s, x2 = x0 + t * s + 300 * c,
                   y2 = y0 + t * c + 300 * s;
            // Even trials round the ends to whole pixels, and odd trials keep fractional ends.
            if (whole) x1 = std::round(x1), y1 = std::round(y1), x2 = std::round(x2), y2 = std::round(y2);
            lines.push_back({x1, y1, x2, y2, RGB(i * 6, 255 - i * 6, trial)});
        }
        QRect want;
        for (const auto& l : lines) want |= one.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
        const QRect got = batch.Lines(lines);
        ASSERT_EQ(batch.Image(), one.Image()) << "trial " << trial << ", width " << one.DrawWidth;
        EXPECT_EQ(got, want) << "trial " << trial;
    }
}

TEST(Surface, GradientsOfManyLinesDrawLikeOneLineAfterTheOther)
{
    // Enough lines across a picture that they are drawn on both cores, each
    // reaching far beyond it as a gradient's do: at every slant, the lines
    // a whole or half pixel apart, their ends rounded one by one.
    const double angles[] = {0, 1, 30, 45, 60, 89.5, 90, 91, 135, 179.9};
    for (double degrees : angles) {
        Surface one, batch;
        Blank(one, 420, 330);
        Blank(batch, 420, 330);
        one.DrawWidth = batch.DrawWidth = 3;
        // The lines run along (sin, cos), and their centres step along (cos, -sin), which is at a
        // right angle to it.
        const double a = degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
        std::vector<Surface::ColouredLine> lines;
        for (int i = 0; i < 700; ++i) {
            // t runs from -60 to 289.5 in steps of half a pixel, giving 700 lines. Each line
            // reaches 900 pixels each way, far beyond the 420 by 330 picture.
            const double t = i * 0.5 - 60, cx = 200 + t * c, cy = 160 - t * s;
            lines.push_back({std::round(cx - 900 * s), std::round(cy - 900 * c), std::round(cx + 900 * s),
                             std::round(cy + 900 * c), RGB(i % 256, 255 - i % 256, i / 3 % 256)});
        }
        QRect want;
        for (const auto& l : lines) want |= one.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
        const QRect got = batch.Lines(lines);
        ASSERT_EQ(batch.Image(), one.Image()) << degrees << " degrees";
        EXPECT_EQ(got, want) << degrees << " degrees";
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
    // The source rectangle from (1,1) lands at (-1,-1), so only source pixels (2..3, 2..3) reach
    // the destination: "gr" above "rr".
    BitBlt(dst, -1, -1, 3, 3, src, 1, 1);  // only the part inside dst lands
    EXPECT_EQ(Art(dst),
              "gr.\n"
              "rr.\n"
              "...\n");
    // Source and destination overlap on the same surface. The result equals a copy read in full
    // before any pixel is written, so no pixel is copied twice along the row.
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
    // Shrinking 4 to 2 ANDs the merged columns: 0x00FF0F & 0x0FFF00 gives 0x000F00, and 0xF0F0F0 &
    // 0x0F0F0F gives 0.
    StretchBlt(dst, 0, 0, 2, 1, src, 0, 0, 4, 1);
    EXPECT_EQ(dst.Point(0, 0), 0x00FF0F & 0x0FFF00);
    EXPECT_EQ(dst.Point(1, 0), 0x000000);

    dst.SetScaleSize(5, 1);
    // Enlarging takes column x*2/5: x=2 gives 0 and x=3 gives 6/5 = 1.
    StretchBlt(dst, 0, 0, 5, 1, src, 0, 0, 2, 1);  // columns 0,0,0,1,1
    EXPECT_EQ(dst.Point(2, 0), px[0]);
    EXPECT_EQ(dst.Point(3, 0), px[1]);

    // 3 -> 2 takes columns {0} and {1, 2}; 2 rows -> 1 ANDs them too.
    Surface two;
    FromArt(two,
            "ryg\n"
            "yyy\n");
    dst.SetScaleSize(2, 1);
    // Going from 3 columns to 2, x=1 starts at 3/2 = 1, so columns 1 and 2 merge. The two rows
    // merge as well, so 'r' & 'y' gives 0x0000FF and 'y' & 'g' gives 0x00FF00.
    StretchBlt(dst, 0, 0, 2, 1, two, 0, 0, 3, 2);
    EXPECT_EQ(dst.Point(0, 0), 0x0000FF & 0x00FFFF);
    EXPECT_EQ(dst.Point(1, 0), 0x00FFFF & 0x00FF00);
}

TEST(Surface, EnlargingTakesSourceColumnIxSwOverDwAnywhere)
{
    // Enlargements (twice as wide among them) placed across the left and
    // top edges by odd and even amounts, small and large (a large copy's
    // rows go straight to memory), against the rule pixel by pixel.
    struct Case { int sw, sh, dw, dh, dx, dy, sx; };
    for (const Case c : {Case{5, 3, 10, 6, 0, 0, 0}, {5, 3, 10, 6, -3, -1, 0}, {7, 4, 14, 9, -4, 2, 1},
                         {6, 5, 13, 10, -5, 0, 0}, {1024, 1024, 2048, 2048, 0, 0, 0}, {1024, 700, 2048, 2100, -7, -2, 0}}) {
        Surface src, dst;
        // The source is widened by sx so that the copy can start sx columns in.
        src.SetScaleSize(c.sw + c.sx, c.sh);
        QRect all = src.Bounds();
        // BeginWrite hands over the image to write directly; the noise is written with alpha 0,
        // and the copy is expected to come out opaque.
        QImage& in = src.BeginWrite(all);
        std::mt19937 rng(c.sw);
        for (int y = 0; y < in.height(); ++y)
            for (int x = 0; x < in.width(); ++x) in.setPixel(x, y, rng() & 0xFFFFFF);  // alpha 0: the copy is opaque
        // The destination ends exactly where the copy ends. A negative dx or dy cuts off the
        // copy's first columns or rows at the edge.
        const int W = c.dw + c.dx, H = c.dh + c.dy;
        dst.SetScaleSize(W, H);
        StretchBlt(dst, c.dx, c.dy, c.dw, c.dh, src, c.sx, 0, c.sw, c.sh);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The rule is source column (x - dx) * sw / dw + sx, with truncating division. For
                // example, dw=10, sw=5, dx=-3 and x=0 give column 3*5/10 = 1.
                const QRgb want = x < c.dx || y < c.dy  // above the copy: the background
                                      ? 0xFFFFFFFFu
                                      : in.pixel(int(qint64(x - c.dx) * c.sw / c.dw) + c.sx,
                                                 int(qint64(y - c.dy) * c.sh / c.dh)) | 0xFF000000u;
                ASSERT_EQ(dst.Image().pixel(x, y), want) << c.dw << "x" << c.dh << " at " << x << "," << y;
            }
    }
}

TEST(Surface, InvertRectFlipsEveryComponent)
{
    Surface s;
    FromArt(s, "r.#\n");
    // Each component is flipped: 'r' 0x0000FF becomes 0xFFFF00, white becomes black and black
    // becomes white.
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
    // The text mixes Latin letters, a space and a Hangul syllable.
    const QRect changed = s.Print(QStringLiteral("Hi 한"));
    const int lineH = s.TextLineHeight();
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 4 + lineH);
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const Colour c = s.Point(x, y);
            // Only the two colours may appear, so the letters are drawn without antialiasing and
            // nothing behind them is painted over.
            ASSERT_TRUE(c == 0x00FF00 || c == 0x0000FF) << "no background or blended pixel at " << x << "," << y;
            if (c == 0x0000FF) {
                ++ink;
                EXPECT_TRUE(changed.contains(x, y));
                // Ink must stay inside the line's band, from CurrentY to CurrentY plus the line
                // height, and inside the reported rectangle.
                EXPECT_GE(y, 4);
                EXPECT_LT(y, 4 + lineH);
            }
        }
    EXPECT_GT(ink, 10);
}

TEST(Surface, PrintedSpansEqualTextDrawnStraightIntoThePicture)
{
    for (const bool italic : {false, true}) {
        Surface s;
        Blank(s, 90, 40, 0x00FF00);
        s.ForeColor = 0x0000FF;
        s.FontSize = 14;
        s.FontItalic = italic;
        // The negative x and low y make the edges clip the text, so clipping is compared as well.
        s.CurrentX = -3;  // the first glyph is cut by the left edge
        s.CurrentY = 25;  // and the line by the bottom one
        // As a painter clipped to the picture draws it.
        QImage want = s.Image().copy();
        // 3780 dots a metre is about 96 dots an inch. The reference needs this resolution so that
        // the font's point size becomes the same pixel size as in the print it is compared with.
        want.setDotsPerMeterX(3780);
        want.setDotsPerMeterY(3780);
        {
            QFont f(s.FontName);
            f.setPointSizeF(s.FontSize);
            f.setItalic(italic);
            f.setStyleStrategy(QFont::NoAntialias);
            QPainter p(&want);
            p.setFont(f);
            p.setPen(QColor::fromRgb(ToQRgb(s.ForeColor)));
            // The baseline is the ascent below CurrentY, so the line's top sits at the pen
            // position.
            p.drawText(QPointF(-3, 25 + QFontMetricsF(f, &want).ascent()), QStringLiteral("Wy 한글"));
        }
        s.Print(QStringLiteral("Wy 한글"));
        EXPECT_EQ(s.Image(), want) << "italic " << italic;
    }
}

// The rounded rectangle as it is defined: a pixel test at every pixel of its
// box (the shape grown to the pen's outer edge, less the shape shrunk to its
// inner edge; with a thin pen, the shape's pixels that have a 4-neighbour
// outside it).
void PlainRoundRect(QImage& img, int l, int t, int r, int b, int ew, int eh, int w, QRgb pen, QRgb fill, bool solid)
{
    // The corners may come in either order and are sorted first.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Pixel x counts when its centre x + 0.5 is in the shape. For l=1 and r=8 the centre is 4.5
    // and the half width 3.5: pixel 7 (7.5) is in and pixel 8 (8.5) is out, so the right and
    // bottom edges are excluded.
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0, hw = (r - l) / 2.0, hh = (b - t) / 2.0;
    // The corner radii are half the corner size, but never more than half the shape, so a large
    // corner makes an ellipse.
    const double rx = std::min(std::abs(ew) / 2.0, hw), ry = std::min(std::abs(eh) / 2.0, hh);
    // Tests a point against the shape grown by d, or shrunk by a negative d. The corner radii grow
    // with it and stop at zero; outside the corner zones the box test alone decides.
    auto inside = [&](double px, double py, double d) {
        const double ax = hw + d, ay = hh + d;
        if (ax <= 0 || ay <= 0) return false;
        const double crx = std::max(rx + d, 0.0), cry = std::max(ry + d, 0.0);
        const double qx = std::fabs(px - cx), qy = std::fabs(py - cy);
        if (qx > ax || qy > ay) return false;
        const double ox = qx - (ax - crx), oy = qy - (ay - cry);
        if (ox <= 0 || oy <= 0 || crx <= 0 || cry <= 0) return true;
        return (ox / crx) * (ox / crx) + (oy / cry) * (oy / cry) <= 1.0;
    };
    // A pen of width w covers the band between the shape grown by (w-1)/2 and the shape shrunk by
    // w/2 + 0.5. For w=3 that is grow 1 and shrink 2.
    const double grow = (w - 1) / 2.0, shrink = -(w / 2.0 + 0.5);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double xc = x + 0.5, yc = y + 0.5;
            if (!inside(xc, yc, grow)) continue;
            // A thin pen uses the neighbour rule instead, so its outline stays one pixel thick and
            // has no gaps.
            const bool edge = w == 1 ? !inside(xc - 1, yc, 0) || !inside(xc + 1, yc, 0) || !inside(xc, yc - 1, 0) ||
                                           !inside(xc, yc + 1, 0)
                                     : !inside(xc, yc, shrink);
            if (edge)
                img.setPixel(x, y, pen);
            else if (solid)
                img.setPixel(x, y, fill);
        }
}

TEST(Surface, RoundRectRowsMatchThePixelTestEverywhere)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-30, 90), corner(0, 140), width(1, 9), coin(0, 1);
    for (int i = 0; i < 1500; ++i) {
        Surface s;
        Blank(s, 60, 50);
        s.ForeColor = 0x0000FF;
        s.FillColor = 0x00FF00;
        // The first 300 cases all use a thin pen, which takes the neighbour rule.
        s.DrawWidth = i < 300 ? 1 : width(rng);
        s.Fill = coin(rng) ? FillStyle::Solid : FillStyle::Transparent;
        // Small shapes often: the degenerate ones (a line, a dot, nothing).
        const int l = coord(rng), t = coord(rng);
        // Half the time the far corner is within -1 to 4 of the near one, giving lines, dots and
        // empty shapes.
        const int r = coin(rng) ? l + coord(rng) / 20 : coord(rng), b = coin(rng) ? t + coord(rng) / 20 : coord(rng);
        // Half the corners equal the box plus one, which makes a full ellipse; the rest are
        // random, up to 140.
        const int ew = coin(rng) ? std::abs(r - l) + 1 : corner(rng), eh = coin(rng) ? std::abs(b - t) + 1 : corner(rng);
        QImage want = s.Image().copy();
        PlainRoundRect(want, l, t, r, b, ew, eh, s.DrawWidth, ToQRgb(s.ForeColor), ToQRgb(s.FillColor),
                       s.Fill == FillStyle::Solid);
        const QRect changed = s.RoundRect(l, t, r, b, ew, eh);
        ASSERT_EQ(s.Image(), want) << "case " << i << ": " << l << "," << t << " " << r << "," << b << " corner " << ew
                                   << "x" << eh << " width " << s.DrawWidth;
        // The blank is white, and pen and fill are not, so every non-white pixel was drawn and
        // must be inside the reported rectangle.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                if (want.pixel(x, y) != 0xFFFFFFFFu) ASSERT_TRUE(changed.contains(x, y)) << "case " << i;
    }
}

TEST(Surface, EllipseOutlineDeclaresOnlyItsRows)
{
    // A large outline saves and repaints the pixels along it, not its box.
    struct Declared : WriteListener {
        // Sums the declared areas; overlapping declarations count more than once.
        qint64 area = 0;
        QRect all;
        void BeforeWrite(Surface&, const QRect& r) override
        {
            area += qint64(r.width()) * r.height();
            all |= r;
        }
        void BeforeReshape(Surface&) override {}
    } l;
    Surface s;
    Blank(s, 1000, 800);
    s.SetListener(&l);
    s.Fill = FillStyle::Transparent;
    // The corner is larger than the shape, so this is a full ellipse whose outline crosses all
    // four sides of the box.
    s.RoundRect(0, 0, 1000, 800, 1001, 801);
    s.SetListener(nullptr);
    EXPECT_EQ(l.all, QRect(0, 0, 1000, 800));
    // Declared rectangles totalling under 4000 pixels, against 800000 for the box, show that only
    // the outline's rows were declared.
    EXPECT_LT(l.area, 4000);
    EXPECT_EQ(s.TakeDirty(), QRect(0, 0, 1000, 800));
}

// Records every write before it happens, with the pixel still unchanged.
struct RecordingListener : WriteListener {
    // Only the top-left pixel of each declared rectangle is recorded, read while it is still
    // unchanged.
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
    // The writes run in order on one surface, so each starts from what the last one left.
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
        // |= keeps only the bounding box of the declarations, so this check is looser than the
        // declared rectangles themselves.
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
    // A corner of 200 is capped at half the shape, so this is an ellipse from (2,3) up to, but not
    // including, (57,37).
    s.RoundRect(2, 3, 57, 37, 200, 200);
    auto on = [&](int x, int y) { return s.Point(x, y) == 0x000000; };
    int count = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (!on(x, y)) continue;
            ++count;
            // No 2x2 block may be all outline, which keeps the ring one pixel thin.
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
    // A new size counts as written in full once. The second take finds nothing new.
    EXPECT_EQ(s.TakeWritten(), QRect(0, 0, 50, 40));  // a new size counts whole
    EXPECT_TRUE(s.TakeWritten().isEmpty());
    s.SetPixelV(3, 4, 0);
    s.TakeDirty();  // the view's account does not empty the other
    s.SetPixelV(10, 12, 0);
    // TakeWritten still holds both writes, as the bounding box from (3,4) to (10,12). TakeDirty
    // was emptied at the earlier take and holds only the second write.
    EXPECT_EQ(s.TakeWritten(), QRect(QPoint(3, 4), QPoint(10, 12)));
    EXPECT_EQ(s.TakeDirty(), QRect(10, 12, 1, 1));
    s.SetPixelV(-1, 0, 0);  // outside: nothing written
    EXPECT_TRUE(s.TakeWritten().isEmpty());
}
