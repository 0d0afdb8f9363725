// The colour ramp, the colour boxes, the swap and restore buttons, the
// gradient strip and the RGB bars.
#include "app/MainFixture.h"
#include "colours/ColourRamp.h"

using namespace vopa;
using vopa::test::MainTest;

namespace {

// Row 0 unless y is given.
RGBParts At(const Surface& s, int x, int y = 0) { return SplitColour(s.Point(x, y)); }

// Returns an AssertionResult, so a failing EXPECT_TRUE prints the column and both colour triples.
testing::AssertionResult Parts(const Surface& s, int x, RGBParts want)
{
    const RGBParts p = At(s, x);
    if (p.red == want.red && p.green == want.green && p.blue == want.blue) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "column " << x << ": " << p.red << ", " << p.green << ", " << p.blue
                                       << " wanted " << want.red << ", " << want.green << ", " << want.blue;
}

// The three channel labels of the bars, red, green and blue.
QStringList Labels(ColourBars& b)
{
    return {b.lblColor[0]->text(), b.lblColor[1]->text(), b.lblColor[2]->text()};
}

}  // namespace

// Column i of a ramp of width w shows from + (i + 1) x (to - from) / w per channel, so the last
// column is exactly to. The surface is 17 rows high so the test can check the lines run the full
// height.
TEST(ColourRamp, ColumnIShowsFromPlusIPlusOneStepsAndClamps)
{
    struct Case { int width; Colour from, to; int column; RGBParts want; };
    // The falling case: column 0 is 200 - 100 / 10 = 190 and column 9 is 200 - 10 x 100 / 10 =
    // 100.
    const Case cases[] = {
        {61, 0x000000, 0xFFFFFF, 0, {4, 4, 4}},        // 255 / 61 = 4.18
        {61, 0x000000, 0xFFFFFF, 60, {255, 255, 255}},
        {61, 0x000000, 0xFFFFFF, 30, {130, 130, 130}},  // 31 x 255 / 61 = 129.6
        {101, RGB(0, 10, 20), RGB(255, 10, 20), 0, {3, 10, 20}},  // 2.52 rounds to 3
        {101, RGB(0, 10, 20), RGB(255, 10, 20), 100, {255, 10, 20}},
        {10, RGB(200, 0, 0), RGB(100, 0, 0), 0, {190, 0, 0}},   // falling ramps too
        {10, RGB(200, 0, 0), RGB(100, 0, 0), 9, {100, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh surface, so nothing from an earlier ramp remains.
        Surface s;
        s.SetScaleSize(c.width, 17);
        DrawColorRamp(s, c.from, c.to);
        EXPECT_TRUE(Parts(s, c.column, c.want));
        EXPECT_EQ(s.Point(c.column, 16), s.Point(c.column, 0));  // full-height lines
    }
}

TEST_F(MainTest, RestoreGivesBlackAndWhiteAndTheirRamp)
{
    ColourBars& b = *main->Colours;
    App().colours.Set(0, RGB(10, 200, 30));
    App().colours.Set(1, RGB(1, 2, 3));
    // Selecting the background box first shows that Restore moves the selection back to colour 0.
    b.ColorBlendClick(1);
    QTest::mouseClick(b.RestoreColors, Qt::LeftButton);
    EXPECT_EQ(App().colours.ToolColour(), 0x000000);
    EXPECT_EQ(App().colours.BackgroundColour(), 0xFFFFFF);
    EXPECT_EQ(b.GetSelectedColor(), 0);
    EXPECT_EQ(Labels(b), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(b.ColorBlend[0]->BackColor(), 0x000000);
    EXPECT_EQ(b.ColorBlend[1]->BackColor(), 0xFFFFFF);
    // The strip is the black-to-white ramp, with the same numbers as the 61-wide case above.
    EXPECT_TRUE(Parts(b.Gradient->Pixels, 0, {4, 4, 4}));
    EXPECT_TRUE(Parts(b.Gradient->Pixels, 60, {255, 255, 255}));
    // The red bar sweeps red with green and blue held at the edited colour.
    EXPECT_TRUE(Parts(b.ColorBar[0]->Pixels, 100, {255, 0, 0}));
    // The strip on screen shows the surface.
    const QImage shown = b.Gradient->grab().toImage();
    // Column 0, row 5 of the grabbed widget shows the same colour as the surface.
    EXPECT_EQ(shown.pixelColor(0, 5), QColor(4, 4, 4));
}

TEST_F(MainTest, SwapExchangesTheColoursAndRecoloursTheTextBox)
{
    frmPaint* d = OpenDocument();
    ColourBars& b = *main->Colours;
    App().colours.Set(0, RGB(255, 0, 0));
    App().colours.Set(1, RGB(0, 0, 255));
    // Selecting colour 1 first shows that Swap returns the bars to colour 0. The labels then read
    // the new tool colour, blue.
    b.ColorBlendClick(1);
    QTest::mouseClick(b.ShiftColors, Qt::LeftButton);
    EXPECT_EQ(App().colours.ToolColour(), RGB(0, 0, 255));
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(255, 0, 0));
    EXPECT_EQ(b.GetSelectedColor(), 0);  // the bars edit the new tool colour
    EXPECT_EQ(Labels(b), (QStringList{"0", "0", "255"}));
    EXPECT_EQ(d->Buffer().ForeColor, RGB(0, 0, 255));
    d->TextInput->ensurePolished();
    // The open document's text box follows the swap: the tool colour becomes its text colour and
    // the background colour its base.
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The colour boxes show the state.
    EXPECT_EQ(b.SelColor[0]->grab().toImage().pixelColor(10, 10), QColor(0, 0, 255));
}

TEST_F(MainTest, GradientPickChangesOnlyTheColourItPicks)
{
    ColourBars& b = *main->Colours;
    App().colours.Set(0, RGB(10, 20, 30));
    // The labels and blend box are set from (10, 20, 30). The tool colour then changes to black
    // without a refresh, so a pick that refreshed them would fail the checks below.
    b.SetColorBars();
    const QStringList labels = Labels(b);
    const Colour blend = b.ColorBlend[0]->BackColor();
    App().colours.Set(0, 0x000000);
    b.DrawGradientStrip();
    const Colour under = b.Gradient->Pixels.Point(30, 5);
    QTest::mouseClick(b.Gradient, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    EXPECT_EQ(App().colours.ToolColour(), under);
    EXPECT_EQ(App().colours.BackgroundColour(), 0xFFFFFF);
    EXPECT_EQ(Labels(b), labels);
    EXPECT_EQ(b.ColorBlend[0]->BackColor(), blend);
    // The strip now runs from the picked colour.
    EXPECT_EQ(b.Gradient->Pixels.Point(60, 0), 0xFFFFFF);
    // Redrawn from the picked grey near column 30, the first step toward white is well above the 4
    // a black start gives.
    EXPECT_GT(At(b.Gradient->Pixels, 0).red, 4);

    // Another button picks the background colour.
    const Colour left = b.Gradient->Pixels.Point(0, 5);
    QTest::mouseClick(b.Gradient, Qt::RightButton, Qt::NoModifier, QPoint(0, 5));
    EXPECT_EQ(App().colours.BackgroundColour(), left);
    EXPECT_EQ(App().colours.ToolColour(), under);
}

TEST_F(MainTest, DraggingTheRedThumbToTheEndsGivesZeroAnd255)
{
    frmPaint* d = OpenDocument();
    ColourBars& b = *main->Colours;
    PictureControl* red = b.ColorScroll[0];
    // The drag goes 300 pixels past the end, so the value stops at 255. Dragging the other way
    // stops at 0.
    MainTest::Drag(red, QPoint(4, 2), QPoint(4 + 300, 2));
    EXPECT_EQ(b.lblColor[0]->text(), "255");
    EXPECT_EQ(App().colours.ToolColour(), RGB(255, 0, 0));
    EXPECT_EQ(b.ColorBlend[0]->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(d->Buffer().ForeColor, RGB(255, 0, 0));
    EXPECT_EQ(b.ColorSliderDragging, 0);
    // A red-to-white ramp 61 wide: green and blue step by 255 / 61 = 4.18, which gives 4 at column
    // 0.
    EXPECT_TRUE(Parts(b.Gradient->Pixels, 0, {255, 4, 4}));  // repainted at the release
    MainTest::Drag(red, QPoint(4, 2), QPoint(4 - 300, 2));
    EXPECT_EQ(b.lblColor[0]->text(), "0");
    EXPECT_EQ(App().colours.ToolColour(), 0x000000);

    // The background colour is edited after a click on its blend box.
    QTest::mouseClick(b.ColorBlend[1], Qt::LeftButton);
    EXPECT_EQ(Labels(b), (QStringList{"255", "255", "255"}));
    // Blue dragged to 0 on the selected white background gives yellow, and the tool colour stays
    // black.
    MainTest::Drag(b.ColorScroll[2], QPoint(4, 2), QPoint(4 - 300, 2));
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(255, 255, 0));
    EXPECT_EQ(App().colours.ToolColour(), 0x000000);
}

TEST_F(MainTest, ColourBoxClickOpensTheColourDialogForItsColour)
{
    std::vector<int> opened;
    // The dialog is replaced by a recorder of the indices it is asked for. Clicks at two different
    // points, one per box, are recorded in order.
    main->OpenColorDialog = [&](int i) { opened.push_back(i); };
    QTest::mouseClick(main->Colours->SelColor[1], Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseClick(main->Colours->SelColor[0], Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(opened, (std::vector<int>{1, 0}));
    EXPECT_EQ(main->Colours->GetSelectedColor(), 0);
}
