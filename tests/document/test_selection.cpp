// The selection tool, the pointer tool and the floating selection, driven
// with the mouse on PaintArea.
#include "support/DocumentFixture.h"
#include "support/Reference.h"
#include "tools/Engine.h"

#include <random>

using namespace vopa;
using vopa::test::Blit;
using vopa::test::DocumentTest;
using vopa::test::Filled;

namespace {

constexpr Colour kGreen = 0x00FF00;

class SelectionTest : public DocumentTest {
protected:
    void Tool(int t) { App().tools.CurrentTool = std::int16_t(t); }
    QRect SelectionRect()
    {
        const Surface& s = Doc().BufferSelected();
        return QRect(CLng(s.Left), CLng(s.Top), s.ScaleWidth(), s.ScaleHeight());
    }
    QImage Image() { return Doc().Buffer().Image().copy(); }
};

// The floating selection on plain pictures: the image, the
// selection's pixels, what lies beneath it and where it stands.
struct Floating {
    QImage image, pixels, beneath;
    QPoint at;
    // A pointer-tool move by d image pixels: restore, move, save, stamp.
    void Move(QPoint d)
    {
        Blit(image, at, beneath);
        at += d;
        beneath = image.copy(QRect(at, pixels.size()));
        Blit(image, at, pixels);
    }
};

}  // namespace

TEST_F(SelectionTest, DragOfAtMostOneImagePixelDropsInsteadOfLifting)
{
    OpenPattern(80, 60);
    Tool(ToolSelection);
    for (QPoint end : {QPoint(10, 10), QPoint(11, 11), QPoint(9, 11), QPoint(11, 10)}) {
        Drag({{10, 10}, end});
        EXPECT_FALSE(Doc().Doc().HasSelection()) << end.x() << "," << end.y();
    }
    Drag({{10, 10}, {12, 12}});  // two pixels: a 2 x 2 selection
    ASSERT_TRUE(Doc().Doc().HasSelection());
    EXPECT_EQ(SelectionRect(), QRect(10, 10, 2, 2));
    // At 200 % the pixel is an image pixel: two view pixels from image
    // (10.25, 10.25) to (11, 11) drop, four lift.
    ZoomTo(200);
    Tool(ToolSelection);
    Drag({{21, 21}, {23, 23}});
    EXPECT_FALSE(Doc().Doc().HasSelection());
    Drag({{21, 21}, {25, 25}});
    EXPECT_TRUE(Doc().Doc().HasSelection());
}

TEST_F(SelectionTest, LiftLeavesTheImageAndTheFirstMoveShowsTheBackgroundColour)
{
    frmPaint& d = OpenPattern(80, 60);
    App().colours.Set(1, kGreen);
    const QImage before = Image();
    Tool(ToolSelection);
    Drag({{10, 10}, {20, 18}, {30, 25}});
    ASSERT_TRUE(d.Doc().HasSelection());
    EXPECT_EQ(SelectionRect(), QRect(10, 10, 20, 15));
    EXPECT_EQ(d.Doc().SelectArea, (OverlayRect{true, 10, 10, 20, 15}));
    EXPECT_EQ(d.Doc().SelectOrigin.x, 10);
    EXPECT_EQ(d.Doc().SelectOrigin.y, 10);
    EXPECT_EQ(Image(), before);  // the lift changes nothing
    EXPECT_EQ(d.BufferSelected().Image(), before.copy(10, 10, 20, 15));
    EXPECT_EQ(d.SelectedBack().Image(), Filled({20, 15}, kGreen));

    Floating ref{before, before.copy(10, 10, 20, 15), Filled({20, 15}, kGreen), {10, 10}};
    Tool(ToolPointer);
    Press({40, 40});  // the press need not be inside the selection
    EXPECT_EQ(Image(), before);
    Move({45, 42});
    ref.Move({5, 2});
    EXPECT_EQ(Image(), ref.image);
    EXPECT_EQ(d.Buffer().Point(10, 10), kGreen);  // the old place, uncovered
    EXPECT_EQ(d.Buffer().Point(14, 24), kGreen);
    Release({45, 42});
    EXPECT_EQ(Image(), ref.image);
    EXPECT_EQ(SelectionRect(), QRect(15, 12, 20, 15));
    EXPECT_EQ(d.Doc().SelectOrigin.x, 15);
    // Later moves restore what lay beneath.
    Drag({{50, 50}, {60, 45}, {40, 58}});
    ref.Move({10, -5});
    ref.Move({-20, 13});
    EXPECT_EQ(Image(), ref.image);
    EXPECT_EQ(SelectionRect(), QRect(5, 20, 20, 15));
}

TEST_F(SelectionTest, NewSelectionDragLeavesTheOldSelectionStamped)
{
    frmPaint& d = OpenPattern(80, 60);
    const QImage before = Image();
    Tool(ToolSelection);
    Drag({{10, 10}, {30, 25}});
    Tool(ToolPointer);
    Drag({{0, 0}, {30, 20}});
    const QImage moved = Image();
    ASSERT_NE(moved, before);
    EXPECT_EQ(moved.copy(40, 30, 20, 15), before.copy(10, 10, 20, 15));
    Tool(ToolSelection);
    Press({5, 50});
    Move({20, 58});
    EXPECT_EQ(Image(), moved);
    Release({20, 58});
    EXPECT_EQ(Image(), moved);  // the old selection's pixels stay where they were
    EXPECT_EQ(SelectionRect(), QRect(5, 50, 15, 8));
    EXPECT_EQ(d.BufferSelected().Image(), moved.copy(5, 50, 15, 8));
}

TEST_F(SelectionTest, BandDraggedPastTheLeftEdgeGetsLeftZeroAndANarrowerWidth)
{
    frmPaint& d = OpenPattern(80, 60);
    Tool(ToolSelection);
    Press({30, 20});
    Move({-10, 40});
    EXPECT_EQ(d.Doc().SelectArea, (OverlayRect{true, 0, 20, 30, 20}));
    Move({95, 70});  // past the right and bottom edges: clipped to the view
    EXPECT_EQ(d.Doc().SelectArea, (OverlayRect{true, 30, 20, 50, 40}));
    Move({-10, 40});
    Release({-10, 40});
    EXPECT_EQ(SelectionRect(), QRect(0, 20, 30, 20));
}

TEST_F(SelectionTest, At300PercentTheBandMovesThreeViewPixelsPerImagePixel)
{
    frmPaint& d = OpenPattern(60, 40);
    ZoomTo(300);
    Tool(ToolSelection);
    Drag({{30, 30}, {60, 51}});
    ASSERT_TRUE(d.Doc().HasSelection());
    Tool(ToolPointer);
    Press({90, 60});
    const float left0 = d.Doc().SelectArea.Left, top0 = d.Doc().SelectArea.Top;
    const float sel0 = d.BufferSelected().Left;
    const int x0 = CLng(d.ViewToImage(90));
    for (int x = 90; x <= 102; ++x) {
        Move({x, 60});
        const int dx = CLng(d.ViewToImage(x)) - x0;
        // Positions are single precision, as the document holds them.
        EXPECT_NEAR(d.Doc().SelectArea.Left - left0, 3.0 * dx, 1e-3) << x;
        EXPECT_NEAR(d.BufferSelected().Left - sel0, dx, 1e-3) << x;
        EXPECT_EQ(d.Doc().SelectArea.Top, top0);
    }
    Release({102, 60});
    // At rest the band is the selection's rectangle at the zoom.
    EXPECT_NEAR(d.Doc().SelectArea.Left, d.BufferSelected().Left * 3, 1e-3);
}

TEST_F(SelectionTest, AMoveFollowsTheImagePixelUnderThePointer)
{
    // At 1000 % a drag of -300 view pixels moves exactly -30 image pixels,
    // wherever inside a pixel the press was.
    frmPaint& d = OpenPattern(90, 60, 1400, 900);
    ZoomTo(1000);
    Tool(ToolSelection);
    Drag({{400, 300}, {605, 455}});  // image (40, 30) to (60, 45)
    ASSERT_EQ(SelectionRect(), QRect(40, 30, 20, 15));
    const QImage pixels = d.BufferSelected().Image().copy();
    Tool(ToolPointer);
    for (const int offset : {0, 3, 6, 9}) {
        const QRect from = SelectionRect();
        Drag({{500 + offset, 350}, {400, 400}, {200 + offset, 350}});
        EXPECT_EQ(SelectionRect(), from.translated(-30, 0)) << offset;
        Drag({{200 + offset, 350}, {500 + offset, 350}});
        EXPECT_EQ(SelectionRect(), from) << offset;
    }
    EXPECT_EQ(d.BufferSelected().Image(), pixels);
    EXPECT_EQ(Image().copy(40, 30, 20, 15), pixels);
}

TEST_F(SelectionTest, AfterALiftPaintingGoesIntoTheSelectionAndZoomReplacesTheBand)
{
    frmPaint& d = OpenPattern(80, 60);
    Tool(ToolSelection);
    Drag({{10, 10}, {30, 25}});
    Tool(ToolBrush);
    Drag({{0, 15}, {79, 15}});  // across the whole image
    for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 10 && x < 30;
        EXPECT_EQ(d.Buffer().Point(x, 15), inside ? Colour(0) : test::PatternColour(x, 15)) << x;
    }
    EXPECT_EQ(d.BufferSelected().Point(0, 5), 0);
    ZoomTo(200);
    EXPECT_EQ(d.Doc().SelectArea, (OverlayRect{true, 20, 20, 40, 30}));
    EXPECT_EQ(d.Doc().SelectOrigin.x, 20);
    EXPECT_EQ(d.Doc().SelectOrigin.y, 20);
    // A move at 200 % goes by whole image pixels from the re-placed band.
    Tool(ToolPointer);
    Drag({{100, 100}, {104, 98}});
    EXPECT_EQ(SelectionRect(), QRect(12, 9, 20, 15));
    EXPECT_EQ(CLng(d.Doc().SelectArea.Left), 24);  // the band is shown at whole view pixels
    EXPECT_EQ(d.Doc().SelectOrigin.x, 24);
}

TEST_F(SelectionTest, ScrollingReplacesTheBandAndKeepsTheSelectionInTheImage)
{
    frmPaint& d = OpenPattern(300, 200);
    ZoomTo(300);
    d.HScroll->setValue(0);
    d.VScroll->setValue(0);
    Tool(ToolSelection);
    Drag({{30, 30}, {90, 60}});
    const QRect rect = SelectionRect();
    d.HScroll->setValue(120);
    EXPECT_EQ(SelectionRect(), rect);
    EXPECT_EQ(d.Doc().SelectArea.Left, d.BufferSelected().Left * 3);
    EXPECT_EQ(d.Doc().SelectOrigin.x, CLng(d.Doc().SelectArea.Left));
}

TEST_F(SelectionTest, APointerDragInASecondDocumentMovesItsSelectionByTheDragOnly)
{
    frmPaint& a = OpenPattern(80, 60);
    frmPaint b;
    b.resize(400, 300);
    ASSERT_TRUE(b.InitImage(80, 60, 0xFFFFFF));
    test::Pattern(b.Buffer());
    b.show();
    auto drag = [](frmPaint& on, std::initializer_list<QPoint> path) {
        auto it = path.begin();
        QTest::mousePress(on.PaintArea, Qt::LeftButton, {}, W(*it));
        for (++it; it != path.end(); ++it) QTest::mouseMove(on.PaintArea, W(*it));
        QTest::mouseRelease(on.PaintArea, Qt::LeftButton, {}, W(*(path.end() - 1)));
    };
    Tool(ToolSelection);
    drag(b, {{40, 30}, {50, 40}});
    drag(a, {{10, 10}, {20, 20}});  // the last lift is in the first document
    Tool(ToolPointer);
    drag(b, {{5, 5}, {8, 9}});
    EXPECT_EQ(b.Doc().SelectArea.Left, 43);
    EXPECT_EQ(b.Doc().SelectArea.Top, 34);
    EXPECT_EQ(b.BufferSelected().Left, 43);
    EXPECT_EQ(a.Doc().SelectArea.Left, 10);
    drag(a, {{70, 50}, {68, 51}});
    EXPECT_EQ(a.Doc().SelectArea.Left, 8);
    EXPECT_EQ(a.Doc().SelectArea.Top, 11);
}

// RefreshCanvas stamps only what changed; the image must still show the
// selection's pixels at its place after every refresh, as a whole stamp
// would leave it.
TEST_F(SelectionTest, PartialStampsLeaveTheImageAsWholeStampsWould)
{
    frmPaint& d = OpenPattern(120, 90);
    Document& c = d.Doc();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(-10, 130), act(0, 5), colour(0, 0xFFFFFF);
    Tool(ToolSelection);
    Drag({{20, 20}, {70, 60}});
    ASSERT_TRUE(c.HasSelection());
    for (int step = 0; step < 300; ++step) {
        switch (act(rng)) {
        case 0:  // a brush stroke into the selection
            Tool(ToolBrush);
            App().colours.Set(0, colour(rng));
            Drag({{pos(rng), pos(rng)}, {pos(rng), pos(rng)}});
            break;
        case 1:  // a move
            Tool(ToolPointer);
            Drag({{pos(rng), pos(rng)}, {pos(rng), pos(rng)}});
            break;
        case 2:  // something writes into the image beneath it
            c.Buffer.ForeColor = colour(rng);
            c.Buffer.DrawWidth = 5;
            c.Buffer.Line(pos(rng), pos(rng), pos(rng), pos(rng));
            RefreshCanvas(c, 100);
            break;
        case 3:  // Undo's exchange with the selection
            c.ExchangeUndo();
            RefreshCanvas(c, 100);
            break;
        case 4:  // a refresh with nothing changed
            RefreshCanvas(c, 100);
            break;
        default:  // the selection's own pixels change without a refresh, then one
            c.BufferSelected.SetPixelV(pos(rng) % 50, pos(rng) % 40, colour(rng));
            RefreshCanvas(c, 100);
            break;
        }
        ASSERT_TRUE(c.HasSelection());
        const QRect r = SelectionRect() & d.Buffer().Bounds();
        const QImage sel = d.BufferSelected().Image();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ASSERT_EQ(d.Buffer().Image().pixel(x, y), sel.pixel(x - SelectionRect().x(), y - SelectionRect().y()))
                    << "step " << step << " at " << x << "," << y;
    }
}
