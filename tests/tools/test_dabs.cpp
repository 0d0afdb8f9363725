// The sprayer, the lighten/darken brush and the blur brush: their ring walk,
// the worked examples, the image's edges and the floating selection.
#include "tools/SimplePaints.h"
#include "support/FloatingSelection.h"
#include "tools/ToolFixture.h"

#include <tuple>
#include <vector>

using namespace vopa;
using vopa::test::Blank;
using vopa::test::ToolTest;

namespace {

constexpr Colour kWhite = 0xFFFFFF, kBlack = 0x000000;

// A grey of level v in all three channels, for the expected dab results.
Colour Grey(int v) { return RGB(v, v, v); }

// The walk as a literal mask of visited offsets, ring by ring.
std::vector<std::tuple<int, int, int>> MaskOrder(int s, int h)
{
    std::vector<std::tuple<int, int, int>> out;
    // The flags cover every offset from -s to s on both axes, indexed by offset plus s. An offset
    // taken by an inner ring is therefore never listed again by a wider one.
    std::vector<bool> visited(size_t(2 * s + 1) * (2 * s + 1));
    for (int i = 1; i <= h; ++i) {
        // The radius of ring i is the size shared out over h rings. For s = 10 and h = 3 that
        // gives 10/3 = 3.33 → 3, then 6.67 → 7, then 10.
        const int r = CLng(double(s) / h * i);
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                const size_t k = size_t(dx + s) * (2 * s + 1) + (dy + s);
                // Corners of the square beyond r² are skipped. With dx outside and dy inside, each
                // ring lists its pixels column by column.
                if (visited[k] || dx * dx + dy * dy > r * r) continue;
                out.emplace_back(i, dx, dy);
                visited[k] = true;
            }
    }
    return out;
}

}  // namespace

TEST(WalkDab, VisitsTheDiscOnceInRingThenColumnOrder)
{
    std::vector<std::pair<int, int>> cases{{10, 3}, {7, 7}, {5, 1}};
    // Each size is also tried with half as many rings, rounded by CLng, beside the three fixed
    // pairs.
    for (int s : {1, 2, 3, 4, 5, 6, 7, 9, 10, 17, 33, 100}) cases.emplace_back(s, CLng(s / 2.0));
    for (auto [s, h] : cases) {
        std::vector<std::tuple<int, int, int>> walked;
        WalkDab(s, h, [&](int i, int dx, int dy) { walked.emplace_back(i, dx, dy); });
        EXPECT_EQ(walked, MaskOrder(s, h)) << "size " << s << ", rings " << h;
    }
}

TEST_F(ToolTest, SprayerWorkedExamples)
{
    // Each case gives the sprayer intensity, an offset from the dab centre and the colour expected
    // there.
    struct Case { double intensity; int dx; Colour want; };
    // Size 10: rings 1..5 of radius 2, 4, 6, 8, 10.
    const Case cases[] = {
        {100, 0, Grey(51)},  {100, 2, Grey(51)},  {100, 3, Grey(102)}, {100, 9, kWhite}, {100, 11, kWhite},
        {0, 0, Grey(236)},   // intensity 0 still tints ring 1: 255 x 51 / 55
        {50, 0, Grey(221)},  // 255 x 26 / 30
    };
    for (const Case& c : cases) {
        // A fresh 41×41 white image per case, so dabs do not pile up; centre 20,20 leaves 20
        // pixels beyond the largest radius of 10.
        Blank(doc.Buffer, 41, 41);
        Use(ToolSprayer);
        App().tools.ToolOptions[SprayIntensity].Value = c.intensity;
        Click({20, 20});  // the release adds no second dab
        // The same offset is checked along x and along y, so both axes of the disc are covered.
        EXPECT_EQ(doc.Buffer.Point(20 + c.dx, 20), c.want) << "intensity " << c.intensity << ", dx " << c.dx;
        EXPECT_EQ(doc.Buffer.Point(20, 20 + c.dx), c.want) << "intensity " << c.intensity << ", dy " << c.dx;
    }
}

TEST_F(ToolTest, LightenAndDarkenWorkedExamples)
{
    // Type 0 lightens and is tried on black; type 1 darkens and is tried on white. At intensity
    // 100, ring 1 moves the pixel by 204 and ring 2 by 153, while dx 9, in ring 5, keeps black.
    struct Case { int type; double intensity; Colour image; int dx; Colour want; };
    const Case cases[] = {
        {0, 100, kBlack, 0, Grey(204)}, {0, 100, kBlack, 3, Grey(153)}, {0, 100, kBlack, 9, kBlack},
        {1, 100, kWhite, 0, Grey(51)},  {1, 100, kWhite, 3, Grey(102)}, {0, 50, kBlack, 0, Grey(4)},
    };
    for (const Case& c : cases) {
        Blank(doc.Buffer, 41, 41, c.image);
        Use(ToolSharpen);
        App().tools.SharpenType = std::int16_t(c.type);
        App().tools.ToolOptions[SharpenIntensity].Value = c.intensity;
        Click({20, 20});
        EXPECT_EQ(doc.Buffer.Point(20 + c.dx, 20), c.want) << "type " << c.type << ", intensity " << c.intensity
                                                           << ", dx " << c.dx;
    }
}

TEST_F(ToolTest, SizesOneAndTwoOfTheFadingDabsChangeNothing)
{
    for (int tool : {ToolSprayer, ToolSharpen}) {
        for (double size : {1.0, 2.0, 2.4}) {
            Blank(doc.Buffer, 20, 20, 0x808080);
            const QImage before = doc.Buffer.Image().copy();
            Use(tool);
            // Both intensities are set to 100, so whichever tool runs reads full strength; only
            // the size of the tool in use is varied.
            App().tools.ToolOptions[SprayIntensity].Value = 100;
            App().tools.ToolOptions[SharpenIntensity].Value = 100;
            App().tools.ToolOptions[tool == ToolSprayer ? SpraySize : SharpenSize].Value = size;
            // A three-point drag, so both the press dab and the drag dabs have to leave the grey
            // image alone.
            Gesture({{10, 10}, {11, 10}, {12, 11}});
            EXPECT_EQ(doc.Buffer.Image(), before) << "tool " << tool << ", size " << size;
        }
    }
}

TEST_F(ToolTest, DabAtTheCornerChangesOnlyTheQuarterDiscInside)
{
    Use(ToolSprayer);
    App().tools.ToolOptions[SprayIntensity].Value = 100;
    // A dab centred on the image's corner. Offsets falling outside the image are dropped, and the
    // outer ring leaves its pixels as they were.
    Click({0, 0});
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool changed = doc.Buffer.Point(x, y) != kWhite;
            EXPECT_EQ(changed, x * x + y * y <= 8 * 8) << x << "," << y;  // ring 5 keeps its pixels
        }
}

TEST_F(ToolTest, DabsInASelectionLandOnItsPixelsOnly)
{
    for (int tool : {ToolSprayer, ToolSharpen, ToolBlur}) {
        Blank(doc.Buffer, 80, 60);
        // The selection covers 30..49 × 20..39, so the press at 40,30 lands on its pixel 10,10.
        // The blur gets black with a white column to smooth, while the sprayer and the darkening
        // brush get white, where their change shows.
        test::Float(doc, 30, 20, 20, 20, tool == ToolBlur ? kBlack : kWhite);
        for (int y = 0; y < 20; ++y) doc.BufferSelected.SetPixelV(10, y, kWhite);  // an edge for the blur
        Use(tool);
        App().tools.SharpenType = 1;  // darken
        App().tools.ToolOptions[SharpenIntensity].Value = 100;
        Gesture({{40, 30}});
        // The pixel must change, but not all the way to the other colour.
        EXPECT_NE(doc.BufferSelected.Point(10, 10), kWhite) << tool;
        EXPECT_NE(doc.BufferSelected.Point(10, 10), kBlack) << tool;
        // After the gesture the selection's pixels are stamped back into the image at its offset.
        EXPECT_EQ(doc.Buffer.Point(40, 30), doc.BufferSelected.Point(10, 10)) << tool;  // stamped
        EXPECT_EQ(doc.Buffer.Point(27, 30), kWhite) << tool;  // within the dab, outside the selection
        EXPECT_EQ(doc.Buffer.Point(40, 17), kWhite) << tool;
    }
}

TEST_F(ToolTest, BlurKeepsAUniformImageEdgesIncluded)
{
    const Colour c = 0x336699;
    Blank(doc.Buffer, 60, 40, c);
    const QImage before = doc.Buffer.Image().copy();
    Use(ToolBlur);
    // Sizes and points include the image's corners, its edge midpoints and a press outside it at
    // -3,39. With only one colour, any read past the edge that counted a different value would
    // show.
    for (double size : {2.0, 10.0, 25.0})
        for (QPointF p : {QPointF{0, 0}, {59, 39}, {0, 20}, {30, 0}, {30, 20}, {-3, 39}}) {
            App().tools.ToolOptions[BlurSize].Value = size;
            Click(p);
            EXPECT_EQ(doc.Buffer.Image(), before) << "size " << size << " at " << p.x() << "," << p.y();
        }
    // Inside a selection its edges count the same way.
    test::Float(doc, 10, 10, 20, 20, c);
    Click({10, 10});
    EXPECT_EQ(doc.Buffer.Image(), before);
}

TEST_F(ToolTest, BlurTurnsABlackWhiteEdgeIntoGreys)
{
    Use(ToolBlur);
    for (double size : {2.0, 10.0}) {
        Blank(doc.Buffer, 40, 20);
        // The left half, columns 0 to 19, is black and the rest white, so the press at 20,10 sits
        // on the edge.
        doc.Buffer.BoxFilled(0, 0, 19, 19, kBlack);
        App().tools.ToolOptions[BlurSize].Value = size;
        Click({20, 10});
        for (int x : {19, 20}) {
            const RGBParts p = SplitColour(doc.Buffer.Point(x, 10));
            EXPECT_GT(p.red, 0) << x;
            EXPECT_LT(p.red, 255) << x;
            EXPECT_EQ(p.red, p.green);
            EXPECT_EQ(p.red, p.blue);
        }
        // The blocks reach one pixel left of and above the disc, no further.
        const int s = int(size);
        EXPECT_EQ(doc.Buffer.Point(20 - s - 2, 10), kBlack);
        EXPECT_EQ(doc.Buffer.Point(20 + s + 1, 10), kWhite);
    }
    Blank(doc.Buffer, 40, 20);
    // Size 1 makes no ring at all, so even a lone black dot under the press stays as it was.
    App().tools.ToolOptions[BlurSize].Value = 1;  // no ring
    doc.Buffer.SetPixelV(20, 10, kBlack);
    const QImage dot = doc.Buffer.Image().copy();
    Click({20, 10});
    EXPECT_EQ(doc.Buffer.Image(), dot);
}

TEST_F(ToolTest, DabsUndoThroughTheStore)
{
    for (int tool : {ToolSprayer, ToolSharpen, ToolBlur}) {
        Blank(doc.Buffer, 300, 200);
        // Vertical lines every 7 columns, each a different colour, so any change the dab makes,
        // and any undo that misses a part, shows.
        for (int x = 0; x < 300; x += 7) doc.Buffer.Line(x, 0, x, 199, RGB(x % 256, 40, 200));
        const QImage before = doc.Buffer.Image().copy();
        Use(tool);
        // Darkening, so the sharpen brush also changes these mid-tone lines.
        App().tools.SharpenType = 1;
        App().tools.ToolOptions[SprayIntensity].Value = 100;
        App().tools.ToolOptions[SharpenIntensity].Value = 100;
        Gesture({{10, 10}, {100, 60}, {250, 190}});
        // The assert first makes sure the gesture changed something; otherwise the undo check
        // would prove nothing.
        ASSERT_NE(doc.Buffer.Image(), before) << tool;
        ExpectUndoRestores(before);
    }
}
