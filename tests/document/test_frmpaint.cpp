/*
 * Drives a paint document window with the mouse and keys through the DocumentTest fixture and
 * checks what lands in the image buffer, on the rendered view, in the scroll bars and in the
 * status labels. The cases cover brush dots, strokes and straight lines, strokes cut at a floating
 * selection, the undo exchange, right-button presses, the mapping from view to image pixels at
 * several zooms, zoom tool steps, centring and scrolling, tool letter keys, the colour picker,
 * inverted overlays and the typing box. Most tests draw a reference Surface with the same
 * primitives and compare it pixel for pixel. Two helpers turn a surface into the set of its pixels
 * of one colour and test whether such a set is 8-connected.
 */
#include "document/ViewRender.h"
#include "support/DocumentFixture.h"
#include "support/FloatingSelection.h"
#include "support/PixelArt.h"
#include "tools/Engine.h"

#include <queue>
#include <set>

using namespace vopa;
using vopa::test::DocumentTest;
using vopa::test::Float;

namespace {

// The tests read black as brush ink and white as untouched canvas.
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000;

// Scans every pixel for one exact colour; the set is ordered by x then y, so begin() is the
// leftmost inked pixel, which the single-dot tests read.
std::set<std::pair<int, int>> Inked(const Surface& s, Colour ink = kBlack)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.ScaleHeight(); ++y)
        for (int x = 0; x < s.ScaleWidth(); ++x)
            if (s.Point(x, y) == ink) out.insert({x, y});
    return out;
}

// Breadth-first walk from the first pixel over all eight neighbours; the set is connected only if
// the walk reaches every pixel. (0, 0) and (1, 1) touch diagonally and pass, (0, 0) and (2, 0)
// fail, and an empty set counts as not connected.
bool EightConnected(const std::set<std::pair<int, int>>& px)
{
    if (px.empty()) return false;
    std::set<std::pair<int, int>> seen{*px.begin()};
    std::queue<std::pair<int, int>> q;
    q.push(*px.begin());
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                std::pair<int, int> n{x + dx, y + dy};
                if (px.count(n) && seen.insert(n).second) q.push(n);
            }
    }
    return seen.size() == px.size();
}

}  // namespace

TEST_F(DocumentTest, ClickLeavesOneRoundDotOfTheBrushSize)
{
    // Both brush types must leave the same dot as PSet with DrawWidth 5 on a blank surface: a 5 x
    // 5 square without its four corners, 21 pixels.
    for (int type : {0, 1}) {
        Open(40, 30);
        App().tools.CurrentTool = ToolBrush;
        App().tools.BrushType = std::int16_t(type);
        App().tools.ToolOptions[BrushSize].Value = 5;
        App().colours.Set(0, 0x0000FF);
        Click({20, 12});  // at 100 % the view pixel is the image pixel
        Surface dot;
        test::Blank(dot, 40, 30);
        dot.DrawWidth = 5;
        dot.PSet(20, 12, 0x0000FF);
        EXPECT_EQ(Doc().Buffer().Image(), dot.Image()) << "brush type " << type;
        EXPECT_EQ(Inked(Doc().Buffer(), 0x0000FF).size(), 21u);
        EXPECT_EQ(Doc().Doc().Dirty, -1);
    }
}

TEST_F(DocumentTest, DragLeavesAConnectedStrokeThroughEveryPoint)
{
    Open(80, 60);
    App().tools.CurrentTool = ToolBrush;
    Drag({{10, 10}, {30, 12}, {31, 40}, {5, 44}, {60, 20}});
    const auto ink = Inked(Doc().Buffer());
    EXPECT_TRUE(EightConnected(ink));
    for (auto [x, y] : {std::pair{10, 10}, {30, 12}, {31, 40}, {5, 44}, {60, 20}})
        EXPECT_TRUE(ink.count({x, y})) << x << "," << y;
    // At 100 % the rendered view matches the buffer pixel for pixel.
    EXPECT_EQ(ViewPixels(Doc()), Doc().Buffer().Image());
}

TEST_F(DocumentTest, StraightLineDrawsOnlyAtReleaseAndItsBandLeavesNoTrace)
{
    Open(80, 60);
    App().tools.CurrentTool = ToolBrush;
    App().tools.BrushType = 1;
    const QImage blank = Doc().Buffer().Image().copy();
    Press({10, 10});
    Move({40, 30});
    Move({60, 50});
    // Until release the buffer stays blank; only the band on the view follows the pointer.
    EXPECT_EQ(Doc().Buffer().Image(), blank);
    EXPECT_TRUE(Doc().Doc().FollowLine.Visible);
    // The band shows inverted on the view only.
    QImage shown = ViewPixels(Doc());
    // (35, 30) lies on the band from (10, 10) to (60, 50); (25, 20) lay on the earlier band to
    // (40, 30) and must be white again.
    EXPECT_EQ(FromQRgb(shown.pixel(35, 30)), kBlack);
    EXPECT_EQ(FromQRgb(shown.pixel(25, 20)), kWhite);  // the earlier band position is gone
    Release({60, 50});
    EXPECT_FALSE(Doc().Doc().FollowLine.Visible);
    Surface line;
    test::Blank(line, 80, 60);
    line.Line(10, 10, 60, 50, kBlack);
    EXPECT_EQ(Doc().Buffer().Image(), line.Image());
    EXPECT_EQ(ViewPixels(Doc()), line.Image());
}

TEST_F(DocumentTest, StrokeInASelectionIsCutAtItsEdgesAndStampedIntoTheImage)
{
    frmPaint& d = Open(80, 60);
    Document& c = d.Doc();
    Float(c, 20, 20, 20, 20);  // over image (20, 20)-(39, 39)
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 3;
    // A size-3 stroke along row 30 crosses the selection over columns 20..39; only those 20
    // columns get ink, three rows of them, 60 pixels, and the selection surface gets the same ink
    // at its row 10.
    Drag({{10, 30}, {70, 30}});
    for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 20 && x < 40;
        EXPECT_EQ(d.Buffer().Point(x, 30), inside ? kBlack : kWhite) << x;
        if (inside) EXPECT_EQ(c.BufferSelected.Point(x - 20, 10), kBlack);
    }
    EXPECT_EQ(Inked(d.Buffer()).size(), 20u * 3);
}

TEST_F(DocumentTest, InASelectionTheDotOrSegmentChoiceUsesThePressPoint)
{
    frmPaint& d = Open(80, 60);
    Document& c = d.Doc();
    Float(c, 10, 10, 40, 40);
    App().tools.CurrentTool = ToolBrush;
    // A = (24, 24), B = (34, 24), C = (34, 34), back to A, then D = (24, 34).
    Press({24, 24});
    Move({34, 24});
    Move({34, 34});
    Move({24, 24});  // within half a pixel of the press point: a dot, no segment C-A
    // (29, 29) lies on segment C-A, which must not be drawn.
    EXPECT_EQ(d.Buffer().Point(29, 29), kWhite);
    Move({24, 34});  // the next segment starts from A
    Release({24, 34});
    // (24, 30) lies on A-D and (34, 30) on B-C.
    EXPECT_EQ(d.Buffer().Point(24, 30), kBlack);
    EXPECT_EQ(d.Buffer().Point(29, 29), kWhite);
    EXPECT_EQ(d.Buffer().Point(34, 30), kBlack);
    EXPECT_EQ(d.Buffer().CurrentX, 24.0f);  // the image's pen stays at the press point
}

TEST_F(DocumentTest, UndoExchangeRestoresTheStrokeAndASecondRedoesIt)
{
    frmPaint& d = Open(300, 200);
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 9;
    Drag({{10, 10}, {290, 190}});
    const QImage before = d.Buffer().Image().copy();
    Drag({{10, 190}, {150, 20}, {290, 100}});
    const QImage after = d.Buffer().Image().copy();
    ASSERT_NE(before, after);
    // ExchangeUndo swaps the buffer with the copy taken at the second stroke's press;
    // RefreshCanvas redraws the view, which must show the same pixels.
    d.Doc().ExchangeUndo();
    RefreshCanvas(d.Doc(), d.GetZoomFactor());
    EXPECT_EQ(d.Buffer().Image(), before);
    EXPECT_EQ(ViewPixels(d), before);
    d.Doc().ExchangeUndo();
    RefreshCanvas(d.Doc(), d.GetZoomFactor());
    EXPECT_EQ(d.Buffer().Image(), after);
}

TEST_F(DocumentTest, UndoCoversWritesOfTheSelectionStamp)
{
    frmPaint& d = Open(120, 90);
    Document& c = d.Doc();
    App().tools.CurrentTool = ToolBrush;
    const QImage before = d.Buffer().Image().copy();
    Drag({{10, 10}, {100, 80}});
    // Then a selection appears and the refresh stamps it into the image.
    Float(c, 50, 40, 30, 20, 0x00FF00);
    RefreshCanvas(c, 100);
    ASSERT_EQ(d.Buffer().Point(60, 50), 0x00FF00);
    c.SelectArea.Visible = false;
    // The copy comes from the stroke's press, before the stamp, so the exchange removes both the
    // stroke and the stamped selection.
    c.ExchangeUndo();
    EXPECT_EQ(d.Buffer().Image(), before);
}

TEST_F(DocumentTest, UndoWithASelectionExchangesTheSelection)
{
    frmPaint& d = Open(120, 90);
    Document& c = d.Doc();
    Float(c, 30, 20, 40, 30, 0x00FF00);
    RefreshCanvas(c, 100);
    const QImage image = d.Buffer().Image().copy();
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 4;
    Drag({{0, 30}, {119, 40}});
    const QImage stroked = d.Buffer().Image().copy();
    // With a selection floating, the exchange gives back the image with the stamped selection and
    // without the stroke; a second exchange returns the stroke.
    c.ExchangeUndo();
    RefreshCanvas(c, 100);
    EXPECT_EQ(d.Buffer().Image(), image);
    c.ExchangeUndo();
    RefreshCanvas(c, 100);
    EXPECT_EQ(d.Buffer().Image(), stroked);
}

TEST_F(DocumentTest, RightPressTakesNoUndoCopyAndRunsNoTool)
{
    frmPaint& d = Open(60, 40);
    App().tools.CurrentTool = ToolBrush;
    const QImage blank = d.Buffer().Image().copy();
    Drag({{10, 10}, {50, 10}});
    const QImage stroked = d.Buffer().Image().copy();
    // Dirty is set to 0 so that the -1 below shows the right-button release marked it.
    d.Doc().Dirty = 0;
    Press({10, 30}, Qt::RightButton);
    Move({50, 30});
    Release({50, 30}, Qt::RightButton);
    EXPECT_EQ(d.Buffer().Image(), stroked);
    EXPECT_EQ(d.Doc().Dirty, -1);  // every release marks the document
    d.Doc().ExchangeUndo();
    EXPECT_EQ(d.Buffer().Image(), blank);  // still the copy of the left press
}

TEST_F(DocumentTest, RightPressDuringALeftDragStopsTheStroke)
{
    frmPaint& d = Open(60, 40);
    App().tools.CurrentTool = ToolBrush;
    Press({10, 10});
    QTest::mousePress(d.PaintArea, Qt::RightButton, Qt::NoModifier, W({20, 10}));
    Move({50, 10});
    // After the right press the left drag draws nothing more: (40, 10) stays white while the dot
    // at the press point remains.
    EXPECT_EQ(d.Buffer().Point(40, 10), kWhite);
    EXPECT_EQ(d.Buffer().Point(10, 10), kBlack);
}

TEST_F(DocumentTest, AClickPaintsTheImagePixelUnderThePointerAndTheLabelSaysWhich)
{
    const struct {
        double zoom;
        int viewX, imageX;
    } cases[] = {{100, 11, 11}, {100, 10, 10}, {200, 2, 1}, {200, 3, 1}, {200, 4, 2}, {300, 5, 1}, {300, 6, 2}};
    for (const auto& c : cases) {
        frmPaint& d = Open(20, 20);
        d.Doc().Zoom = c.zoom;
        d.SizeView();
        App().tools.CurrentTool = ToolBrush;
        Move({c.viewX, 7});
        EXPECT_EQ(Link().coords, c.zoom == 100 ? QStringLiteral("%1, 7").arg(c.viewX)
                                               : QStringLiteral("%1, %2").arg(c.imageX).arg(7 * 100 / int(c.zoom)));
        Click({c.viewX, 7});
        const auto ink = Inked(d.Buffer());
        ASSERT_EQ(ink.size(), 1u);
        EXPECT_EQ(ink.begin()->first, c.imageX) << "zoom " << c.zoom << ", view x " << c.viewX;
    }
}

TEST_F(DocumentTest, PositionsPastThe16BitRangePaint)
{
    frmPaint& d = Open(40000, 1000, 600, 400);
    App().tools.CurrentTool = ToolBrush;
    // At 100 % with the view scrolled by 34800 and 400, column 35000 and row 500 are in sight; the
    // painted pixel and the label both go past 32767.
    d.HScroll->setValue(34800);  // image column 35000 in sight
    d.VScroll->setValue(400);
    Move({35000, 500});
    Click({35000, 500});
    EXPECT_EQ(d.Buffer().Point(35000, 500), kBlack);
    EXPECT_EQ(Inked(d.Buffer()).size(), 1u);
    EXPECT_EQ(Link().coords, "35000, 500");
}

TEST_F(DocumentTest, Zoom200MapsEachViewPixelToTheImagePixelItShows)
{
    // Column x / 2 rounded down; row 9 becomes 4.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int x = 0; x < 8; ++x) {
        frmPaint& d = Open(10, 10);
        d.Doc().Zoom = 200;
        d.SizeView();
        App().tools.CurrentTool = ToolBrush;
        Click({x, 9});
        const auto ink = Inked(d.Buffer());
        ASSERT_EQ(ink.size(), 1u);
        EXPECT_EQ(ink.begin()->first, expected[x]) << "mouse x " << x;
        EXPECT_EQ(ink.begin()->second, 4);
    }
}

TEST_F(DocumentTest, StatusLabelsShowRawPositionsOnlyAt100)
{
    frmPaint& d = Open(100, 100);
    App().tools.CurrentTool = ToolBrush;
    Press({10, 10});
    Move({31, 20});
    EXPECT_EQ(Link().coords, "31, 20");
    // The area label is the distance from the press point: 31 - 10 = 21 by 20 - 10 = 10.
    EXPECT_EQ(Link().area, "21 x 10");
    Release({31, 20});
    d.Doc().Zoom = 300;
    d.SizeView();
    Move({31, 20});
    EXPECT_EQ(Link().coords, "10, 6");  // view pixels 30..32 show image column 10, 18..20 row 6
}

TEST_F(DocumentTest, ZoomToolStepsTo1000AndBackWithTheCaption)
{
    frmPaint& d = Open(50, 40);
    App().tools.CurrentTool = ToolZoom;
    // Each left click raises the zoom by 100 %, so two give 300 %; nine more would pass 1000 %, so
    // the last ones stay there and the view is 50 x 10 + 2 = 502 wide.
    for (int i = 0; i < 2; ++i) Click({5, 5});
    EXPECT_TRUE(d.windowTitle().endsWith(" - 300%"));
    EXPECT_EQ(Link().zoom, "300 %");
    for (int i = 0; i < 9; ++i) Click({5, 5});
    EXPECT_EQ(d.GetZoomFactor(), 1000);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("제목 없음 - 1000%"));
    EXPECT_EQ(d.PaintArea->width(), 50 * 10 + 2);
    EXPECT_EQ(Link().zoom, "1000 %");
    const QImage untouched = d.Buffer().Image().copy();
    // Twelve right clicks step back down and stay at 100 %; Dirty is still -1 because every
    // release marks the document.
    for (int i = 0; i < 12; ++i) Click({5, 5}, Qt::RightButton);
    EXPECT_EQ(d.GetZoomFactor(), 100);
    EXPECT_EQ(d.Buffer().Image(), untouched);  // the zoom tool never paints
    EXPECT_EQ(d.Doc().Dirty, -1);
}

TEST_F(DocumentTest, ZoomingNearTheRightEdgeScrollsNearTheEnd)
{
    frmPaint& d = Open(300, 200);
    App().tools.CurrentTool = ToolZoom;
    const int w = d.PaintArea->ScaleWidth(), h = d.PaintArea->ScaleHeight();
    // A click three pixels from the bottom-right corner must leave both scroll bars past nine
    // tenths of their range, with PaintArea moved left by exactly the horizontal scroll.
    Click({w - 3, h - 3});
    EXPECT_GT(d.HScroll->value(), d.HScroll->maximum() * 9 / 10);
    EXPECT_GT(d.VScroll->value(), d.VScroll->maximum() * 9 / 10);
    EXPECT_EQ(d.PaintArea->x(), -d.HScroll->value());
}

TEST_F(DocumentTest, SmallViewIsCentredWithScrollRangeZero)
{
    frmPaint& d = Open(100, 60, 400, 300);
    const int S = d.Back->width(), H = d.Back->height();
    // The 102 x 62 view (100 + 2 by 60 + 2) is centred in Back with nothing to scroll, yet the
    // horizontal bar stays shown and Back loses the vertical bar's width.
    EXPECT_EQ(d.PaintArea->x(), (S - 102) / 2);
    EXPECT_EQ(d.PaintArea->y(), (H - 62) / 2);
    EXPECT_EQ(d.HScroll->maximum(), 0);
    EXPECT_EQ(d.VScroll->maximum(), 0);
    EXPECT_TRUE(d.HScroll->isVisible());
    EXPECT_EQ(d.Back->width(), 400 - d.VScroll->width());
}

TEST_F(DocumentTest, ScrollingAtZoom1000ReachesTheEndOfA4000PixelImage)
{
    frmPaint& d = Open(4000, 30, 500, 300);
    for (int y = 0; y < 30; ++y) d.Buffer().SetPixelV(3999, y, 0x0000FF);
    App().tools.CurrentTool = ToolZoom;
    for (int i = 0; i < 9; ++i) Click({1, 1});
    ASSERT_EQ(d.GetZoomFactor(), 1000);
    // At 1000 % the view is 4000 x 10 + 2 = 40002 pixels wide, so the scroll range goes past
    // 32767.
    EXPECT_EQ(d.HScroll->maximum(), 40002 - d.Back->width());  // beyond 16 bits
    d.HScroll->setValue(d.HScroll->maximum());
    EXPECT_EQ(d.PaintArea->x() + d.PaintArea->width(), d.Back->width());
    QImage shown = d.Back->grab().toImage();
    // Scrolled to the end, the pixel just inside the right border, Back width - 2, shows the blue
    // last column.
    EXPECT_EQ(FromQRgb(shown.pixel(d.Back->width() - 2, 5)), 0x0000FF);
    // The mouse there reaches the last image column.
    App().tools.CurrentTool = ToolPicker;
    // The picker three pixels from the view's right edge must reach column 3999 and report its
    // colour and position.
    Move({d.PaintArea->ScaleWidth() - 3, 5});
    EXPECT_EQ(Link().pick, 0x0000FF);
    EXPECT_EQ(Link().coords, "3999, 0");
}

TEST_F(DocumentTest, LetterKeysSelectToolsUnlessTypingOrCtrl)
{
    frmPaint& d = Open(20, 20);
    d.PaintArea->setFocus();
    struct Key { Qt::Key key; int tool; };
    // Each letter picks a tool by number; T comes last because the text tool turns letters into
    // typing.
    for (Key k : {Key{Qt::Key_C, 0}, {Qt::Key_P, 1}, {Qt::Key_Z, 2}, {Qt::Key_F, 3}, {Qt::Key_G, 4}, {Qt::Key_S, 5},
                  {Qt::Key_A, 6}, {Qt::Key_R, 7}, {Qt::Key_Y, 8}, {Qt::Key_B, 9}, {Qt::Key_E, 10}, {Qt::Key_L, 11},
                  {Qt::Key_W, 13}, {Qt::Key_T, 12}}) {
        QTest::keyClick(d.PaintArea, k.key);
        EXPECT_EQ(App().tools.CurrentTool, k.tool) << char(k.key);
    }
    const int calls = Link().selectToolCalls;
    QTest::keyClick(d.PaintArea, Qt::Key_B);  // text tool current: letters are typing
    EXPECT_EQ(App().tools.CurrentTool, ToolText);
    App().tools.CurrentTool = ToolBrush;
    // With Control held, C neither changes the tool nor reaches selectTool; once released, C picks
    // tool 0 and the link sees exactly one call.
    QTest::keyPress(d.PaintArea, Qt::Key_Control);
    QTest::keyClick(d.PaintArea, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(App().tools.CurrentTool, ToolBrush);
    EXPECT_EQ(Link().selectToolCalls, calls);
    QTest::keyRelease(d.PaintArea, Qt::Key_Control);
    QTest::keyClick(d.PaintArea, Qt::Key_C);
    EXPECT_EQ(App().tools.CurrentTool, ToolPointer);
    EXPECT_EQ(Link().selectToolCalls, calls + 1);  // handled once, not again by the window
}

TEST_F(DocumentTest, PickerShowsTheColourUnderThePointerInsideTheImageOnly)
{
    frmPaint& d = Open(20, 20);
    d.Buffer().SetPixelV(6, 4, 0x00123456);
    App().tools.CurrentTool = ToolPicker;
    Move({6, 4});
    EXPECT_EQ(Link().pick, 0x00123456);
    // In 0x00123456 red is the low byte 0x56, green 0x34 and blue the high byte 0x12.
    EXPECT_EQ(Link().red, 0x56);
    EXPECT_EQ(Link().green, 0x34);
    EXPECT_EQ(Link().blue, 0x12);
    // -2 marks that nothing was reported, so the checks below see whether the picker wrote again.
    Link().pick = -2;
    Move({30, 4});  // beyond the image
    EXPECT_EQ(Link().pick, -2);
    // 19.7 rounds to column 20, one past the last column of a 20-wide image.
    d.ShowPickColor(19.7f, 4);  // inside, but rounds onto the column past the edge
    EXPECT_EQ(Link().pick, -2);
    EXPECT_EQ(Link().red, 0x56);
}

TEST_F(DocumentTest, OverlaysAreInvertedOutlinesOnTheViewOnly)
{
    frmPaint& d = Open(40, 30);
    Document& c = d.Doc();
    const QImage image = d.Buffer().Image().copy();
    c.DrawBox = {true, 5, 5, 10, 8};
    c.DrawCircle = {true, 20, 5, 12, 10};
    c.SelectArea = {true, 2, 20, 30, 6};
    d.SyncOverlays();
    QImage shown = ViewPixels(d);
    // Each overlay is an outline inverted over the white image, so its pixels read black and its
    // inside stays white: the box from (5, 5) to (14, 12), the ellipse's top at x 20 + 12 / 2 = 26
    // with its bounding corner white, and the selection dotted.
    EXPECT_EQ(FromQRgb(shown.pixel(5, 5)), kBlack);
    EXPECT_EQ(FromQRgb(shown.pixel(14, 12)), kBlack);
    EXPECT_EQ(FromQRgb(shown.pixel(10, 9)), kWhite);   // inside the box
    EXPECT_EQ(FromQRgb(shown.pixel(26, 5)), kBlack);   // top of the ellipse
    EXPECT_EQ(FromQRgb(shown.pixel(20, 5)), kWhite);   // its corner
    EXPECT_EQ(FromQRgb(shown.pixel(2, 20)), kBlack);   // dotted: every other pixel
    EXPECT_EQ(FromQRgb(shown.pixel(3, 20)), kWhite);
    // The buffer never changes; hiding all three overlays gives the plain image back on the view.
    EXPECT_EQ(d.Buffer().Image(), image);
    c.DrawBox.Visible = c.DrawCircle.Visible = c.SelectArea.Visible = false;
    d.SyncOverlays();
    EXPECT_EQ(ViewPixels(d), image);
}

TEST_F(DocumentTest, TypingBoxGrowsWithItsTextPlusOneLetter)
{
    frmPaint& d = Open(200, 100);
    App().tools.CurrentTool = ToolText;  // letters are typing, not tool keys
    d.TextInput->show();
    d.TextInput->setFocus();
    QTest::keyClicks(d.TextInput, "AB");
    // The label holds the text plus one extra letter, and the typing box takes the label's size;
    // more letters make it wider and Return makes it taller than one line.
    EXPECT_EQ(d.lblTextSize->text(), "ABM");
    EXPECT_EQ(d.TextInput->size(), d.lblTextSize->size());
    const int narrow = d.TextInput->width();
    QTest::keyClicks(d.TextInput, "CDEF");
    EXPECT_GT(d.TextInput->width(), narrow);
    QTest::keyClick(d.TextInput, Qt::Key_Return);
    QTest::keyClicks(d.TextInput, "G");
    EXPECT_GT(d.TextInput->height(), d.lblTextSize->fontMetrics().height());
    EXPECT_EQ(App().tools.CurrentTool, ToolText);
}
