#pragma once
// The one-step undo copy. It behaves exactly like a full copy of its source
// taken at Snapshot time, yet costs nothing at the snapshot: it listens to the
// source's writes and saves each 64x64 tile just before its first change.
// Exchange swaps its content with a surface, so a second exchange redoes.
#include "platform/Surface.h"

#include <memory>
#include <vector>

namespace vopa {

class UndoStore : public WriteListener {
public:
    static constexpr int kTile = 64;

    UndoStore() = default;
    ~UndoStore() override;
    UndoStore(const UndoStore&) = delete;
    UndoStore& operator=(const UndoStore&) = delete;

    // Takes the source's size and (in effect) a copy of all its pixels.
    void Snapshot(Surface& src);
    // A blank picture of w x h in colour c, as if copied from origin (a new
    // document's store). Nothing is allocated until an exchange needs it.
    void Blank(int w, int h, Colour c, const Surface* origin);
    // Exchanges the area (0, 0, w, h) of s, w x h being s's inner size, with
    // the same area of the store (clipped to the store's size). Returns the
    // rectangle of s that changed.
    QRect Exchange(Surface& s);
    // As Exchange, but when the store's picture came from s itself, s and
    // the store exchange their sizes too: s becomes the whole stored picture
    // and the store holds all of s. Returns the rectangle of s that changed
    // (the whole surface after a change of size).
    QRect ExchangeWhole(Surface& s);
    // The surface the stored picture was taken from (kept when that surface
    // changes its size afterwards); only ever compared, never read.
    const Surface* Origin() const { return origin_; }

    int ScaleWidth() const { return w_; }
    int ScaleHeight() const { return h_; }
    Colour Point(int x, int y) const;
    QImage ToImage() const;  // the whole stored picture
    // Number of tiles saved since the snapshot (for tests and benchmarks).
    int SavedTiles() const { return int(saved_.size()); }
    bool Attached() const { return src_ != nullptr; }

    void BeforeWrite(Surface& s, const QRect& r) override;
    void BeforeReshape(Surface& s) override;

private:
    void Detach();  // becomes a plain picture of its own
    void ReleaseSource();
    QRgb* TileData(int t) const { return pool_[slot_[t]].get(); }
    QRect TileRect(int t) const;

    void Materialise();  // a blank store gets its pixels

    Surface* src_ = nullptr;
    const Surface* origin_ = nullptr;
    int w_ = 0, h_ = 0;
    QImage own_;  // the content while not attached to a source
    bool blank_ = false;  // own_ is not made yet: all pixels are blankColour_
    Colour blankColour_ = 0xFFFFFF;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<std::uint32_t> gen_;
    std::vector<int> slot_;
    std::uint32_t cur_ = 1;
    std::vector<int> saved_;
    std::vector<std::unique_ptr<QRgb[]>> pool_;
};

}  // namespace vopa
