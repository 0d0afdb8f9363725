// The painting tools driven through the view with the mouse.
#include "support/DocumentFixture.h"
#include "support/PixelArt.h"
#include "tools/Engine.h"

#include <QApplication>
#include <QPaintEvent>

using namespace vopa;
using vopa::test::DocumentTest;

namespace {
constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF;
}

TEST_F(DocumentTest, EveryPaintingToolMarksTheDocumentChangedAndUndoes)
{
    for (int tool : {ToolBucket, ToolGradient, ToolSprayer, ToolRectangle, ToolCircle, ToolSharpen, ToolBlur}) {
        frmPaint& d = Open(120, 90);
        // The vertical lines give sharpen and blur edges to work on; on a plain white image those
        // tools would leave it unchanged.
        for (int x = 0; x < 120; x += 9) d.Buffer().Line(x, 0, x, 89, kBlack);
        d.Buffer().TakeDirty();
        const QImage before = d.Buffer().Image().copy();
        App().tools.CurrentTool = std::int16_t(tool);
        App().tools.SharpenType = 1;
        App().colours.Set(0, kRed);
        Drag({{20, 20}, {60, 50}, {100, 70}});
        const QImage after = d.Buffer().Image().copy();
        // This is an ASSERT because the undo checks below prove nothing if the tool left the image
        // as it was.
        ASSERT_NE(after, before) << "tool " << tool;
        // A change leaves Dirty at -1; untouched documents keep it at 0.
        EXPECT_EQ(d.Doc().Dirty, -1) << "tool " << tool;
        EXPECT_EQ(ViewPixels(d), after) << "tool " << tool;
        // ExchangeUndo swaps the image back, and RefreshCanvas at the document's zoom redraws the
        // view, so both the buffer and the screen must again match the picture from before the
        // drag.
        d.Doc().ExchangeUndo();
        RefreshCanvas(d.Doc(), d.GetZoomFactor());
        EXPECT_EQ(d.Buffer().Image(), before) << "tool " << tool;
        EXPECT_EQ(ViewPixels(d), before) << "tool " << tool;
    }
}

TEST_F(DocumentTest, GradientBandAndAngleFollowTheMouse)
{
    frmPaint& d = Open(80, 60);
    App().tools.CurrentTool = ToolGradient;
    App().colours.Set(1, kRed);
    const QImage blank = d.Buffer().Image().copy();
    // While the button is down, the band is drawn only on the view, by inverting it. The white
    // pixel at (40, 30) shows black, and the buffer keeps its blank picture.
    Press({10, 30});
    Move({70, 30});
    EXPECT_EQ(Link().angle, QStringLiteral("0 도"));
    EXPECT_EQ(FromQRgb(ViewPixels(d).pixel(40, 30)), kBlack);  // the inverted band
    EXPECT_EQ(d.Buffer().Image(), blank);
    Release({70, 30});
    EXPECT_EQ(Link().angle, QStringLiteral("없음"));
    // The gradient covers only columns 9 to 71, from press to release. It starts in black, and the
    // columns outside that span stay white.
    EXPECT_EQ(d.Buffer().Point(9, 0), kBlack);
    EXPECT_EQ(d.Buffer().Point(8, 0), kWhite);
    EXPECT_EQ(d.Buffer().Point(71, 59), kRed);  // the last line, in the background colour
    EXPECT_EQ(d.Buffer().Point(72, 59), kWhite);
    EXPECT_EQ(ViewPixels(d), d.Buffer().Image());  // no trace of the band
}

TEST_F(DocumentTest, EllipseAt300PercentIsTheBandThirdedAndRounded)
{
    frmPaint& d = Open(60, 40);
    // Setting Zoom alone does not resize the view; SizeView must follow before any mouse input.
    d.Doc().Zoom = 300;
    d.SizeView();
    App().tools.CurrentTool = ToolCircle;
    // View (32, 17) is image (10.33, 5.33); view (90, 60) rounds to (30, 20).
    Press({32, 17});
    Move({60, 40});
    Move({90, 60});
    EXPECT_TRUE(d.Doc().DrawCircle.Visible);
    Release({120, 100});  // the release point is not used
    EXPECT_FALSE(d.Doc().DrawCircle.Visible);
    Surface want;
    test::Blank(want, 60, 40);
    // The radii 21 and 16 are the box's full width (30 - 10 + 1) and height (20 - 5 + 1), so the
    // rounded rectangle becomes the ellipse.
    want.RoundRect(10, 5, 30, 20, 21, 16);
    EXPECT_EQ(d.Buffer().Image(), want.Image());
}

TEST_F(DocumentTest, EllipseBandIsItsOutlineAndRepaintsOnlyAlongIt)
{
    frmPaint& d = Open(320, 220, 400, 300);
    App().tools.CurrentTool = ToolCircle;
    // Every region the view is asked to paint.
    struct Painted : QObject {
        QRegion all;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) all += static_cast<QPaintEvent*>(e)->region();
            // Returning false lets the view still paint; the filter only records the regions.
            return false;
        }
    } painted;
    d.PaintArea->installEventFilter(&painted);
    Press({10, 10});
    Move({250, 150});
    // Flushing the first move's repaints before clearing means the record holds only the second
    // move's paints.
    QApplication::processEvents();
    painted.all = QRegion();
    Move({300, 200});
    QApplication::processEvents();
    d.PaintArea->removeEventFilter(&painted);
    // The ellipse inscribed in the band's view pixels, by the pixel test:
    // its pixels with a 4-neighbour outside it are shown inverted.
    const OverlayRect& band = d.Doc().DrawCircle;
    ASSERT_TRUE(band.Visible);
    const int l = CLng(band.Left), t = CLng(band.Top), r = l + CLng(band.Width) - 1, b = t + CLng(band.Height) - 1;
    // These are the centre and half-axes of the ellipse inscribed in view pixels l to r + 1. For
    // example, l = 0 and r = 9 give cx = 5 and ax = 5.
    const double cx = (l + r + 1) / 2.0, cy = (t + b + 1) / 2.0, ax = (r + 1 - l) / 2.0, ay = (b + 1 - t) / 2.0;
    auto inside = [&](double x, double y) {
        const double u = (x - cx) / ax, v = (y - cy) / ay;
        return u * u + v * v <= 1.0;
    };
    QImage want = d.Buffer().Image().copy();
    int outline = 0;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            const double xc = x + 0.5, yc = y + 0.5;
            // A pixel centre belongs to the outline when it lies inside the ellipse and at least
            // one of its four neighbours lies outside.
            if (!inside(xc, yc) || (inside(xc - 1, yc) && inside(xc + 1, yc) && inside(xc, yc - 1) && inside(xc, yc + 1)))
                continue;
            // XOR with 0xFFFFFF inverts red, green and blue and keeps alpha.
            want.setPixel(x, y, want.pixel(x, y) ^ 0x00FFFFFFu);
            ++outline;
            // View pixel (x, y) sits at widget point (x + 1, y + 1), inside the view's one-pixel
            // border.
            EXPECT_TRUE(painted.all.contains(QPoint(x + 1, y + 1))) << x << "," << y;
        }
    EXPECT_GT(outline, 500);
    EXPECT_EQ(ViewPixels(d), want);
    // Inside and outside the outline nothing was painted again.
    EXPECT_FALSE(painted.all.contains(QPoint(1 + (l + r) / 2, 1 + (t + b) / 2)));
    qint64 area = 0;
    for (const QRect& q : painted.all) area += qint64(q.width()) * q.height();
    EXPECT_LT(area, qint64(r - l) * (b - t) / 2);  // a fraction of the band
    Release({300, 200});
}

TEST_F(DocumentTest, BucketDraggedWithTheMouseFillsEachAreaItCrosses)
{
    frmPaint& d = Open(60, 20);
    for (int x : {15, 30, 45}) d.Buffer().Line(x, 0, x, 19, kBlack);
    App().tools.CurrentTool = ToolBucket;
    App().colours.Set(0, kRed);
    // The lines at 15, 30 and 45 split the image into four areas. The drag crosses the first
    // three, so the fourth stays white and the lines stay black.
    Drag({{5, 10}, {20, 10}, {35, 5}});
    for (auto [x, want] : {std::pair{0, kRed}, {16, kRed}, {31, kRed}, {46, kWhite}, {15, kBlack}})
        EXPECT_EQ(d.Buffer().Point(x, 3), want) << x;
}
