/*
 * Checks that UndoStore behaves as if it took a full copy of the surface at every Snapshot,
 * although it saves only the parts written afterwards. The random test moves two surfaces through
 * draws, block copies between them and resizes. After each step it compares each store's ToImage
 * with FullCopyModel. The other tests check several cases: a snapshot saves no tiles until a
 * write, Exchange swaps undo and redo, a resize is undone by trading whole pictures, and a store
 * keeps its copy after its source is resized or destroyed.
 */
#include "platform/UndoStore.h"
#include "support/PixelArt.h"

#include <gtest/gtest.h>

#include <random>

using namespace vopa;
using vopa::test::Blank;

namespace {

// The behaviour the store must have: a full copy of the surface (pixels and
// size) taken at every snapshot, exchanged whole with the surface.
struct FullCopyModel {
    // Null until the first Snapshot; the random test checks isNull to skip Exchange and the
    // comparison before then.
    QImage undo;
    void Snapshot(const Surface& s) { undo = s.Image().copy(); }
    // Returns the held copy as what the surface should become and keeps a copy of the current
    // picture for redo, so two calls in a row come back to the start.
    QImage Exchange(const QImage& surfaceBefore)
    {
        QImage after = undo;
        undo = surfaceBefore.copy();
        return after;
    }
};

// One write by any of the surface's writers; other is the second surface,
// a source for the block copies.
void RandomWrite(Surface& s, const Surface& other, std::mt19937& rng)
{
    // Coordinates run from -20 to 220, past every edge of both surfaces, so writes are clipped on
    // all sides; kind has 14 values and 13 falls to the default branch.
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
    // A block copy within one surface, where source and destination may overlap.
    case 9: BitBlt(s, coord(rng), coord(rng), size(rng), size(rng), s, coord(rng), coord(rng)); break;
    case 10:
        // The source is either surface, chosen at random, and source and destination sizes are
        // drawn separately so the copy stretches or shrinks.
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
        // A clear comes from one in eight default picks, so about once in 112 random writes.
        if (rng() % 8 == 0) s.Cls();  // clears everything: rarely
        break;
    }
}

}  // namespace

TEST(UndoStore, BehavesLikeAFullCopyAcrossRandomEditsAndSizes)
{
    // The fixed seed makes all 800 steps repeat exactly, so a reported step number can be
    // replayed.
    std::mt19937 rng(7);
    Surface img(true), sel;
    Blank(img, 200, 150);
    Blank(sel, 40, 30, 0x00FF00);
    // One store per surface, as the document keeps them.
    UndoStore undo[2];
    FullCopyModel model[2];
    Surface* sources[] = {&img, &sel};
    // Action 0 snapshots, 1 undoes, 2 resizes and 3 to 11 write, so writes are nine times as
    // likely as each other action.
    std::uniform_int_distribution<int> action(0, 11), size(1, 230);
    for (int step = 0; step < 800; ++step) {
        const int i = int(rng() % 2);
        Surface& s = *sources[i];
        const int a = action(rng);
        if (a == 0) {
            undo[i].Snapshot(s);
            model[i].Snapshot(s);
        } else if (a == 1 && !model[i].undo.isNull()) {
            // The expected picture is taken from the surface before the store's Exchange changes
            // it.
            const QImage expected = model[i].Exchange(s.Image());
            undo[i].Exchange(s);
            ASSERT_EQ(s.Image(), expected) << "step " << step;
        } else if (a == 2) {
            if (rng() % 2)
                s.SetScaleSize(size(rng), size(rng));
            else
                s.ResizeStretched(size(rng), size(rng));
        } else {
            RandomWrite(s, *sources[1 - i], rng);
        }
        // Both stores are checked after every step, so a write to one surface must never change
        // the other surface's store.
        for (int k = 0; k < 2; ++k)
            if (!model[k].undo.isNull()) ASSERT_EQ(undo[k].ToImage(), model[k].undo) << "step " << step;
    }
}

TEST(UndoStore, SnapshotCopiesNothingAndSavesOnlyTouchedTiles)
{
    Surface img(true);
    // At 8000 by 6000 a full copy would be large; zero saved tiles right after Snapshot shows
    // nothing was copied.
    Blank(img, 8000, 6000);
    UndoStore undo;
    undo.Snapshot(img);
    EXPECT_EQ(undo.SavedTiles(), 0);
    EXPECT_EQ(undo.ScaleWidth(), 8000);
    img.DrawWidth = 10;
    img.Line(100, 100, 200, 100);
    // A 10-wide line from (100,100) to (200,100) touches only a small area, so at most 4 tiles may
    // be saved.
    EXPECT_LE(undo.SavedTiles(), 4);
    // The store still reads white under the line while the surface is black, so the tile was saved
    // before the line was drawn.
    EXPECT_EQ(undo.Point(150, 100), 0xFFFFFF);
    EXPECT_EQ(img.Point(150, 100), 0x000000);
    // The surface gets the saved white back and the store now holds the black for redo.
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
    // Resizing after a write must leave the snapshot's 10 by 10 size and its colours as they were.
    img->SetScaleSize(20, 5);
    EXPECT_EQ(undo.ScaleWidth(), 10);
    EXPECT_EQ(undo.Point(3, 3), 0x0000FF);
    EXPECT_EQ(undo.Point(9, 9), 0x0000FF);
    // The store still answers after the surface is gone, so what it holds does not depend on the
    // surface staying alive.
    img.reset();
    EXPECT_EQ(undo.Point(9, 9), 0x0000FF);
}

TEST(UndoStore, AChangeOfSizeIsUndoneByExchangingThePicturesWhole)
{
    Surface img(true);
    Blank(img, 40, 30, 0x0000FF);
    img.SetPixelV(39, 29, 0x00FF00);
    UndoStore undo;
    undo.Snapshot(img);
    // Nothing has been written since the Snapshot.
    EXPECT_FALSE(undo.Written());
    const QImage whole = img.Image().copy();
    const uchar* wholeBits = img.Image().constBits();
    // A resize counts as a write to the store.
    img.ResizeStretched(12, 8);  // the old picture is kept, not copied
    EXPECT_TRUE(undo.Written());
    img.SetPixelV(0, 0, 0);
    const QImage small = img.Image().copy();
    const uchar* smallBits = img.Image().constBits();
    // The written area is the whole new 12 by 8 surface.
    EXPECT_EQ(img.TakeWritten(), QRect(0, 0, 12, 8));
    // Exchange returns the area it changed, here the old 40 by 30 size.
    EXPECT_EQ(undo.Exchange(img), QRect(0, 0, 40, 30));
    EXPECT_EQ(img.Image(), whole);
    EXPECT_EQ(img.TakeWritten(), QRect(0, 0, 40, 30));  // a write of the whole surface
    // The store now holds the small picture, so its width is 12.
    EXPECT_EQ(undo.ScaleWidth(), 12);
    // The pictures changed owners: no pixel was copied.
    EXPECT_EQ(img.Image().constBits(), wholeBits);
    undo.Exchange(img);
    EXPECT_EQ(img.Image(), small);
    // Equal pointers show the same buffers moving back and forth.
    EXPECT_EQ(img.Image().constBits(), smallBits);
    undo.Exchange(img);
    EXPECT_EQ(img.Image(), whole);
}

TEST(UndoStore, AnotherStoreMayListenMeanwhileWhileNothingIsWritten)
{
    Surface img(true);
    Blank(img, 100, 70, 0x0000FF);
    UndoStore kept, pending;
    kept.Snapshot(img);
    img.SetPixelV(5, 5, 0);  // the last change
    // While pending listens, kept is paused.
    pending.Snapshot(img);   // a press that then changes nothing
    EXPECT_FALSE(pending.Written());
    pending.Clear();
    // With the empty pending store cleared, resuming kept lets it go on saving writes as if the
    // empty press never happened.
    kept.Resume();
    img.SetPixelV(90, 60, 0x00FF00);  // a write after it still reaches the kept copy
    // Kept saved the old blue at (90,60) before the green write.
    EXPECT_EQ(kept.Point(90, 60), 0x0000FF);
    kept.Exchange(img);
    EXPECT_EQ(img.Point(5, 5), 0x0000FF);
    EXPECT_EQ(img.Point(90, 60), 0x0000FF);
    // After the exchange kept holds the black set before pending's press, ready for redo.
    EXPECT_EQ(kept.Point(5, 5), 0x000000);
}
