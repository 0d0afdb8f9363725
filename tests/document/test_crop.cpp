// The crop tool, driven with the mouse on PaintArea; the
// question is answered through the dialogs seam.
#include "platform/Dialogs.h"
#include "support/DocumentFixture.h"
#include "support/Reference.h"
#include "tools/Engine.h"

using namespace vopa;
using vopa::test::DocumentTest;

namespace {

class CropTest : public DocumentTest {
protected:
    void SetUp() override
    {
        // Makes crop the current tool and swaps in the scripted dialogs, keeping the previous
        // seam, which TearDown puts back before the base fixture tears down.
        DocumentTest::SetUp();
        App().tools.CurrentTool = ToolCrop;
        before_ = &Dialogs();
        SetDialogs(&answers);
    }
    void TearDown() override
    {
        SetDialogs(before_);
        DocumentTest::TearDown();
    }
    // Copied, so a snapshot keeps its pixels after a crop replaces the buffer.
    QImage Image() { return Doc().Buffer().Image().copy(); }

    ScriptedDialogs answers;
    DialogSeam* before_ = nullptr;
};

}  // namespace

TEST_F(CropTest, At200PercentABandOf100x60ViewPixelsGives50x30)
{
    frmPaint& d = OpenPattern(120, 80);
    const QImage before = Image();
    ZoomTo(200);
    answers.answers = {vbYes};
    Press({10, 10});
    Move({110, 70});
    // The band: from image (4.75, 4.75), the press point, to (55, 35).
    EXPECT_EQ(CLng(d.Doc().CropArea.Width), 100);
    EXPECT_EQ(CLng(d.Doc().CropArea.Height), 60);
    EXPECT_TRUE(d.Doc().CropArea.Visible);
    Release({110, 70});
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "선택한 부분만 오려내어 편집 하시겠습니까?");
    EXPECT_EQ(answers.messages[0].title, "부분 편집");
    EXPECT_EQ(answers.messages[0].buttons, vbYesNo);
    EXPECT_EQ(answers.messages[0].icon, vbExclamation);
    // At 200 % each image pixel is two view pixels, so the 100 x 60 band becomes 50 x 30, cut from
    // image (5, 5).
    EXPECT_EQ(d.Buffer().ScaleWidth(), 50);
    EXPECT_EQ(d.Buffer().ScaleHeight(), 30);
    EXPECT_EQ(Image(), before.copy(5, 5, 50, 30));
    EXPECT_FALSE(d.Doc().CropArea.Visible);
    // The view is image x zoom / 100 + 2, and shows the cut-out.
    EXPECT_EQ(d.PaintArea->size(), QSize(102, 62));
    const QImage shown = d.PaintArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // View pixel (16, 7) lies inside the border and shows the cut-out's pixel (7, 3), which was
    // pixel (12, 8) of the old image.
    EXPECT_EQ(shown.pixel(1 + 2 * 7 + 1, 1 + 2 * 3), before.pixel(5 + 7, 5 + 3));
    EXPECT_EQ(d.windowTitle(), "제목 없음 - 200%");  // caption and name unchanged
    EXPECT_EQ(d.Doc().Dirty, -1);
}

TEST_F(CropTest, RightToLeftCropsWhatLeftToRightCrops)
{
    OpenPattern(90, 70);
    const QImage before = Image();
    App().tools.CurrentTool = ToolCrop;
    Drag({{10, 12}, {60, 40}});
    const QImage forward = Image();
    // Left to right from (10, 12) to (60, 40) keeps 50 x 28 pixels; the next two drags start from
    // fresh 90 x 70 patterns with the corners swapped.
    EXPECT_EQ(forward, before.copy(10, 12, 50, 28));
    OpenPattern(90, 70);
    App().tools.CurrentTool = ToolCrop;
    Drag({{60, 40}, {10, 12}});
    EXPECT_EQ(Image(), forward);
    Open(90, 70);
    test::Pattern(Doc().Buffer());
    App().tools.CurrentTool = ToolCrop;
    Drag({{60, 12}, {10, 40}});  // right to left, top to bottom
    EXPECT_EQ(Image(), forward);
}

TEST_F(CropTest, NoAndEscLeaveEverything)
{
    frmPaint& d = OpenPattern(90, 70);
    const QImage before = Image();
    App().tools.CurrentTool = ToolCrop;
    // Both No and a dismissed question leave the image, the 92 x 72 view (90 + 2 by 70 + 2) and
    // the hidden band as they were; each drag asks once, two questions in all.
    for (MsgResult answer : {vbNo, vbDismissed}) {
        answers.answers = {answer};
        Drag({{10, 10}, {60, 40}});
        EXPECT_EQ(Image(), before);
        EXPECT_EQ(d.PaintArea->size(), QSize(92, 72));
        EXPECT_FALSE(d.Doc().CropArea.Visible);
    }
    EXPECT_EQ(answers.messages.size(), 2u);
}

TEST_F(CropTest, AClickOrAOnePixelDragAsksNothing)
{
    OpenPattern(90, 70);
    const QImage before = Image();
    App().tools.CurrentTool = ToolCrop;
    // A click and one-pixel drags in either direction ask nothing and crop nothing.
    Click({20, 20});
    Drag({{20, 20}, {21, 21}});
    Drag({{20, 20}, {19, 21}});
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(Image(), before);
    EXPECT_FALSE(Doc().Doc().CropArea.Visible);
}

TEST_F(CropTest, At300PercentTheNewSizeIsTheBandInImagePixelsRounded)
{
    frmPaint& d = OpenPattern(60, 40);
    const QImage before = Image();
    ZoomTo(300);
    // Press at view (11, 12): image (3.33, 3.67), the band's corner at view
    // (10, 11); release at view (50, 50): image (16, 16), view (48, 48).
    // The band is 38 x 37 view pixels, 12.67 x 12.33 image pixels: 13 x 12.
    Press({11, 12});
    Move({50, 50});
    EXPECT_EQ(d.Doc().CropArea, (OverlayRect{true, 10, 11, 38, 37}));
    Release({50, 50});
    EXPECT_EQ(d.Buffer().ScaleWidth(), 13);
    EXPECT_EQ(d.Buffer().ScaleHeight(), 12);
    EXPECT_EQ(Image(), before.copy(3, 4, 13, 12));  // from (round(10 / 3), round(11 / 3))
    // 13 x 3 + 2 = 41 by 12 x 3 + 2 = 38 view pixels.
    EXPECT_EQ(d.PaintArea->size(), QSize(13 * 3 + 2, 12 * 3 + 2));
}

TEST_F(CropTest, TheBandStaysInsideTheViewAndTheCropEndsAFloatingSelection)
{
    frmPaint& d = OpenPattern(90, 70);
    const QImage before = Image();
    App().tools.CurrentTool = ToolSelection;
    Drag({{5, 5}, {20, 20}});
    ASSERT_TRUE(d.Doc().HasSelection());
    App().tools.CurrentTool = ToolCrop;
    // Pressing with the crop tool ends the floating selection before any band is drawn.
    Press({50, 30});
    EXPECT_FALSE(d.Doc().HasSelection());
    Move({200, 150});  // far to the right and below
    // The band is held to the image: from (50, 30) only 40 x 40 pixels remain before the edge of
    // the 90 x 70 image.
    EXPECT_EQ(d.Doc().CropArea, (OverlayRect{true, 50, 30, 40, 40}));
    Release({200, 150});
    EXPECT_EQ(Image(), before.copy(50, 30, 40, 40));
}

TEST_F(CropTest, AfterACropTheViewShowsTheCutOutFromItsTopLeftCorner)
{
    frmPaint& d = OpenPattern(300, 200);
    ZoomTo(300);
    // Scrolled to the far corner at 300 %, so the band lies over the part of the image in sight.
    d.HScroll->setValue(d.HScroll->maximum());
    d.VScroll->setValue(d.VScroll->maximum());
    const int sx = d.HScroll->value(), sy = d.VScroll->value();
    // A band over the visible part: image pixels from about (sx / 3, sy / 3).
    Drag({{sx + 3, sy + 3}, {sx + 250, sy + 200}});
    EXPECT_LT(d.Buffer().ScaleWidth(), 300);
    EXPECT_EQ(d.PaintArea->width(), d.Buffer().ScaleWidth() * 3 + 2);
    // After the crop both scroll bars return to 0 and the horizontal range is rebuilt from the new
    // view width.
    EXPECT_EQ(d.HScroll->value(), 0);
    EXPECT_EQ(d.VScroll->value(), 0);
    EXPECT_EQ(d.HScroll->maximum(), std::max(0, d.PaintArea->width() - d.Back->width()));
}

TEST_F(CropTest, TheQuestionStandsBesideTheBandOnTheScreen)
{
    frmPaint& d = OpenPattern(120, 80, 300, 200);
    answers.answers = {vbNo};
    Press({10, 20});
    Move({60, 50});
    Release({60, 50});
    ASSERT_EQ(answers.messages.size(), 1u);
    // The band's view pixels 10 .. 59 and 20 .. 49, where the screen shows them.
    const QPoint corner = d.PaintArea->mapToGlobal(QPoint(1 + 10, 1 + 20));
    EXPECT_EQ(answers.messages[0].beside, QRect(corner, QSize(50, 30)));
}
