// What the painting tools show in the main window: the colour picker's pick
// and the gradient's angle.
#include "app/MainFixture.h"

using namespace vopa;
using vopa::test::MainTest;

namespace {
QPoint View(QPoint image) { return image + QPoint(1, 1); }  // inside the view's border, at 100 %
}

TEST_F(MainTest, PickIntoTheBackgroundSlotUpdatesOnlyItAndTheColourDisplays)
{
    frmPaint* d = OpenDocument();
    d->Buffer().SetPixelV(6, 4, RGB(18, 52, 86));
    const QImage image = d->Buffer().Image().copy();
    ColourBars& b = *main->Colours;
    App().colours.Set(0, RGB(200, 10, 10));
    b.ColorBlendClick(1);
    main->CmdClick(ToolPicker);
    QTest::mouseClick(d->PaintArea, Qt::LeftButton, Qt::NoModifier, View({6, 4}));
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(18, 52, 86));
    EXPECT_EQ(App().colours.ToolColour(), RGB(200, 10, 10));
    EXPECT_EQ(b.ColorBlend[0]->BackColor(), RGB(200, 10, 10));
    EXPECT_EQ(b.ColorBlend[1]->BackColor(), RGB(18, 52, 86));
    EXPECT_EQ(b.lblColor[0]->text(), "18");
    EXPECT_EQ(b.lblColor[1]->text(), "52");
    EXPECT_EQ(b.lblColor[2]->text(), "86");
    // The green bar sweeps green with the picked red and blue held.
    EXPECT_EQ(b.ColorBar[1]->Pixels.Point(100, 0), RGB(18, 255, 86));
    // The strip runs from the tool colour to the new background colour.
    EXPECT_EQ(b.Gradient->Pixels.Point(60, 0), RGB(18, 52, 86));
    EXPECT_EQ(d->Buffer().ForeColor, RGB(200, 10, 10));
    d->TextInput->ensurePolished();
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Base), QColor(18, 52, 86));
    EXPECT_EQ(d->Buffer().Image(), image);
}

TEST_F(MainTest, GradientAngleShowsOnTheOptionsStrip)
{
    frmPaint* d = OpenDocument();
    main->CmdClick(ToolGradient);
    QLabel* angle = C().lblAngle;
    QTest::mousePress(d->PaintArea, Qt::LeftButton, Qt::NoModifier, View({30, 30}));
    QTest::mouseMove(d->PaintArea, View({20, 20}));
    EXPECT_EQ(angle->text(), QStringLiteral("135 도"));
    EXPECT_EQ(angle->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QTest::mouseRelease(d->PaintArea, Qt::LeftButton, Qt::NoModifier, View({20, 20}));
    EXPECT_EQ(angle->text(), QStringLiteral("없음"));
    EXPECT_EQ(angle->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}
