// The paint bucket and the colour picker.
#include "support/FloatingSelection.h"
#include "tools/ToolFixture.h"

using namespace vopa;
using vopa::test::Art;
using vopa::test::FromArt;
using vopa::test::ToolTest;

namespace {
constexpr Colour kRed = 0x0000FF;
}

TEST_F(ToolTest, BucketFillsExactlyTheSeedColourFourConnected)
{
    // Dithered and diagonal edges stop the fill; the other white area and the
    // pixel touching only at a corner stay.
    FromArt(doc.Buffer,
            "....#....\n"
            "....#.#..\n"
            "...#.#...\n"
            "####..#..\n"
            "......#..\n");
    App().colours.Set(0, kRed);
    Use(ToolBucket);
    Click({1, 1});
    EXPECT_EQ(Art(doc.Buffer),
              "rrrr#....\n"
              "rrrr#.#..\n"
              "rrr#.#...\n"
              "####..#..\n"
              "......#..\n");
}

TEST_F(ToolTest, BucketDraggedFillsEveryAreaItCrosses)
{
    FromArt(doc.Buffer,
            "..#..#..\n"
            "..#..#..\n"
            "..#..#..\n");
    App().colours.Set(0, kRed);
    Use(ToolBucket);
    Gesture({{0, 1}, {3.6, 1}, {4, 1}, {5, 0}});  // the last point is on the line
    EXPECT_EQ(Art(doc.Buffer),
              "rr#rrr..\n"
              "rr#rrr..\n"
              "rr#rrr..\n");
}

TEST_F(ToolTest, BucketOnTheToolColourOrOutsideChangesNothing)
{
    FromArt(doc.Buffer,
            "..#\n"
            ".#.\n");
    const QImage before = doc.Buffer.Image().copy();
    Use(ToolBucket);  // tool colour black
    for (QPointF p : {QPointF{1, 1}, {2, 0}, {-1, 0}, {3, 1}, {0, 2}}) {
        Click(p);
        EXPECT_EQ(doc.Buffer.Image(), before) << p.x() << "," << p.y();
    }
}

TEST_F(ToolTest, BucketInASelectionFillsOnlyInsideIt)
{
    test::Float(doc, 20, 10, 10, 10);
    App().colours.Set(0, kRed);
    Use(ToolBucket);
    Click({10, 5});  // outside the selection's rectangle: nothing
    EXPECT_EQ(doc.Buffer.Point(10, 5), 0xFFFFFF);
    Click({25, 15});
    for (auto [x, y, want] : {std::tuple{20, 10, kRed}, {29, 19, kRed}, {19, 15, 0xFFFFFF}, {30, 15, 0xFFFFFF}})
        EXPECT_EQ(doc.Buffer.Point(x, y), want) << x << "," << y;
    EXPECT_EQ(doc.BufferSelected.Point(0, 0), kRed);
}

TEST_F(ToolTest, BucketFillsAfterAnOutlineShapeLeftATransparentFill)
{
    Use(ToolRectangle);  // shape type 0: the image's fill style becomes transparent
    Gesture({{10, 10}, {30, 30}});
    ASSERT_EQ(doc.Buffer.Fill, FillStyle::Transparent);
    App().colours.Set(0, kRed);
    Use(ToolBucket);
    Click({20, 20});
    EXPECT_EQ(doc.Buffer.Point(20, 20), kRed);
    EXPECT_EQ(doc.Buffer.Point(11, 11), kRed);
    EXPECT_EQ(doc.Buffer.Point(5, 5), 0xFFFFFF);  // outside the outline
}

TEST_F(ToolTest, BucketUndoesThroughTheStore)
{
    test::Blank(doc.Buffer, 500, 300);
    doc.Buffer.Line(0, 150, 499, 10, 0);
    const QImage before = doc.Buffer.Image().copy();
    App().colours.Set(0, kRed);
    Use(ToolBucket);
    Click({250, 250});
    ASSERT_EQ(doc.Buffer.Point(499, 299), kRed);
    ExpectUndoRestores(before);
}

TEST_F(ToolTest, PickerCopiesThePixelIntoTheSlotTheBarsEdit)
{
    doc.Buffer.SetPixelV(6, 4, 0x00123456);
    doc.Buffer.SetPixelV(7, 4, 0x00ABCDEF);
    const QImage image = doc.Buffer.Image().copy();
    Use(ToolPicker);
    link.selectedColour = 1;
    Click({6, 4});
    EXPECT_EQ(App().colours.BackgroundColour(), 0x00123456);
    EXPECT_EQ(App().colours.ToolColour(), 0x000000);
    EXPECT_EQ(link.pickedColourCalls, 2);  // press and release
    // A drag picks all the way; the release point's colour stays.
    link.selectedColour = 0;
    Gesture({{6, 4}, {20, 20}, {7, 4}});
    EXPECT_EQ(App().colours.ToolColour(), 0x00ABCDEF);
    EXPECT_EQ(App().colours.BackgroundColour(), 0x00123456);
    EXPECT_EQ(doc.Buffer.Image(), image);
}

TEST_F(ToolTest, PickerOutsideTheImagePicksNothingAndReadsTheImageUnderASelection)
{
    Use(ToolPicker);
    for (QPointF p : {QPointF{-1, 3}, {80, 3}, {3, -1}, {3, 60}}) {
        Click(p);
        EXPECT_EQ(link.pickedColourCalls, 0) << p.x() << "," << p.y();
    }
    EXPECT_EQ(App().colours.ToolColour(), 0x000000);
    // The selection's pixels as last stamped into the image, not its own.
    test::Float(doc, 10, 10, 10, 10, kRed);
    RefreshCanvas(doc, 100);
    doc.BufferSelected.SetPixelV(2, 2, 0x00FF00);
    Click({12, 12});
    EXPECT_EQ(App().colours.ToolColour(), kRed);
}
