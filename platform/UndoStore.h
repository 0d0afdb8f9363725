#pragma once
// One surface's part of the undo copy. It behaves exactly like a full copy
// of its source (pixels and size) taken at Snapshot time, yet costs nothing
// at the snapshot: it listens to the source's writes and saves each 64x64
// tile just before its first change. When the source changes its size the
// store keeps the old picture whole (shared, not copied, when nothing was
// written before). Exchange swaps the stored picture with the source's, so
// a second exchange redoes.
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

    // Takes the source's size and (in effect) a copy of all its pixels, and
    // listens to the source from now on.
    void Snapshot(Surface& src);
    // Exchanges the whole stored picture, size included, with the surface
    // (the one the snapshot was taken from). The saved tiles change places
    // when the sizes agree; otherwise the two pictures change owners, which
    // copies nothing. Returns the rectangle of s that changed (the whole
    // surface after a change of size).
    QRect Exchange(Surface& s);
    // Whether the source was written or changed its size since the snapshot
    // (a write counts even when it kept the pixels' colours).
    bool Written() const { return written_; }
    // Listens to the source again after another store listened to it
    // meanwhile; only right when nothing was written since.
    void Resume();
    // Holds nothing any more and listens to nothing.
    void Clear();

    int ScaleWidth() const { return w_; }
    int ScaleHeight() const { return h_; }
    Colour Point(int x, int y) const;
    QImage ToImage() const;  // the whole stored picture
    // Number of tiles saved since the snapshot (for tests and benchmarks).
    int SavedTiles() const { return int(saved_.size()); }

    void BeforeWrite(Surface& s, const QRect& r) override;
    void BeforeReshape(Surface& s) override;

private:
    void Detach();  // becomes a plain picture of its own
    void ReleaseSource();
    QRgb* TileData(int t) const { return pool_[slot_[t]].get(); }
    QRect TileRect(int t) const;

    Surface* src_ = nullptr;
    int w_ = 0, h_ = 0;
    QImage own_;  // the content while not attached to a source
    bool written_ = false;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<std::uint32_t> gen_;
    std::vector<int> slot_;
    std::uint32_t cur_ = 1;
    std::vector<int> saved_;
    std::vector<std::unique_ptr<QRgb[]>> pool_;
};

}  // namespace vopa
