// The gradient: its angle, its colours and the band it paints.
#include "tools/Gradient.h"
#include "support/FloatingSelection.h"
#include "tools/ToolFixture.h"

using namespace vopa;
using vopa::test::ToolTest;

namespace {
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF;
}

TEST(Gradient, LineAngleCountsCounterClockwiseWithYUp)
{
    struct Case { double x2, y2, want; };
    // Image y grows downward, so a negative y2 is up: (10,-10) gives 45°. A zero-length line gives
    // 90°, and (10,-5) gives atan(0.5) = 26.565°.
    const Case cases[] = {{10, 0, 0},    {10, -10, 45},  {0, -10, 90},   {-10, -10, 135}, {-10, 0, 180},
                          {-10, 10, 225}, {0, 10, 270},  {10, 10, 315},  {0, 0, 90},      {10, -5, 26.565051177}};
    for (const Case& c : cases) EXPECT_NEAR(GetLineAngle(0, 0, c.x2, c.y2), c.want, 1e-6) << c.x2 << "," << c.y2;
}

TEST(Gradient, BlendColourStepsFromToolToBackgroundRoundingHalvesToEven)
{
    // A plain test without the fixture, so it resets the state itself; slot 0 is the tool colour
    // and slot 1 the background.
    ResetApp();
    App().colours.Set(0, RGB(0, 100, 255));
    App().colours.Set(1, RGB(255, 100, 0));
    struct Case { int n, i; Colour want; };
    // A channel is tool + (background − tool) × i / n. With n of 0 or less, or i of 0, the result
    // is the tool colour, and an i above n is held at n.
    const Case cases[] = {
        {0, 5, RGB(0, 100, 255)},     {-3, 1, RGB(0, 100, 255)}, {4, 0, RGB(0, 100, 255)},
        {4, 4, RGB(255, 100, 0)},     {2, 1, RGB(128, 100, 128)},  // 127.5 rounds to 128
        {10, 3, RGB(76, 100, 178)},   // 76.5 -> 76, 178.5 -> 178
        {4, 6, RGB(255, 100, 0)},     // beyond the end: clamped
    };
    for (const Case& c : cases) EXPECT_EQ(GetBlendColor(c.n, c.i), c.want) << c.n << ", " << c.i;
    // The reset keeps these colours from leaking into later tests.
    ResetApp();
}

TEST_F(ToolTest, GradientShowsItsAngleWhileDraggingAndNoneAfter)
{
    Use(ToolGradient);
    struct Case { QPointF to; const char* text; };
    // From the press at 40,30, a drag to 60,45 is 20 right and 15 down: −36.87° read as 323°.
    for (const Case& c : {Case{{60, 30}, "0 도"}, {{40, 10}, "90 도"}, {{40, 50}, "270 도"}, {{20, 10}, "135 도"},
                          {{60, 45}, "323 도"}}) {
        Press({40, 30});
        Move(c.to);
        EXPECT_EQ(link.angle, QString::fromUtf8(c.text));
        EXPECT_EQ(link.angleAlign, Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_TRUE(doc.FollowLine.Visible);
        // While dragging, the overlay line runs from the press point to the current one.
        EXPECT_EQ(doc.FollowLine, (OverlayLine{true, 40, 30, float(c.to.x()), float(c.to.y())}));
        Release(c.to);
        EXPECT_EQ(link.angle, QStringLiteral("없음"));
        EXPECT_EQ(link.angleAlign, Qt::AlignCenter);
        EXPECT_FALSE(doc.FollowLine.Visible);
    }
}

TEST_F(ToolTest, GradientClickDrawsHorizontalToolColourLinesThroughThePressPoint)
{
    App().colours.Set(0, kRed);
    Use(ToolGradient);
    // The press at y 30.3 is taken as row 30 by CLng, so rows 29 to 31 take the tool colour across
    // the whole width.
    Click({40, 30.3});
    for (int y = 0; y < 60; ++y) {
        const Colour want = (y >= 29 && y <= 31) ? kRed : kWhite;
        for (int x : {0, 40, 79}) EXPECT_EQ(doc.Buffer.Point(x, y), want) << x << "," << y;
    }
    EXPECT_EQ(doc.Buffer.DrawWidth, 3);
}

TEST_F(ToolTest, GradientLeftToRightFillsColumnsBetweenStartAndEndOnly)
{
    App().colours.Set(1, kRed);
    Use(ToolGradient);
    Gesture({{20, 30}, {40, 30}, {60, 30}});
    // A 3-pixel line at each column from 20 to 60, step i = column - 20 of
    // 40; each line covers its neighbours, so column c shows line c + 1.
    for (int x = 0; x < 80; ++x) {
        Colour want = kWhite;
        // Column x shows step min(x + 1, 60) − 20 of 40. The line at column 60, the last one, also
        // covers column 61.
        if (x >= 19 && x <= 61) want = GetBlendColor(40, std::min(x + 1, 60) - 20);
        for (int y : {0, 30, 59}) EXPECT_EQ(doc.Buffer.Point(x, y), want) << x << "," << y;
    }
    // Column 19 is the outer half of step 0, the black tool colour; column 61 is the outer half of
    // step 40, the red background.
    EXPECT_EQ(doc.Buffer.Point(19, 0), kBlack);
    EXPECT_EQ(doc.Buffer.Point(61, 0), kRed);
}

TEST_F(ToolTest, GradientEndsAtTheLastDragPositionAtAnyZoom)
{
    Use(ToolGradient);
    App().colours.Set(1, kRed);
    // The start 10.2 is taken as column 10 by CLng, and 70,25 lies beyond the end at 50, where
    // nothing is painted.
    Gesture({{10.2, 20}, {50, 25}});
    const QImage reference = doc.Buffer.Image().copy();
    EXPECT_EQ(doc.Buffer.Point(70, 25), kWhite);
    // The release elsewhere does not move the end.
    test::Blank(doc.Buffer, 80, 60);
    const QPointF away(75, 5);
    // Same drag but released far away at 75,5; the picture has to match the first run exactly.
    Gesture({{10.2, 20}, {50, 25}}, &away);
    EXPECT_EQ(doc.Buffer.Image(), reference);
    // At 300 % the lines reach as far, in image pixels.
    test::Blank(doc.Buffer, 80, 60);
    Gesture({{10, 20}, {50, 25}});
    const QImage at100 = doc.Buffer.Image().copy();
    test::Blank(doc.Buffer, 80, 60);
    // The drag points stay the same image positions, so the zoom alone must not change the band.
    doc.Zoom = 300;
    Gesture({{10, 20}, {50, 25}});
    EXPECT_EQ(doc.Buffer.Image(), at100);
}

TEST_F(ToolTest, GradientOfOneColourIsAPlainBand)
{
    App().colours.Set(0, kRed);
    App().colours.Set(1, kRed);
    Use(ToolGradient);
    Gesture({{10, 50}, {40, 10}});
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const Colour c = doc.Buffer.Point(x, y);
            EXPECT_TRUE(c == kRed || c == kWhite) << x << "," << y;
            // More than 1000 red pixels shows that the band was painted at all, and not just left
            // white.
            red += c == kRed;
        }
    EXPECT_GT(red, 1000);
}

TEST_F(ToolTest, GradientInASelectionPaintsItsPartOfTheBand)
{
    App().colours.Set(1, kRed);
    Use(ToolGradient);
    Gesture({{5, 30}, {70, 40}});
    const QImage whole = doc.Buffer.Image().copy();
    test::Blank(doc.Buffer, 80, 60);
    // A 30×30 selection at 20,10. The same gesture, given in image coordinates, must paint inside
    // it exactly what the whole-image run painted there.
    test::Float(doc, 20, 10, 30, 30);
    const QImage before = doc.BufferSelected.Image().copy();
    Gesture({{5, 30}, {70, 40}});
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 20 && x < 50 && y >= 10 && y < 40;
            EXPECT_EQ(doc.Buffer.Point(x, y), inside ? FromQRgb(whole.pixel(x, y)) : kWhite) << x << "," << y;
        }
    // With a selection in place, undo is checked on the selection's own pixels.
    ExpectUndoRestores(before);
}

TEST_F(ToolTest, GradientUndoesThroughTheStore)
{
    test::Blank(doc.Buffer, 400, 300, 0x00FF00);
    const QImage before = doc.Buffer.Image().copy();
    Use(ToolGradient);
    // A drag from near the bottom-right toward the top-left, on a green image larger than the
    // fixture's.
    Gesture({{390, 290}, {100, 20}});
    ASSERT_NE(doc.Buffer.Image(), before);
    ExpectUndoRestores(before);
}
