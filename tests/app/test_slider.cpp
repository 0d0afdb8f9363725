// The drop-down buttons of the options strips and the slider pop-up.
#include "app/MainFixture.h"

using namespace vopa;
using vopa::test::MainTest;

namespace {

// The thumb dragged to the far end of the track in one direction.
void DragThumb(frmSelector* s, int direction)
{
    const QPoint grab(4, 10);
    MainTest::Drag(s->ScrollBlock, grab, grab + QPoint(direction * 400, 0));
}

}  // namespace

TEST_F(MainTest, BrushSliderOpensAtTheLeftAndDragsToTheEnds)
{
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    QTest::mouseClick(C().CmdDropDown[BrushSize], Qt::LeftButton);
    frmSelector* s = main->Selector;
    ASSERT_TRUE(s->isVisible());
    EXPECT_EQ(s->Tag, "4");
    EXPECT_EQ(s->ScrollBlock->x(), s->ScrollBar->x());
    EXPECT_EQ(C().lblSelector[BrushSize]->text(), "1 pixel ");
    EXPECT_EQ(C().CmdDropDown[BrushSize]->CurrentLook(), Look::Pressed);
    // Its right edge 16 pixels right of the button's, just under the strip,
    // but never left of the tool column (65 x 15 - 60 twips).
    const QWidget* b = C().CmdDropDown[BrushSize];
    EXPECT_EQ(s->parentWidget(), main->Client);
    EXPECT_EQ(s->geometry(), QRect(std::max(b->x() + b->width() + 16 - 133, 61), 28, 133, 29));
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    QTest::mouseClick(C().CmdDropDown[TextSize], Qt::LeftButton);
    const QWidget* t = C().CmdDropDown[TextSize];
    EXPECT_EQ(s->x(), std::max(t->x() + t->width() + 16 - 133, 61));
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    QTest::mouseClick(C().CmdDropDown[BrushSize], Qt::LeftButton);

    DragThumb(s, +1);
    EXPECT_EQ(App().tools.ToolOptions[BrushSize].Value, 100);
    EXPECT_EQ(C().lblSelector[BrushSize]->text(), "100 pixel ");
    EXPECT_EQ(s->ScrollBlock->x(), 4 + 125 - 9);
    DragThumb(s, -1);
    EXPECT_EQ(App().tools.ToolOptions[BrushSize].Value, 1);
    EXPECT_EQ(C().lblSelector[BrushSize]->text(), "1 pixel ");
}

TEST_F(MainTest, DropDownClicksOpenMoveAndCloseTheSlider)
{
    QTest::mouseClick(main->Cmd[ToolSprayer], Qt::LeftButton);
    QTest::mouseClick(C().CmdDropDown[SpraySize], Qt::LeftButton);
    EXPECT_TRUE(main->Selector->isVisible());
    // The intensity button takes the slider over.
    QTest::mouseClick(C().CmdDropDown[SprayIntensity], Qt::LeftButton);
    EXPECT_TRUE(main->Selector->isVisible());
    EXPECT_EQ(main->Selector->Tag, "0");
    EXPECT_EQ(C().CmdDropDown[SpraySize]->CurrentLook(), Look::Raised);
    EXPECT_EQ(C().CmdDropDown[SprayIntensity]->CurrentLook(), Look::Pressed);
    // 50 of 0..100: the thumb in the middle of its 116-pixel travel.
    EXPECT_EQ(main->Selector->ScrollBlock->x(), 4 + 58);
    // A second click on the same button closes it.
    QTest::mouseClick(C().CmdDropDown[SprayIntensity], Qt::LeftButton);
    EXPECT_FALSE(main->Selector->isVisible());
    EXPECT_EQ(C().CmdDropDown[SprayIntensity]->CurrentLook(), Look::Raised);
    // A tool switch closes an open slider too.
    QTest::mouseClick(C().CmdDropDown[SpraySize], Qt::LeftButton);
    QTest::mouseClick(main->Cmd[ToolBlur], Qt::LeftButton);
    EXPECT_FALSE(main->Selector->isVisible());
    EXPECT_EQ(C().DropDownPressed[SpraySize], 0);
}

TEST_F(MainTest, TextSizeResizesAnOpenTextBoxByTheZoom)
{
    frmPaint* d = OpenDocument();
    d->Doc().Zoom = 200;
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    d->TextInput->show();
    QTest::mouseClick(C().CmdDropDown[TextSize], Qt::LeftButton);
    DragThumb(main->Selector, +1);
    EXPECT_EQ(d->Buffer().FontSize, 100);
    EXPECT_DOUBLE_EQ(d->TextInput->font().pointSizeF(), 200);
    EXPECT_DOUBLE_EQ(d->lblTextSize->font().pointSizeF(), 200);
    EXPECT_EQ(d->TextInput->size(), d->lblTextSize->size());
}
