// Zoom below 100 %: the wheel and the zoom keys step through every level,
// the view shows the picture's reduced copy pixel for pixel, and the tools
// act on image pixels there, driven with the mouse on PaintArea.
#include "platform/Dialogs.h"
#include "support/DocumentFixture.h"
#include "support/Halve.h"
#include "support/Reference.h"
#include "tools/Text.h"

#include <QApplication>
#include <QWheelEvent>

namespace vopa::test {
namespace {

class ZoomOutTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        before_ = &Dialogs();
        SetDialogs(&answers);
    }
    void TearDown() override
    {
        SetDialogs(before_);
        DocumentTest::TearDown();
    }
    void CtrlWheel(int notches)
    {
        const QPoint at(5, 5);
        QWheelEvent e(QPointF(at), QPointF(Doc().PaintArea->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Doc().PaintArea, &e);
    }
    void CtrlKey(int key) { QTest::keyClick(Doc().PaintArea, Qt::Key(key), Qt::ControlModifier); }
    // The zoom keys from wherever the zoom is.
    void KeysTo(double zoom)
    {
        for (int i = 0; i < 20 && Doc().Doc().Zoom > zoom; ++i) CtrlKey(Qt::Key_Minus);
        for (int i = 0; i < 20 && Doc().Doc().Zoom < zoom; ++i) CtrlKey(Qt::Key_Equal);
        ASSERT_EQ(Doc().Doc().Zoom, zoom);
    }
    // The view's inner pixels.
    QImage Shown()
    {
        const QImage shot = Doc().PaintArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.copy(1, 1, Doc().PaintArea->width() - 2, Doc().PaintArea->height() - 2);
    }
    QImage Image() { return Doc().Buffer().Image().copy(); }
    QRect SelectionRect()
    {
        const Surface& s = Doc().BufferSelected();
        return QRect(CLng(s.Left), CLng(s.Top), s.ScaleWidth(), s.ScaleHeight());
    }
    static QRect BandOf(const OverlayRect& o)
    {
        return QRect(CLng(o.Left), CLng(o.Top), CLng(o.Width), CLng(o.Height));
    }

    ScriptedDialogs answers;
    DialogSeam* before_ = nullptr;
};

TEST_F(ZoomOutTest, WheelAndKeysStepThroughEveryLevelOfA4000x3000Picture)
{
    frmPaint& d = Open(4000, 3000, 600, 500);
    struct Level {
        double zoom;
        const char* caption;
        const char* label;
        QSize view;  // outer
    };
    const Level down[] = {{50, "제목 없음 - 50%", "50 %", {2002, 1502}},
                          {25, "제목 없음 - 25%", "25 %", {1002, 752}},
                          {12.5, "제목 없음 - 12.5%", "12.5 %", {502, 377}},
                          {6.25, "제목 없음 - 6.25%", "6.25 %", {252, 190}}};
    for (const Level& l : down) {
        CtrlWheel(-1);
        ASSERT_EQ(d.Doc().Zoom, l.zoom);
        EXPECT_EQ(d.windowTitle(), l.caption);
        EXPECT_EQ(Link().zoom, l.label);
        EXPECT_EQ(d.PaintArea->size(), l.view) << l.zoom;
    }
    CtrlWheel(-1);
    EXPECT_EQ(d.Doc().Zoom, 6.25);  // the smallest level
    // A small view stays centred with scroll ranges 0.
    EXPECT_EQ(d.HScroll->maximum(), 0);
    EXPECT_EQ(d.VScroll->maximum(), 0);
    EXPECT_EQ(d.PaintArea->x(), (d.Back->width() - 252) / 2);
    EXPECT_EQ(d.PaintArea->y(), (d.Back->height() - 190) / 2);

    // The keys go through every level, Ctrl+= and Ctrl++ alike.
    CtrlKey(Qt::Key_Equal);
    EXPECT_EQ(d.Doc().Zoom, 12.5);
    CtrlKey(Qt::Key_Plus);
    EXPECT_EQ(d.Doc().Zoom, 25);
    // A larger view scrolls one view pixel per small step.
    EXPECT_EQ(d.HScroll->maximum(), 1002 - d.Back->width());
    EXPECT_EQ(d.HScroll->singleStep(), 1);
    CtrlKey(Qt::Key_Minus);
    EXPECT_EQ(d.Doc().Zoom, 12.5);
    const double up[] = {25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1000};
    for (double zoom : up) {
        CtrlKey(Qt::Key_Equal);
        EXPECT_EQ(d.Doc().Zoom, zoom);
    }
    CtrlWheel(-10);
    EXPECT_EQ(d.Doc().Zoom, 50);
    CtrlWheel(2);
    EXPECT_EQ(d.Doc().Zoom, 200);
    // Ctrl+0: the largest level up to 100 % that shows all of it.
    CtrlKey(Qt::Key_0);
    EXPECT_EQ(d.Doc().Zoom, 12.5);
    EXPECT_EQ(d.PaintArea->size(), QSize(502, 377));
    EXPECT_EQ(d.HScroll->maximum(), 0);
    EXPECT_EQ(d.Doc().Dirty, 0);  // looking changes nothing

    // Nothing during a drag.
    App().tools.CurrentTool = ToolBrush;
    Press({10, 10});
    CtrlKey(Qt::Key_Minus);
    CtrlWheel(1);
    CtrlKey(Qt::Key_0);
    EXPECT_EQ(d.Doc().Zoom, 12.5);
    Release({10, 10});
}

TEST_F(ZoomOutTest, CtrlZeroTakesTheLargestLevelThatFitsOrTheSmallest)
{
    struct Case {
        QSize picture;
        double zoom;
    };
    // The viewport of a 400 x 300 window is a little smaller.
    const Case cases[] = {{{5, 3}, 100}, {{300, 200}, 100}, {{500, 300}, 50}, {{1500, 300}, 25}, {{100, 20000}, 6.25}};
    for (const Case& c : cases) {
        frmPaint& d = Open(c.picture.width(), c.picture.height(), 400, 300);
        CtrlWheel(3);
        CtrlKey(Qt::Key_0);
        EXPECT_EQ(d.Doc().Zoom, c.zoom) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST_F(ZoomOutTest, TheZoomToolFromBelowGoesTo100OrNowhere)
{
    frmPaint& d = Open(400, 300);
    KeysTo(25);
    App().tools.CurrentTool = ToolZoom;
    Click({10, 10}, Qt::RightButton);
    EXPECT_EQ(d.Doc().Zoom, 25);
    Click({10, 10});
    EXPECT_EQ(d.Doc().Zoom, 100);
    EXPECT_EQ(d.windowTitle(), "제목 없음 - 100%");
    EXPECT_EQ(Link().zoom, "100 %");
    Click({10, 10});
    EXPECT_EQ(d.Doc().Zoom, 200);
}

TEST_F(ZoomOutTest, TheViewShowsTheReducedCopyAndFollowsAStroke)
{
    frmPaint& d = OpenPattern(203, 151, 400, 300);
    for (int k = 1; k <= 4; ++k) {
        KeysTo(100.0 / (1 << k));
        EXPECT_TRUE(Shown() == Reduced(Image(), k)) << k;
    }
    KeysTo(25);
    // A stroke of width 5 paints image pixels: view (10, 10) is image
    // pixel (42, 42), view (20, 10) image pixel (82, 42).
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 5;
    Drag({{10, 10}, {15, 10}, {20, 10}});
    const QImage after = Image();
    for (int y = 38; y <= 46; ++y)
        EXPECT_EQ(after.pixel(60, y) == 0xFF000000u, y >= 40 && y <= 44) << y;
    EXPECT_EQ(after.pixel(82, 42), 0xFF000000u);
    EXPECT_EQ(after.pixel(85, 42), ToQRgb(PatternColour(85, 42)));
    EXPECT_TRUE(Shown() == Reduced(after, 2));
    // The other levels catch up when they are shown.
    KeysTo(6.25);
    EXPECT_TRUE(Shown() == Reduced(after, 4));
    KeysTo(50);
    EXPECT_TRUE(Shown() == Reduced(after, 1));
}

TEST_F(ZoomOutTest, SelectionBandsCoverEveryBlockFromPressToRelease)
{
    frmPaint& d = OpenPattern(203, 151, 400, 300);
    const QImage picture = Image();
    KeysTo(25);  // a view of 51 x 38: a view pixel is a block of 4 x 4
    App().tools.CurrentTool = ToolSelection;
    struct Case {
        const char* name;
        QPoint press, release;
        QRect image, band;
    };
    const Case cases[] = {
        {"down and right", {10, 10}, {14, 12}, QRect(40, 40, 20, 12), QRect(10, 10, 5, 3)},
        {"up and left", {14, 12}, {10, 10}, QRect(40, 40, 20, 12), QRect(10, 10, 5, 3)},
        {"past the edges: clipped", {45, 30}, {60, 45}, QRect(QPoint(180, 120), QPoint(202, 150)), QRect(45, 30, 6, 8)},
        {"past the top-left corner", {3, 2}, {-5, -9}, QRect(0, 0, 16, 12), QRect(0, 0, 4, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.press);
        Move(c.release);
        EXPECT_EQ(BandOf(d.Doc().SelectArea), c.band);
        Release(c.release);
        ASSERT_TRUE(d.Doc().HasSelection());
        EXPECT_EQ(SelectionRect(), c.image);
        EXPECT_EQ(d.BufferSelected().Image(), picture.copy(c.image));
        Click({25, 20});  // ends the selection; its pixels never left
        EXPECT_FALSE(d.Doc().HasSelection());
    }
    EXPECT_EQ(Image(), picture);
}

TEST_F(ZoomOutTest, ASelectionMovesByTheImagePixelsUnderThePointer)
{
    frmPaint& d = OpenPattern(203, 151, 400, 300);
    KeysTo(25);
    App().tools.CurrentTool = ToolSelection;
    Drag({{10, 10}, {14, 12}});
    ASSERT_EQ(SelectionRect(), QRect(40, 40, 20, 12));
    App().tools.CurrentTool = ToolPointer;
    // From view (11, 11) to (13, 12): image (46, 46) to (54, 50).
    Drag({{11, 11}, {12, 11}, {13, 12}});
    EXPECT_EQ(SelectionRect(), QRect(48, 44, 20, 12));
    EXPECT_EQ(BandOf(d.Doc().SelectArea), QRect(12, 11, 5, 3));
    // A change of level keeps it on its image pixels.
    KeysTo(50);
    EXPECT_EQ(BandOf(d.Doc().SelectArea), QRect(24, 22, 10, 6));
    KeysTo(200);
    EXPECT_EQ(BandOf(d.Doc().SelectArea), QRect(96, 88, 40, 24));
}

TEST_F(ZoomOutTest, ACropAt25PercentKeepsTheMarkedBlocks)
{
    frmPaint& d = OpenPattern(203, 151, 400, 300);
    const QImage picture = Image();
    KeysTo(25);
    App().tools.CurrentTool = ToolCrop;
    answers.answers = {vbYes};
    Drag({{14, 12}, {12, 11}, {10, 10}});
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(Image(), picture.copy(40, 40, 20, 12));
    EXPECT_EQ(d.PaintArea->size(), QSize(5 + 2, 3 + 2));
    EXPECT_TRUE(Shown() == Reduced(Image(), 2));
    EXPECT_FALSE(d.Doc().CropArea.Visible);
}

TEST_F(ZoomOutTest, TheTypingBoxOpensAtTheClickAtItsOwnSizeAndPrintsThere)
{
    // The same text typed at 100 % and at 25 % on the same image pixel.
    QImage printed[2];
    double boxPoints[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        frmPaint& d = Open(200, 150, 400, 300);
        if (i == 1) KeysTo(25);
        App().tools.CurrentTool = ToolText;
        const QPoint view = i == 0 ? QPoint(42, 30) : QPoint(10, 7);  // image (42, 30)
        Click(view);
        ASSERT_TRUE(d.TextBox().Shown);
        EXPECT_EQ(QPoint(d.TextBox().Left, d.TextBox().Top), view);
        boxPoints[i] = d.TextInput->font().pointSizeF();
        d.TextInput->setPlainText(QStringLiteral("가A"));
        CommitText(d.Doc());
        printed[i] = Image();
    }
    EXPECT_EQ(boxPoints[1], boxPoints[0]);
    EXPECT_NE(printed[0], Filled(QSize(200, 150), 0xFFFFFF));
    EXPECT_EQ(printed[1], printed[0]);
}

}  // namespace
}  // namespace vopa::test
