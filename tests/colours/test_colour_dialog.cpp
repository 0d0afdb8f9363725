// The custom colour dialog: its hue strip and colour field, picking, the hue
// choice, OK and Cancel, and what it keeps between openings.
#include "colours/ColourField.h"
#include "colours/frmColor.h"
#include "ColoursFixture.h"

using namespace vopa;
using vopa::test::ColoursTest;

namespace {

testing::AssertionResult Is(Colour got, RGBParts want)
{
    const RGBParts p = SplitColour(got);
    if (p.red == want.red && p.green == want.green && p.blue == want.blue) return testing::AssertionSuccess();
    return testing::AssertionFailure() << p.red << ", " << p.green << ", " << p.blue << " wanted " << want.red << ", "
                                       << want.green << ", " << want.blue;
}

QStringList Labels(const frmColor& d) { return {d.lblRGB[0]->text(), d.lblRGB[1]->text(), d.lblRGB[2]->text()}; }

// Records the enabled state of a widget each time it changes.
class EnabledLog : public QObject {
public:
    explicit EnabledLog(QWidget* w) : w_(w) { w->installEventFilter(this); }
    std::vector<bool> states;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_ && e->type() == QEvent::EnabledChange) states.push_back(w_->isEnabled());
        return false;
    }

private:
    QWidget* w_;
};

}  // namespace

TEST(ColourField, RunsFromWhiteThroughTheHueToBlack)
{
    // Expected pixels worked out independently with the same chains of
    // subtractions: columns from white to the hue, rows down to black.
    struct Case { Colour hue; int x, y; RGBParts want; };
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 0, {255, 255, 255}},  {RGB(255, 0, 0), 254, 0, {255, 0, 0}},
        {RGB(255, 0, 0), 0, 254, {0, 0, 0}},      {RGB(255, 0, 0), 254, 254, {0, 0, 0}},
        {RGB(255, 0, 0), 100, 50, {205, 124, 124}}, {RGB(255, 0, 0), 127, 127, {128, 64, 64}},
        {RGB(255, 0, 0), 0, 127, {128, 128, 128}},  {RGB(10, 200, 77), 254, 0, {10, 200, 77}},
        {RGB(10, 200, 77), 100, 50, {127, 187, 149}}, {RGB(10, 200, 77), 127, 127, {66, 114, 83}},
        {RGB(10, 200, 77), 200, 3, {61, 209, 113}},
    };
    for (const Case& c : cases) {
        Surface field;
        field.SetScaleSize(255, 255);
        DrawColorField(field, c.hue);
        EXPECT_TRUE(Is(field.Point(c.x, c.y), c.want)) << c.x << ", " << c.y;
    }
    Surface field;
    field.SetScaleSize(255, 255);
    DrawColorField(field, RGB(10, 200, 77));
    for (int x = 0; x < 255; ++x) ASSERT_EQ(field.Point(x, 254), 0) << x;
    EXPECT_EQ(field.TakeDirty(), field.Bounds());
}

TEST(ColourField, HueStripRowsRoundHalfToEven)
{
    // s = 255 / 6 = 42.5: the second segment's first box covers rows
    // round(42.5) = 42 to round(44.5) = 44, the next round(43.5) = 44 to 46.
    struct Case { int row; RGBParts want; };
    const Case cases[] = {
        {0, {255, 0, 0}},     {1, {255, 0, 6}},     {41, {255, 0, 246}}, {42, {255, 0, 255}},
        {43, {255, 0, 255}},  {44, {243, 0, 255}},  {46, {231, 0, 255}}, {85, {0, 0, 255}},
        {128, {0, 255, 249}}, {170, {0, 255, 0}},   {214, {255, 243, 0}}, {254, {255, 3, 0}},
    };
    Surface strip;
    strip.SetScaleSize(13, 255);
    DrawHueStrip(strip);
    for (const Case& c : cases) {
        EXPECT_TRUE(Is(strip.Point(1, c.row), c.want)) << "row " << c.row;
        EXPECT_EQ(strip.Point(12, c.row), strip.Point(0, c.row));
    }
}

class ColourDialogTest : public ColoursTest {
protected:
    std::unique_ptr<frmColor> dialog;
    void SetUp() override
    {
        ColoursTest::SetUp();
        dialog = std::make_unique<frmColor>(*bars, main.get());
    }
    void TearDown() override
    {
        dialog.reset();
        ColoursTest::TearDown();
    }
    // A click on the field or the strip at a point inside its border.
    void ClickField(int x, int y)
    {
        QTest::mouseClick(dialog->ColorSel, Qt::LeftButton, {}, QPoint(x, y) + QPoint(2, 2));
    }
    void DragHue(int from, int to)
    {
        const int b = dialog->ColorMap->Border;
        QTest::mousePress(dialog->ColorMap, Qt::LeftButton, {}, QPoint(b + 5, b + from));
        QTest::mouseMove(dialog->ColorMap, QPoint(b + 5, b + to));
        moved = dialog->ColorSel->Pixels.Point(254, 0);
        QTest::mouseRelease(dialog->ColorMap, Qt::LeftButton, {}, QPoint(b + 5, b + to));
    }
    Colour moved = kInvalidColour;  // the field's hue corner while the hue was dragged
};

TEST_F(ColourDialogTest, FirstOpeningShowsTheBoxColourAndTheRedField)
{
    App().colours.Set(0, RGB(10, 20, 30));
    dialog->Open(0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), "사용자 정의 색상표");
    EXPECT_EQ(dialog->size(), QSize(369, 284));
    EXPECT_EQ(dialog->lblTitle->text(), "도구 색상 설정 :");
    EXPECT_EQ(dialog->ColorSel->geometry(), QRect(4, 20, 259, 259));
    EXPECT_EQ(dialog->ColorMap->geometry(), QRect(272, 20, 17, 259));
    EXPECT_EQ(dialog->NewColor->BackColor(), RGB(10, 20, 30));
    EXPECT_EQ(dialog->OldColor->BackColor(), RGB(10, 20, 30));
    EXPECT_EQ(Labels(*dialog), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(dialog->Line1Y(), 0);
    EXPECT_LT(dialog->RingPoint().x(), 0);  // no ring on the field yet
    EXPECT_TRUE(Is(dialog->ColorSel->Pixels.Point(254, 0), {255, 0, 0}));
    EXPECT_TRUE(dialog->Command1[1]->isDefault());
    EXPECT_EQ(dialog->Command1[1]->text(), "확인(&O)");
    EXPECT_EQ(dialog->Command1[0]->text(), "취소(&C)");
}

TEST_F(ColourDialogTest, PickedCornersAndOkStoreIntoTheBoxThatOpened)
{
    dialog->Open(0);
    struct Case { QPoint at; RGBParts want; };
    const Case cases[] = {{{0, 0}, {255, 255, 255}}, {{100, 254}, {0, 0, 0}}, {{254, 0}, {255, 0, 0}}};
    for (const Case& c : cases) {
        ClickField(c.at.x(), c.at.y());
        EXPECT_TRUE(Is(dialog->NewColor->BackColor(), c.want)) << c.at.x() << ", " << c.at.y();
        EXPECT_EQ(dialog->RingPoint(), c.at);
        EXPECT_EQ(dialog->SelObject[0]->geometry(), QRect(c.at + QPoint(2 - 6, 2 - 6), QSize(13, 13)));
        EXPECT_EQ(dialog->SelObject[1]->geometry(), QRect(c.at + QPoint(2 - 5, 2 - 5), QSize(11, 11)));
    }
    EXPECT_EQ(Labels(*dialog), (QStringList{"255", "0", "0"}));
    // A drag beyond the field picks its edge.
    QTest::mousePress(dialog->ColorSel, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(dialog->ColorSel, QPoint(400, -30));
    EXPECT_EQ(dialog->RingPoint(), QPoint(254, 0));
    QTest::mouseRelease(dialog->ColorSel, Qt::LeftButton, {}, QPoint(400, -30));
    EXPECT_EQ(dialog->FieldDragging, 0);
    EXPECT_EQ(App().colours.ToolColour(), 0);  // nothing stored before OK

    QTest::mouseClick(dialog->Command1[1], Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(App().colours.ToolColour(), RGB(255, 0, 0));
    EXPECT_EQ(App().colours.BackgroundColour(), 0xFFFFFF);
    EXPECT_EQ(bars->ColorBlend[0]->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(bars->lblColor[0]->text(), "255");
    EXPECT_TRUE(Is(bars->Gradient->Pixels.Point(0, 0), {255, 4, 4}));
}

TEST_F(ColourDialogTest, CancelKeepsTheBoxesAndTheNextOpeningKeepsThePick)
{
    App().colours.Set(0, RGB(1, 2, 3));
    App().colours.Set(1, RGB(4, 5, 6));
    dialog->Open(0);
    ClickField(254, 0);
    QTest::mouseClick(dialog->Command1[0], Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(App().colours.ToolColour(), RGB(1, 2, 3));
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(4, 5, 6));

    // Esc and the title-bar close are Cancel too.
    for (int way = 0; way < 2; ++way) {
        dialog->Open(0);
        if (way == 0) QTest::keyClick(dialog->Command1[1], Qt::Key_Escape);
        if (way == 1) dialog->close();
        EXPECT_FALSE(dialog->isVisible()) << way;
        EXPECT_TRUE(main->isEnabled()) << way;
        EXPECT_EQ(App().colours.ToolColour(), RGB(1, 2, 3)) << way;
    }

    // Opened for the background colour: the red picked before is still the
    // new colour, the old colour is the background's; OK at once stores it.
    dialog->Open(1);
    EXPECT_EQ(dialog->lblTitle->text(), "배경 색상 설정 :");
    EXPECT_EQ(dialog->ColorDialogTarget, 1);
    EXPECT_EQ(dialog->NewColor->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(dialog->OldColor->BackColor(), RGB(4, 5, 6));
    EXPECT_EQ(Labels(*dialog), (QStringList{"255", "0", "0"}));
    EXPECT_EQ(dialog->RingPoint(), QPoint(254, 0));
    QTest::keyClick(dialog.get(), Qt::Key_Return);  // OK is the default button
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(255, 0, 0));
    EXPECT_EQ(App().colours.ToolColour(), RGB(1, 2, 3));
    EXPECT_EQ(bars->ColorBlend[1]->BackColor(), RGB(255, 0, 0));
}

TEST_F(ColourDialogTest, FieldIsRedrawnOnlyWhenTheHueIsReleased)
{
    dialog->Open(0);
    ClickField(254, 0);
    EnabledLog log(dialog.get());
    DragHue(0, 85);  // from red down to blue
    EXPECT_EQ(dialog->Line1Y(), 85);
    EXPECT_TRUE(Is(moved, {255, 0, 0}));  // the drag left the field alone
    EXPECT_TRUE(Is(dialog->ColorSel->Pixels.Point(254, 0), {0, 0, 255}));
    EXPECT_EQ(log.states, (std::vector<bool>{false, true}));  // closed to input while it was drawn
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->ColorSel->isEnabled());
    EXPECT_TRUE(dialog->Command1[0]->isEnabled());
    EXPECT_EQ(dialog->HueDragging, 0);
    // The point under the ring is picked again in the new field.
    EXPECT_EQ(dialog->RingPoint(), QPoint(254, 0));
    EXPECT_TRUE(Is(dialog->NewColor->BackColor(), {0, 0, 255}));
    EXPECT_EQ(Labels(*dialog), (QStringList{"0", "0", "255"}));
    // A release beyond the strip takes its last row.
    DragHue(85, 400);
    EXPECT_EQ(dialog->Line1Y(), 254);
    EXPECT_TRUE(Is(dialog->ColorSel->Pixels.Point(254, 0), {255, 3, 0}));
    EXPECT_EQ(App().colours.ToolColour(), 0);
}

TEST_F(ColourDialogTest, HueBeforeAnyPickPicksTheFieldCorner)
{
    App().colours.Set(0, RGB(9, 9, 9));
    dialog->Open(0);
    DragHue(0, 85);
    EXPECT_EQ(dialog->RingPoint(), QPoint(0, 0));
    EXPECT_TRUE(Is(dialog->NewColor->BackColor(), {255, 255, 255}));
    EXPECT_EQ(Labels(*dialog), (QStringList{"255", "255", "255"}));
    EXPECT_EQ(App().colours.ToolColour(), RGB(9, 9, 9));
}
