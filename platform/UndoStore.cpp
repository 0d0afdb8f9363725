#include "platform/UndoStore.h"

#include <algorithm>

namespace vopa {

namespace {
// Tile buffers kept for reuse across snapshots: at least these, and as many
// as the last change needed, so repeated large changes (fills, gradients)
// reuse their memory; one smaller change later gives it back.
constexpr int kKeptTiles = 256;
}

UndoStore::~UndoStore() { ReleaseSource(); }

void UndoStore::ReleaseSource()
{
    if (src_ && src_->Listener() == this) src_->SetListener(nullptr);
    src_ = nullptr;
}

QRect UndoStore::TileRect(int t) const
{
    const int tx = t % tilesX_, ty = t / tilesX_;
    return QRect(tx * kTile, ty * kTile, kTile, kTile) & QRect(0, 0, w_, h_);
}

void UndoStore::Snapshot(Surface& src)
{
    if (src_ != &src) ReleaseSource();
    own_ = QImage();
    src_ = &src;
    src.SetListener(this);
    w_ = src.ScaleWidth();
    h_ = src.ScaleHeight();
    const int tx = (w_ + kTile - 1) / kTile, ty = (h_ + kTile - 1) / kTile;
    if (tx != tilesX_ || ty != tilesY_) {
        tilesX_ = tx;
        tilesY_ = ty;
        gen_.assign(size_t(tx) * ty, 0);
        slot_.assign(size_t(tx) * ty, -1);
        cur_ = 0;
    }
    if (++cur_ == 0) {  // generation counter wrapped
        std::fill(gen_.begin(), gen_.end(), 0);
        cur_ = 1;
    }
    const size_t keep = std::max(size_t(kKeptTiles), saved_.size());
    saved_.clear();
    if (pool_.size() > keep) pool_.resize(keep);
}

void UndoStore::BeforeWrite(Surface& s, const QRect& r)
{
    if (&s != src_) return;
    const QImage& img = s.Image();
    const int tx0 = r.left() / kTile, tx1 = r.right() / kTile;
    const int ty0 = r.top() / kTile, ty1 = r.bottom() / kTile;
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            const int t = ty * tilesX_ + tx;
            if (gen_[t] == cur_) continue;
            gen_[t] = cur_;
            const size_t slot = saved_.size();
            if (pool_.size() <= slot) pool_.emplace_back(new QRgb[kTile * kTile]);
            slot_[t] = int(slot);
            saved_.push_back(t);
            const QRect tr = TileRect(t);
            QRgb* dst = pool_[slot].get();
            for (int y = tr.top(); y <= tr.bottom(); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(img.constScanLine(y)) + tr.left(), tr.width(),
                            dst + (y - tr.top()) * kTile);
        }
    }
}

void UndoStore::BeforeReshape(Surface& s)
{
    if (&s == src_) Detach();
}

void UndoStore::Detach()
{
    if (!src_) return;
    own_ = ToImage();
    ReleaseSource();
    saved_.clear();
}

Colour UndoStore::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kInvalidColour;
    if (!src_) return FromQRgb(reinterpret_cast<const QRgb*>(own_.constScanLine(y))[x]);
    const int t = (y / kTile) * tilesX_ + x / kTile;
    if (gen_[t] == cur_) return FromQRgb(TileData(t)[(y % kTile) * kTile + x % kTile]);
    return src_->Point(x, y);
}

QImage UndoStore::ToImage() const
{
    if (!src_) return own_;
    QImage out = src_->Image().copy(0, 0, w_, h_);
    for (int t : saved_) {
        const QRect tr = TileRect(t);
        const QRgb* from = TileData(t);
        for (int y = tr.top(); y <= tr.bottom(); ++y)
            std::copy_n(from + (y - tr.top()) * kTile, tr.width(), reinterpret_cast<QRgb*>(out.scanLine(y)) + tr.left());
    }
    return out;
}

QRect UndoStore::Exchange(Surface& s)
{
    const int w = s.ScaleWidth(), h = s.ScaleHeight();
    if (src_ == &s && w == w_ && h == h_) {
        // Only the saved tiles differ between the store and its source.
        s.SetListener(nullptr);
        QRect changed;
        for (int t : saved_) {
            QRect tr = TileRect(t);
            QImage& img = s.BeginWrite(tr);
            QRgb* mine = TileData(t);
            for (int y = tr.top(); y <= tr.bottom(); ++y)
                std::swap_ranges(mine + (y - tr.top()) * kTile, mine + (y - tr.top()) * kTile + tr.width(),
                                 reinterpret_cast<QRgb*>(img.scanLine(y)) + tr.left());
            changed |= tr;
        }
        s.SetListener(this);
        return changed;
    }
    // General case: another surface, or the source changed its size.
    Detach();
    const QRect area = QRect(0, 0, w, h) & QRect(0, 0, w_, h_);
    if (area.isEmpty()) return QRect();
    QImage before = s.Image().copy(area);
    QRect changed = area;
    QImage& img = s.BeginWrite(changed);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::copy_n(reinterpret_cast<const QRgb*>(own_.constScanLine(y)), area.width(),
                    reinterpret_cast<QRgb*>(img.scanLine(y)));
        std::copy_n(reinterpret_cast<const QRgb*>(before.constScanLine(y)), area.width(),
                    reinterpret_cast<QRgb*>(own_.scanLine(y)));
    }
    return changed;
}

}  // namespace vopa
