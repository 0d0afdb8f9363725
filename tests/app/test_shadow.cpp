// The drop shadow: its pixel alphas and colours, its geometry, and how it
// follows its window. The headless platform has no compositing manager, so
// the tests that need shadow windows force them on.
#include "app/clsShadow.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace vopa;

namespace {

// Reads column x from top to bottom through At, so the result always has m.height entries; the
// right shadow's vertical ramps are checked this way.
std::vector<int> Column(const ShadowAlphas& m, int x)
{
    std::vector<int> out;
    for (int y = 0; y < m.height; ++y) out.push_back(m.At(x, y));
    return out;
}

// Takes only the first count entries of row y, so a test can check the rising start of the bottom
// shadow without spelling out all its columns.
std::vector<int> Row(const ShadowAlphas& m, int y, int count)
{
    std::vector<int> out;
    for (int x = 0; x < count; ++x) out.push_back(m.At(x, y));
    return out;
}

// A frameless window with shadows forced on (or off).
class ShadowTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> form;
    std::unique_ptr<clsShadow> shadow;

    // Availability is forced before the form or the shadow exists. The form sits at (100, 50) with
    // size 300 x 200, and every expected geometry below derives from that and from depth 10. For
    // example, the right shadow starts at x = 100 + 300 = 400 and y = 50 + 10 = 60.
    void Attach(bool available, bool visible = true)
    {
        clsShadow::ForceAvailable(available);
        form = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        form->setGeometry(100, 50, 300, 200);
        if (visible) Show();
        shadow = std::make_unique<clsShadow>();
        result = shadow->Shadow(form.get());
        shadow->SetDepth(10);
    }
    // processEvents delivers the show events before a test looks at the shadow windows.
    void Show()
    {
        form->show();
        QCoreApplication::processEvents();
    }
    // The shadow goes before the form it is attached to. Clearing the forced availability hands
    // detection back to the display for later tests.
    void TearDown() override
    {
        shadow.reset();
        form.reset();
        clsShadow::ForceAvailable(std::nullopt);
    }
    QWidget* Win(ShadowSide s) { return shadow->Window(s); }
    // The picture's cacheKey changes when the picture is replaced, which is how a test tells a
    // repaint from no repaint.
    qint64 Key(ShadowSide s) { return shadow->Picture(s).cacheKey(); }

    // Holds what Shadow returned: -1 in these tests when shadows are available, and 0 when they
    // are not or when the object is already attached.
    std::int16_t result = 0;
};

}  // namespace

TEST(ShadowPixels, AlphasOfDepthTenFollowTheFormulas)
{
    // Bottom shadow of a 40-pixel-wide window: 30 x 10. Columns ramp up over
    // the first ten pixels, rows fade away from the window.
    const ShadowAlphas bottom = ShadowAlphaMap(ShadowSide::Bottom, 10, 40);
    // The bottom map is the window width less the depth (40 - 10 = 30) wide and depth high.
    ASSERT_EQ(bottom.width, 30);
    ASSERT_EQ(bottom.height, 10);
    // Row 0 rises from 0 to 229 over the first ten columns, then stays flat. Rows further from the
    // window carry smaller alphas: 127 at row 4 and 25 at row 8.
    EXPECT_EQ(Row(bottom, 0, 12), (std::vector<int>{0, 22, 45, 68, 91, 114, 137, 160, 183, 206, 229, 229}));
    EXPECT_EQ(Row(bottom, 4, 12), (std::vector<int>{0, 12, 25, 38, 51, 63, 76, 89, 102, 114, 127, 127}));
    EXPECT_EQ(Row(bottom, 8, 12), (std::vector<int>{0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 25}));
    // The outermost row is fully clear.
    EXPECT_EQ(Row(bottom, 9, 30), std::vector<int>(30, 0));
    EXPECT_EQ(bottom.At(29, 0), 229);

    // Right shadow of a 30-pixel-high window: 10 x 30. Rows ramp in over the
    // top and bottom ten pixels, columns fade away from the window.
    const ShadowAlphas right = ShadowAlphaMap(ShadowSide::Right, 10, 30);
    ASSERT_EQ(right.width, 10);
    ASSERT_EQ(right.height, 30);
    // Nine rising values, eleven at 255, the same nine falling, and a final 0 make the column's 30
    // entries.
    const std::vector<int> ramp{25, 51, 76, 102, 127, 153, 178, 204, 229};
    std::vector<int> column0(ramp);
    column0.insert(column0.end(), 11, 255);
    column0.insert(column0.end(), ramp.rbegin(), ramp.rend());
    column0.push_back(0);
    EXPECT_EQ(Column(right, 0), column0);
    EXPECT_EQ(Column(right, 5), (std::vector<int>{12, 25, 38, 51, 63, 76, 89, 102, 114, 127, 127, 127, 127, 127, 127,
                                                  127, 127, 127, 127, 127, 114, 102, 89, 76, 63, 51, 38, 25, 12, 0}));
    EXPECT_EQ(Column(right, 9), (std::vector<int>{2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 25, 25, 25, 25, 25,
                                                  25, 25, 25, 25, 25, 22, 20, 17, 15, 12, 10, 7, 5, 2, 0}));

    // A window lower than twice the depth: the top rows take the falling
    // ramp, the rest the rising one.
    EXPECT_EQ(Column(ShadowAlphaMap(ShadowSide::Right, 10, 15), 0),
              (std::vector<int>{25, 51, 76, 102, 127, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0}));
}

TEST(ShadowPixels, RoundedCornerCutsTheRightShadowsTopOuterPixels)
{
    const ShadowAlphas plain = ShadowAlphaMap(ShadowSide::Right, 10, 30);
    const ShadowAlphas cut = ShadowAlphaMap(ShadowSide::Right, 10, 30, true);
    // The number of outermost columns zeroed in each of the top five rows: row 0 loses columns 5
    // to 9, and rows 3 and 4 only column 9.
    const int cleared[5] = {5, 3, 2, 1, 1};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool gone = y < 5 && x >= 10 - cleared[y];
            EXPECT_EQ(cut.At(x, y), gone ? 0 : plain.At(x, y)) << x << "," << y;
        }
    // Without this check, the last cut pixel could already be 0 and the comparison above would
    // prove nothing for it.
    EXPECT_GT(plain.At(9, 4), 0);
    // The bottom shadow has no corner to cut.
    EXPECT_EQ(ShadowAlphaMap(ShadowSide::Bottom, 10, 40, true).alpha, ShadowAlphaMap(ShadowSide::Bottom, 10, 40).alpha);
}

TEST(ShadowPixels, NoShadowWithoutDepthOrRoom)
{
    // Zero depth, negative depth, a bottom shadow whose window is exactly depth wide (10 - 10 = 0
    // columns), and a right shadow with no height.
    for (const auto& m : {ShadowAlphaMap(ShadowSide::Right, 0, 30), ShadowAlphaMap(ShadowSide::Bottom, -3, 30),
                          ShadowAlphaMap(ShadowSide::Bottom, 10, 10), ShadowAlphaMap(ShadowSide::Right, 10, 0)}) {
        EXPECT_EQ(m.width * m.height, 0);
        EXPECT_TRUE(m.alpha.empty());
    }
    EXPECT_TRUE(ShadowRect(ShadowSide::Bottom, QRect(0, 0, 10, 50), 10).isEmpty());
}

TEST(ShadowPixels, ColourIsScaledByTheAlphaAndRounded)
{
    // The map is built by hand so that only ShadowPicture is under test.
    ShadowAlphas m;
    m.width = 3;
    m.height = 1;
    m.alpha = {114, 229, 0};
    // Red 0x80, green 0x40, blue 0x20: 128 x 114 / 255 = 57.2, 64 x 114 / 255 = 28.6, 32 x 114 / 255 = 14.3.
    const QImage p = ShadowPicture(m, 0x00204080);
    // The pixels are stored premultiplied, so pixel() returns each channel already scaled by its
    // alpha.
    ASSERT_EQ(p.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(p.pixel(0, 0), qRgba(57, 29, 14, 114));
    // 128 x 229 / 255 = 114.95 rounds to 115, and 64 x 229 / 255 = 57.5 rounds to 57.
    EXPECT_EQ(p.pixel(1, 0), qRgba(115, 57, 29, 229));
    EXPECT_EQ(p.pixel(2, 0), qRgba(0, 0, 0, 0));
}

TEST(ShadowPixels, ShadowsLieRightOfAndBelowTheWindow)
{
    const QRect window(100, 50, 300, 200);
    // The right shadow touches the window's right edge (x 400), is pushed down by the depth, and
    // is as high as the window.
    EXPECT_EQ(ShadowRect(ShadowSide::Right, window, 10), QRect(400, 60, 10, 200));
    // The bottom shadow starts one depth in from the left (x 110) and spans 300 - 10 = 290
    // columns.
    EXPECT_EQ(ShadowRect(ShadowSide::Bottom, window, 10), QRect(110, 250, 290, 10));
}

TEST_F(ShadowTest, FollowsMovesResizesHidesAndShows)
{
    Attach(true);
    EXPECT_EQ(result, -1);
    ASSERT_TRUE(Win(ShadowSide::Right) && Win(ShadowSide::Bottom));
    EXPECT_TRUE(Win(ShadowSide::Right)->isVisible());
    EXPECT_TRUE(Win(ShadowSide::Bottom)->isVisible());
    EXPECT_EQ(Win(ShadowSide::Right)->geometry(), QRect(400, 60, 10, 200));
    EXPECT_EQ(Win(ShadowSide::Bottom)->geometry(), QRect(110, 250, 290, 10));
    EXPECT_EQ(shadow->Picture(ShadowSide::Right).size(), QSize(10, 200));
    EXPECT_EQ(shadow->Picture(ShadowSide::Bottom).size(), QSize(290, 10));
    // Shadows never take the mouse or the focus.
    for (ShadowSide s : {ShadowSide::Right, ShadowSide::Bottom}) {
        EXPECT_TRUE(Win(s)->windowFlags() & Qt::WindowTransparentForInput);
        EXPECT_TRUE(Win(s)->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        EXPECT_TRUE(Win(s)->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    // Each change repaints only the shadow whose side changed length, and
    // puts both where they belong.
    const struct {
        const char* change;
        std::function<void(QWidget&)> apply;
        // Whether each picture's cacheKey is expected to change for this step.
        bool rightRepainted, bottomRepainted;
        QRect right, bottom;
    } changes[] = {
        {"wider", [](QWidget& w) { w.resize(340, 200); }, false, true, {440, 60, 10, 200}, {110, 250, 330, 10}},
        {"higher", [](QWidget& w) { w.resize(340, 150); }, true, false, {440, 60, 10, 150}, {110, 200, 330, 10}},
        {"moved", [](QWidget& w) { w.move(20, 30); }, false, false, {360, 40, 10, 150}, {30, 180, 330, 10}},
        {"hidden and shown",
         [this](QWidget& w) {
             w.hide();
             // The hide is handled before the shadows are checked for being hidden too.
             QCoreApplication::processEvents();
             EXPECT_FALSE(Win(ShadowSide::Right)->isVisible());
             EXPECT_FALSE(Win(ShadowSide::Bottom)->isVisible());
             w.show();
         },
         false, false, {360, 40, 10, 150}, {30, 180, 330, 10}},
    };
    // The steps apply in order on one form, so "higher" and "moved" start from the size the
    // previous step left.
    for (const auto& c : changes) {
        // The keys are read before the change, so each step is compared only with itself.
        const qint64 right = Key(ShadowSide::Right), bottom = Key(ShadowSide::Bottom);
        c.apply(*form);
        QCoreApplication::processEvents();
        EXPECT_EQ(Key(ShadowSide::Right) != right, c.rightRepainted) << c.change;
        EXPECT_EQ(Key(ShadowSide::Bottom) != bottom, c.bottomRepainted) << c.change;
        EXPECT_EQ(Win(ShadowSide::Right)->geometry(), c.right) << c.change;
        EXPECT_EQ(Win(ShadowSide::Bottom)->geometry(), c.bottom) << c.change;
        EXPECT_TRUE(Win(ShadowSide::Right)->isVisible()) << c.change;
        EXPECT_TRUE(Win(ShadowSide::Bottom)->isVisible()) << c.change;
        EXPECT_EQ(shadow->Picture(ShadowSide::Right).size(), c.right.size()) << c.change;
        EXPECT_EQ(shadow->Picture(ShadowSide::Bottom).size(), c.bottom.size()) << c.change;
    }
}

TEST_F(ShadowTest, PropertiesRepaintInTheirColourAndDepth)
{
    Attach(true);
    EXPECT_EQ(shadow->Color(), 0);
    // The defaults before any property is set.
    EXPECT_EQ(shadow->Transparency(), 140);
    // A system colour is taken as its RGB: the button shadow.
    shadow->SetColor(Colour(0x80000010));
    EXPECT_EQ(shadow->Color(), 0x00A0A0A0);
    // Row 10 of column 0 lies past the top ramp at alpha 255, so the colour appears unscaled.
    EXPECT_EQ(shadow->Picture(ShadowSide::Right).pixel(0, 10), qRgba(160, 160, 160, 255));
    shadow->SetDepth(6);
    // With depth 6, the bottom shadow is 300 - 6 = 294 wide, and the right shadow starts at y 50 +
    // 6 = 56.
    EXPECT_EQ(shadow->Picture(ShadowSide::Bottom).size(), QSize(294, 6));
    EXPECT_EQ(Win(ShadowSide::Right)->geometry(), QRect(400, 56, 6, 200));

    // A change while the window is hidden shows when it shows again.
    form->hide();
    QCoreApplication::processEvents();
    shadow->SetColor(0x000000FF);
    Show();
    // The colour set while hidden is painted by the time the window is shown again.
    EXPECT_EQ(shadow->Picture(ShadowSide::Right).pixel(0, 10), qRgba(255, 0, 0, 255));
}

TEST_F(ShadowTest, AttachesOnceOnly)
{
    Attach(true);
    QWidget other;
    // A second attach is refused with 0, and the shadows keep following the first form: after the
    // move to (10, 10), the right shadow sits at x 10 + 300 = 310 and y 10 + 10 = 20.
    EXPECT_EQ(shadow->Shadow(&other), 0);
    form->move(10, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(Win(ShadowSide::Right)->geometry(), QRect(310, 20, 10, 200));
    EXPECT_EQ(Win(ShadowSide::Right)->parentWidget(), form.get());
}

TEST_F(ShadowTest, WithoutCompositingNothingIsDrawnUntilTheDisplayAllowsIt)
{
    Attach(false);
    // Attach reports 0 when shadows are unavailable.
    EXPECT_EQ(result, 0);
    // The colour, transparency and new size are set while no shadow windows exist, and they must
    // still apply once the shadows appear.
    shadow->SetColor(0x00FF0000);
    shadow->SetTransparency(90);
    form->resize(320, 220);
    QCoreApplication::processEvents();
    EXPECT_EQ(Win(ShadowSide::Right), nullptr);
    EXPECT_EQ(Win(ShadowSide::Bottom), nullptr);
    EXPECT_TRUE(shadow->Picture(ShadowSide::Right).isNull());

    // A compositing manager starts: the shadows appear around the window.
    clsShadow::ForceAvailable(true);
    // DisplayChanged re-reads availability and builds or removes the windows to match.
    shadow->DisplayChanged();
    ASSERT_NE(Win(ShadowSide::Right), nullptr);
    EXPECT_TRUE(Win(ShadowSide::Right)->isVisible());
    // The form is now 320 x 220, so the bottom shadow lies at y 50 + 220 = 270 and is 320 - 10 =
    // 310 wide.
    EXPECT_EQ(Win(ShadowSide::Bottom)->geometry(), QRect(110, 270, 310, 10));
    // Blue 0xFF scaled by row 0's alpha of 229 gives 229.
    EXPECT_EQ(shadow->Picture(ShadowSide::Bottom).pixel(20, 0), qRgba(0, 0, 229, 229));

    // It stops: they go.
    clsShadow::ForceAvailable(false);
    shadow->DisplayChanged();
    EXPECT_EQ(Win(ShadowSide::Right), nullptr);
    EXPECT_EQ(Win(ShadowSide::Bottom), nullptr);
}

TEST_F(ShadowTest, ReleasingTheObjectRemovesTheShadowWindows)
{
    Attach(true);
    // A QPointer turns null when its widget is deleted, so this shows that both windows go with
    // the object.
    QPointer<QWidget> right = Win(ShadowSide::Right), bottom = Win(ShadowSide::Bottom);
    shadow.reset();
    EXPECT_TRUE(right.isNull());
    EXPECT_TRUE(bottom.isNull());
    // Nothing is asserted here; the move only has to be handled with no shadow left to update.
    form->move(5, 5);  // nothing follows any more
    QCoreApplication::processEvents();
}
