#include "platform/UndoStore.h"
#include "support/PixelArt.h"

#include <gtest/gtest.h>

#include <random>

using namespace vopa;
using vopa::test::Blank;

namespace {

// The behaviour the store must have: a full copy taken at every snapshot and
// exchanged with a surface's picture by three block copies.
struct FullCopyModel {
    QImage undo;
    void Snapshot(const Surface& s) { undo = s.Image().copy(); }
    QImage Exchange(const QImage& surfaceBefore)
    {
        QImage after = surfaceBefore.copy();
        const QRect area = after.rect() & undo.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                after.setPixel(x, y, undo.pixel(x, y));
                undo.setPixel(x, y, surfaceBefore.pixel(x, y));
            }
        return after;
    }
};

// One write by any of the surface's writers; other is the second surface,
// a source for the block copies.
void RandomWrite(Surface& s, const Surface& other, std::mt19937& rng)
{
    std::uniform_int_distribution<int> coord(-20, 220), size(1, 90), colour(0, 0xFFFFFF), kind(0, 13), width(1, 9);
    s.ForeColor = colour(rng);
    s.FillColor = colour(rng);
    s.DrawWidth = width(rng);
    switch (kind(rng)) {
    case 0: s.Line(coord(rng), coord(rng), coord(rng), coord(rng)); break;
    case 1: s.PSet(coord(rng), coord(rng)); break;
    case 2: s.Box(coord(rng), coord(rng), coord(rng), coord(rng)); break;
    case 3: s.InvertRect(QRect(coord(rng), coord(rng), 70, 40)); break;
    case 4: s.ExtFloodFillSurface(coord(rng), coord(rng), s.Point(5, 5)); break;
    case 5: s.BoxFilled(coord(rng), coord(rng), coord(rng), coord(rng), colour(rng)); break;
    case 6: s.SetPixelV(coord(rng), coord(rng), colour(rng)); break;
    case 7: s.RoundRect(coord(rng), coord(rng), coord(rng), coord(rng), size(rng), size(rng)); break;
    case 8: BitBlt(s, coord(rng), coord(rng), size(rng), size(rng), other, coord(rng), coord(rng)); break;
    case 9: BitBlt(s, coord(rng), coord(rng), size(rng), size(rng), s, coord(rng), coord(rng)); break;
    case 10:
        StretchBlt(s, coord(rng), coord(rng), size(rng), size(rng), rng() % 2 ? other : s, coord(rng), coord(rng),
                   size(rng), size(rng));
        break;
    case 11:
        s.CurrentX = coord(rng);
        s.CurrentY = coord(rng);
        s.Print(QStringLiteral("Ag 가"));
        break;
    case 12:
        s.Lines({{double(coord(rng)), double(coord(rng)), double(coord(rng)), double(coord(rng)), colour(rng)},
                 {double(coord(rng)), double(coord(rng)), double(coord(rng)), double(coord(rng)), colour(rng)}});
        break;
    default:
        if (rng() % 8 == 0) s.Cls();  // clears everything: rarely
        break;
    }
}

}  // namespace

TEST(UndoStore, BehavesLikeAFullCopyAcrossRandomEdits)
{
    std::mt19937 rng(7);
    Surface img(true), sel;
    Blank(img, 200, 150);
    Blank(sel, 40, 30, 0x00FF00);
    UndoStore undo;
    FullCopyModel model;
    Surface* sources[] = {&img, &sel};
    for (int step = 0; step < 600; ++step) {
        std::uniform_int_distribution<int> action(0, 9);
        const int a = action(rng);
        Surface& s = *sources[rng() % 2];
        if (a == 0) {
            undo.Snapshot(s);
            model.Snapshot(s);
        } else if (a == 1 && !model.undo.isNull()) {
            const QImage expected = model.Exchange(s.Image());
            undo.Exchange(s);
            ASSERT_EQ(s.Image(), expected) << "step " << step;
        } else {
            RandomWrite(s, &s == &img ? sel : img, rng);
        }
        if (!model.undo.isNull()) ASSERT_EQ(undo.ToImage(), model.undo) << "step " << step;
    }
}

TEST(UndoStore, SnapshotCopiesNothingAndSavesOnlyTouchedTiles)
{
    Surface img(true);
    Blank(img, 8000, 6000);
    UndoStore undo;
    undo.Snapshot(img);
    EXPECT_EQ(undo.SavedTiles(), 0);
    EXPECT_EQ(undo.ScaleWidth(), 8000);
    img.DrawWidth = 10;
    img.Line(100, 100, 200, 100);
    EXPECT_LE(undo.SavedTiles(), 4);
    EXPECT_EQ(undo.Point(150, 100), 0xFFFFFF);
    EXPECT_EQ(img.Point(150, 100), 0x000000);
    undo.Exchange(img);
    EXPECT_EQ(img.Point(150, 100), 0xFFFFFF);
    EXPECT_EQ(undo.Point(150, 100), 0x000000);
    undo.Exchange(img);  // redo
    EXPECT_EQ(img.Point(150, 100), 0x000000);
}

TEST(UndoStore, KeepsTheSnapshotWhenTheSourceIsResizedOrDestroyed)
{
    UndoStore undo;
    auto img = std::make_unique<Surface>(true);
    Blank(*img, 10, 10, 0x0000FF);
    undo.Snapshot(*img);
    img->SetPixelV(3, 3, 0);
    img->SetScaleSize(20, 5);
    EXPECT_EQ(undo.ScaleWidth(), 10);
    EXPECT_EQ(undo.Point(3, 3), 0x0000FF);
    EXPECT_EQ(undo.Point(9, 9), 0x0000FF);
    img.reset();
    EXPECT_EQ(undo.Point(9, 9), 0x0000FF);

    // Exchanging with a surface of another size swaps only the common area.
    Surface other;
    Blank(other, 4, 12, 0x00FF00);
    undo.Exchange(other);
    EXPECT_EQ(other.Point(3, 9), 0x0000FF);
    EXPECT_EQ(other.Point(3, 11), 0x00FF00);  // beyond the store's height
    EXPECT_EQ(undo.Point(3, 9), 0x00FF00);
    EXPECT_EQ(undo.Point(5, 5), 0x0000FF);  // beyond the surface's width
}

TEST(UndoStore, ABlankStoreIsWhiteOfItsSizeAndExchangesLikeACopy)
{
    Surface img(true);
    Blank(img, 30, 20, 0x0000FF);
    UndoStore undo;
    undo.Blank(30, 20, 0xFFFFFF, &img);
    EXPECT_EQ(undo.ScaleWidth(), 30);
    EXPECT_EQ(undo.Point(29, 19), 0xFFFFFF);
    EXPECT_EQ(undo.Origin(), &img);
    undo.Exchange(img);
    EXPECT_EQ(img.Point(5, 5), 0xFFFFFF);
    EXPECT_EQ(undo.Point(5, 5), 0x0000FF);
    undo.Exchange(img);
    EXPECT_EQ(img.Point(5, 5), 0x0000FF);
}

TEST(UndoStore, ExchangeWholeRestoresTheSizeOfTheSurfaceItCameFrom)
{
    Surface img(true), sel;
    Blank(img, 40, 30, 0x0000FF);
    img.SetPixelV(39, 29, 0x00FF00);
    Blank(sel, 10, 10, 0xFF0000);
    UndoStore undo;
    undo.Snapshot(img);
    const QImage whole = img.Image().copy();
    img.SetScaleSize(12, 8);  // a crop
    img.SetPixelV(0, 0, 0);
    const QImage cropped = img.Image().copy();
    EXPECT_EQ(undo.Origin(), &img);
    EXPECT_EQ(undo.ExchangeWhole(img), QRect(0, 0, 40, 30));
    EXPECT_EQ(img.Image(), whole);
    EXPECT_EQ(undo.ScaleWidth(), 12);
    undo.ExchangeWhole(img);
    EXPECT_EQ(img.Image(), cropped);
    undo.ExchangeWhole(img);
    EXPECT_EQ(img.Image(), whole);

    // From the other surface the plain rule stands: the size of the
    // surface exchanged, the store's top-left corner.
    undo.Snapshot(sel);
    const QImage before = img.Image().copy();
    undo.ExchangeWhole(img);
    EXPECT_EQ(img.ScaleWidth(), 40);
    EXPECT_EQ(img.Point(9, 9), 0xFF0000);
    EXPECT_EQ(img.Point(10, 10), FromQRgb(before.pixel(10, 10)));
    EXPECT_EQ(undo.ScaleWidth(), 10);
}
