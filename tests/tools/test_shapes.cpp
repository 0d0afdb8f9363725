// The rectangle and circle tools: the band, the three shape types and the
// pen widths, the zoomed ellipse and the floating selection.
#include "support/FloatingSelection.h"
#include "tools/ToolFixture.h"

using namespace vopa;
using vopa::test::Art;
using vopa::test::FromArt;
using vopa::test::ToolTest;

namespace {

constexpr Colour kWhite = 0xFFFFFF, kRed = 0x0000FF;

// The lone 'b' at column 4, row 3 lies inside every rectangle drawn from (2, 2) to (6, 5), so each
// case's art shows whether the shape type leaves the inside alone (type 0), fills it with 'r'
// (type 1) or covers it like the outline (type 2).
const char* kPatch =
    ".........\n"
    ".........\n"
    ".........\n"
    "....b....\n"
    ".........\n"
    ".........\n"
    ".........\n"
    ".........\n";

}  // namespace

TEST_F(ToolTest, RectangleTypesAndPenWidths)
{
    struct Case { int type; double width; QPointF from, to; const char* want; };
    // In the fourth case the width-3 pen is centred on the outline from (1, 1) to (7, 6), so it
    // covers columns 0 to 2 and 6 to 8 and rows 0 to 2 and 5 to 7, leaving the fill at columns 3
    // to 5, rows 3 and 4; in the fifth the 2-pixel pen on the edge at x 2 covers columns 1 and 2,
    // and on x 6 columns 5 and 6.
    const Case cases[] = {
        {0, 1, {2, 2}, {6, 5},
         ".........\n.........\n..#####..\n..#.b.#..\n..#...#..\n..#####..\n.........\n.........\n"},
        {1, 1, {2, 2}, {6, 5},
         ".........\n.........\n..#####..\n..#rrr#..\n..#rrr#..\n..#####..\n.........\n.........\n"},
        {2, 5, {2, 2}, {6, 5},  // filled: a 1-pixel outline whatever the width
         ".........\n.........\n..#####..\n..#####..\n..#####..\n..#####..\n.........\n.........\n"},
        {1, 3, {7, 6}, {1, 1},  // dragged up and to the left
         "#########\n#########\n#########\n###rrr###\n###rrr###\n#########\n#########\n#########\n"},
        {0, 2.5, {2, 2}, {6, 5},  // width 2 (halves to even): the pen's band is 2 pixels
         ".........\n.######..\n.######..\n.##.b##..\n.######..\n.######..\n.........\n.........\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from the untouched patch, so an earlier case's shape never shows in the
        // next.
        FromArt(doc.Buffer, kPatch);
        App().colours.Set(1, kRed);
        App().tools.ShapeType = std::int16_t(c.type);
        App().tools.ToolOptions[RectangleBorder].Value = c.width;
        Use(ToolRectangle);
        // Presses at from and releases at to; the fourth case shows the rectangle comes out the
        // same whichever way it was dragged.
        Gesture({c.from, c.to});
        EXPECT_EQ(Art(doc.Buffer), c.want) << "type " << c.type << ", width " << c.width;
    }
}

TEST_F(ToolTest, ShapeBandFollowsTheDragAndLeavesTheImageUntilRelease)
{
    // copy() gives a detached image, so drawing into the buffer later cannot change this
    // reference.
    const QImage blank = doc.Buffer.Image().copy();
    for (int tool : {ToolRectangle, ToolCircle}) {
        // A reference, so each check reads the document's band as it is at that moment.
        const OverlayRect& band = tool == ToolRectangle ? doc.DrawBox : doc.DrawCircle;
        Use(tool);
        Press({30, 20});
        EXPECT_EQ(band, (OverlayRect{true, 30, 20, 0, 0}));
        Move({10, 45});
        // Moving from (30, 20) to (10, 45) gives left 10 and top 20, with width 20 and height 25
        // as distances.
        EXPECT_EQ(band, (OverlayRect{true, 10, 20, 20, 25}));
        EXPECT_EQ(doc.Buffer.Image(), blank);
        Release({10, 45});
        EXPECT_FALSE(band.Visible);
        EXPECT_NE(doc.Buffer.Image(), blank);
        // Gives the circle's pass a blank 80 x 60 image again, so the comparison with blank still
        // holds.
        test::Blank(doc.Buffer, 80, 60);
    }
}

TEST_F(ToolTest, EllipseIsInscribedInTheLastBandDividedByTheZoom)
{
    struct Case { int type; double width; };
    for (const Case& c : {Case{0, 1}, {0, 4}, {1, 3}, {2, 6}}) {
        test::Blank(doc.Buffer, 80, 60);
        // At 300 % the band's screen coordinates are divided by 3 to reach image pixels.
        doc.Zoom = 300;
        App().colours.Set(1, kRed);
        App().tools.ShapeType = std::int16_t(c.type);
        App().tools.ToolOptions[CircleBorder].Value = c.width;
        Use(ToolCircle);
        const QPointF away(35, 25);  // the release point is not used
        Gesture({{10.5, 5.5}, {20, 12}, {30, 20}}, &away);
        // The band (31.5, 16.5)-(90, 60) / 3 rounds (halves to even) to (10, 6)-(30, 20).
        Surface want;
        test::Blank(want, 80, 60);
        // Type 2 is expected with a 1-pixel outline whatever the width; the others with the width
        // as an integer.
        want.DrawWidth = c.type == 2 ? 1 : int(c.width);
        want.Fill = c.type == 0 ? FillStyle::Transparent : FillStyle::Solid;
        want.ForeColor = 0x000000;
        // Type 1 fills with colour slot 1, set to kRed above; type 2 fills with the outline
        // colour.
        want.FillColor = c.type == 1 ? kRed : 0x000000;
        // Corner sizes 21 and 15 are the box's width and height plus one (30 - 10 + 1, 20 - 6 +
        // 1), so the rounded rectangle is the whole ellipse.
        want.RoundRect(10, 6, 30, 20, 21, 15);
        EXPECT_EQ(doc.Buffer.Image(), want.Image()) << "type " << c.type << ", width " << c.width;
    }
}

TEST_F(ToolTest, RectangleInASelectionLandsRelativeToIt)
{
    test::Blank(doc.Buffer, 120, 90);
    test::Float(doc, 50, 40, 40, 40);
    Use(ToolRectangle);
    // Relative to the selection's corner (50, 40), the drag from (60, 45) to (80, 70) becomes (10,
    // 5) to (30, 30).
    Gesture({{60, 45}, {80, 70}});
    Surface want;
    test::Blank(want, 40, 40);
    want.Box(10, 5, 30, 30, 0x000000);
    EXPECT_EQ(doc.BufferSelected.Image(), want.Image());
    EXPECT_EQ(doc.Buffer.Point(60, 45), 0x000000);  // stamped into the image
    EXPECT_EQ(doc.Buffer.Point(80, 70), 0x000000);
    // Column 59 is just left of the rectangle's edge, so it stays white.
    EXPECT_EQ(doc.Buffer.Point(59, 45), kWhite);
}

TEST_F(ToolTest, ShapesUndoThroughTheStore)
{
    for (int tool : {ToolRectangle, ToolCircle}) {
        test::Blank(doc.Buffer, 300, 200, 0x00FF00);
        const QImage before = doc.Buffer.Image().copy();
        App().tools.ShapeType = 1;
        // Both border options are set because the loop draws with each tool in turn.
        App().tools.ToolOptions[RectangleBorder].Value = 7;
        App().tools.ToolOptions[CircleBorder].Value = 7;
        Use(tool);
        Gesture({{20, 20}, {280, 190}});
        // Only a drawing that changed the image makes the undo check meaningful.
        ASSERT_NE(doc.Buffer.Image(), before);
        ExpectUndoRestores(before);
    }
}
