#include "platform/UndoStore.h"

#include "platform/BothCores.h"

#include <algorithm>

namespace vopa {

namespace {
// Tile buffers kept for reuse across snapshots: at least these, and as many
// as the last change needed (also when it was cleared since: the document
// clears one of its two copies at every change), so repeated large changes
// (fills, gradients, image commands) reuse their memory; one smaller change
// later gives it back.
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
    written_ = false;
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
    const size_t keep = std::max({size_t(kKeptTiles), saved_.size(), clearedTiles_});
    clearedTiles_ = 0;
    saved_.clear();
    if (pool_.size() > keep) pool_.resize(keep);
}

void UndoStore::Resume()
{
    if (src_) src_->SetListener(this);
}

void UndoStore::Clear()
{
    ReleaseSource();
    own_ = QImage();
    clearedTiles_ = std::max(clearedTiles_, saved_.size());  // the last change's, for the next snapshot
    saved_.clear();
    w_ = h_ = 0;
    written_ = false;
}

void UndoStore::BeforeWrite(Surface& s, const QRect& r)
{
    if (&s != src_) return;
    written_ = true;
    const QImage& img = s.Image();
    const int tx0 = r.left() / kTile, tx1 = r.right() / kTile;
    const int ty0 = r.top() / kTile, ty1 = r.bottom() / kTile;
    const size_t first = saved_.size();
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            const int t = ty * tilesX_ + tx;
            if (gen_[t] == cur_) continue;
            gen_[t] = cur_;
            const size_t slot = saved_.size();
            if (pool_.size() <= slot) pool_.emplace_back(new QRgb[kTile * kTile]);
            slot_[t] = int(slot);
            saved_.push_back(t);
        }
    }
    // The tiles' old pixels; a large write (a whole-picture command) copies
    // them on both cores.
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    auto save = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            const int t = saved_[k];
            const QRect tr = TileRect(t);
            QRgb* dst = pool_[k].get();
            for (int y = tr.top(); y <= tr.bottom(); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(bits + y * stride) + tr.left(), tr.width(),
                            dst + (y - tr.top()) * kTile);
        }
    };
    OnBothCores(first, saved_.size(), saved_.size() - first >= 512, save);
}

void UndoStore::BeforeReshape(Surface& s)
{
    if (&s != src_) return;
    written_ = true;
    Detach();
}

void UndoStore::Detach()
{
    if (!src_) return;
    own_ = ToImage();
    ReleaseSource();
    saved_.clear();
    if (own_.isNull()) w_ = h_ = 0;  // no memory for the copy: an empty store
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
    // Nothing written since the snapshot: the source's picture itself, shared
    // (the source copies it only if it writes again, and not at all when it
    // is about to change its size).
    if (saved_.empty() && src_->Image().size() == QSize(w_, h_)) return src_->Image();
    QImage out = src_->Image().copy(0, 0, w_, h_);
    if (out.isNull()) return out;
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
    if (src_ == &s && s.ScaleWidth() == w_ && s.ScaleHeight() == h_) {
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
    // The sizes differ (the source changed its size since the snapshot, or
    // did so at the last exchange): the two pictures change owners.
    Detach();
    // No memory for the stored picture (when the store had to copy it):
    // nothing changes.
    if (own_.isNull() && !s.Image().isNull()) return QRect();
    QImage picture = std::move(own_);
    s.SwapImage(picture);
    own_ = std::move(picture);
    w_ = own_.width();
    h_ = own_.height();
    return s.Bounds();
}

}  // namespace vopa
