// The mouse wheel over a document window: it scrolls the view (Shift
// sideways), over the scroll bars too; Ctrl zooms by the zoom tool's steps
// around the image point under the pointer. Wheel events go to the view
// and travel up to the window, as the platform delivers them.
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QWheelEvent>

namespace vopa::test {
namespace {

class WheelTest : public DocumentTest {
protected:
    // One event at pos (widget pixels) with the wheel's angle (120 a notch)
    // and, for touchpads, the pixels it moved.
    static void Wheel(QWidget* w, QPoint pos, QPoint angle, Qt::KeyboardModifiers mods = {}, QPoint pixels = {})
    {
        QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), pixels, angle, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    // The image pixel the view shows at a point of the viewport Back.
    static QPoint ImagePixelAt(frmPaint& d, QPoint inBack)
    {
        const QPoint inner = d.PaintArea->mapFrom(d.Back, inBack) - QPoint(1, 1);
        return {CLng(d.ViewToImage(inner.x())), CLng(d.ViewToImage(inner.y()))};
    }
};

TEST_F(WheelTest, ANotchScrollsTheViewWhileTheBarsKeepTheirSmallStep)
{
    frmPaint& d = Open(600, 500, 300, 200);
    ASSERT_EQ(d.VScroll->singleStep(), 1);
    ASSERT_EQ(d.HScroll->singleStep(), 1);
    const int notch = frmPaint::WheelNotchPixels();
    EXPECT_EQ(notch, 16 * QApplication::wheelScrollLines());
    const QPoint over = W({50, 40});
    struct Step {
        const char* name;
        QWidget* target;
        QPoint angle;
        Qt::KeyboardModifiers mods;
        int h, v;  // scroll positions after the step
    };
    const Step steps[] = {
        {"down", d.PaintArea, {0, -120}, {}, 0, notch},
        {"down again", d.PaintArea, {0, -120}, {}, 0, 2 * notch},
        {"up", d.PaintArea, {0, 120}, {}, 0, notch},
        {"shift: sideways", d.PaintArea, {0, -120}, Qt::ShiftModifier, notch, notch},
        {"tilted wheel", d.PaintArea, {-120, 0}, {}, 2 * notch, notch},
        {"over the vertical bar", d.VScroll, {0, -120}, {}, 2 * notch, 2 * notch},
        {"over the horizontal bar", d.HScroll, {0, 120}, {}, notch, 2 * notch},
        {"up past the top stops there", d.PaintArea, {0, 5 * 120}, {}, notch, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Wheel(s.target, s.target == d.PaintArea ? over : QPoint(5, 5), s.angle, s.mods);
        EXPECT_EQ(d.HScroll->value(), s.h);
        EXPECT_EQ(d.VScroll->value(), s.v);
        // The view follows its bars.
        EXPECT_EQ(d.PaintArea->x(), -s.h);
        EXPECT_EQ(d.PaintArea->y(), -s.v);
    }
    EXPECT_EQ(d.Doc().Zoom, 100);
    EXPECT_EQ(d.Doc().Dirty, 0);
}

TEST_F(WheelTest, TouchpadsScrollInProportion)
{
    frmPaint& d = Open(600, 500, 300, 200);
    const int notch = frmPaint::WheelNotchPixels();
    // A fifth of a notch at a time adds up to a notch.
    for (int i = 0; i < 5; ++i) Wheel(d.PaintArea, W({10, 10}), {0, -24});
    EXPECT_EQ(d.VScroll->value(), notch);
    // A touchpad that reports pixels moves the view by them.
    Wheel(d.PaintArea, W({10, 10}), {0, -24}, {}, {-3, -7});
    EXPECT_EQ(d.VScroll->value(), notch + 7);
    EXPECT_EQ(d.HScroll->value(), 3);
}

TEST_F(WheelTest, CtrlWheelZoomsAroundThePointUnderThePointer)
{
    frmPaint& d = Open(600, 500, 300, 200);
    // At 100 % the view shows image point (120, 80) at view pixel (120, 80).
    const QPoint pointer = W({120, 80});
    const QPoint inBack = d.PaintArea->mapTo(d.Back, pointer);
    ASSERT_EQ(ImagePixelAt(d, inBack), QPoint(120, 80));
    Wheel(d.PaintArea, pointer, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(d.Doc().Zoom, 200);
    EXPECT_EQ(d.PaintArea->size(), QSize(1202, 1002));
    EXPECT_EQ(ImagePixelAt(d, inBack), QPoint(120, 80));
    EXPECT_EQ(d.windowTitle(), "제목 없음 - 200%");
    EXPECT_EQ(Link().zoom, "200 %");
    EXPECT_EQ(d.Doc().Dirty, 0);  // looking closer changes nothing

    // On through the steps, wherever the pointer is, up to 1000 % and back.
    const QPoint elsewhere(210, 37);
    const QPoint underIt = ImagePixelAt(d, elsewhere);
    for (int zoom = 300; zoom <= 1000; zoom += 100) {
        Wheel(d.Back, elsewhere, {0, 120}, Qt::ControlModifier);
        ASSERT_EQ(d.Doc().Zoom, zoom);
        EXPECT_EQ(ImagePixelAt(d, elsewhere), underIt) << zoom;
    }
    Wheel(d.Back, elsewhere, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(d.Doc().Zoom, 1000);
    Wheel(d.Back, elsewhere, {0, -3 * 120}, Qt::ControlModifier);
    EXPECT_EQ(d.Doc().Zoom, 700);
    EXPECT_EQ(ImagePixelAt(d, elsewhere), underIt);
    EXPECT_EQ(Link().zoom, "700 %");
    for (int i = 0; i < 6; ++i) Wheel(d.PaintArea, W({1, 1}), {0, -120}, Qt::ControlModifier);
    EXPECT_EQ(d.Doc().Zoom, 100);
    EXPECT_EQ(d.windowTitle(), "제목 없음 - 100%");
    EXPECT_EQ(d.Doc().Dirty, 0);
}

TEST_F(WheelTest, CtrlWheelKeepsTheTypingBoxOnItsImagePoint)
{
    frmPaint& d = Open(200, 150, 300, 200);
    App().tools.CurrentTool = ToolText;
    Click({30, 20});
    ASSERT_TRUE(d.TextBox().Shown);
    Wheel(d.PaintArea, W({30, 20}), {0, 2 * 120}, Qt::ControlModifier);
    ASSERT_EQ(d.Doc().Zoom, 300);
    EXPECT_EQ(d.TextBox().Left, 90);
    EXPECT_EQ(d.TextBox().Top, 60);
}

}  // namespace
}  // namespace vopa::test
