#pragma once
// The picture's reduced copies for the views below 100 %. Level k shows the
// picture at 1/2^k in each direction (ceil(W/2^k) x ceil(H/2^k)); each of its
// pixels is the average of the 2x2 pixels of level k-1 that it covers, per
// channel, rounded to nearest with halves up. At the right and bottom edges
// only the pixels that exist count (a 2x1, 1x2 or 1x1 block). Level 0 is the
// picture itself.
#include <QImage>
#include <QRect>

namespace vopa {

// The levels of one picture, each made when first shown and then brought up
// to date, when shown again, only inside the rectangles that changed; each
// from the nearest level above it that is up to date, else from the picture.
// Together they hold at most about a third of the picture's pixels.
class ReducedViews {
public:
    static constexpr int kLevels = 4;  // 50, 25, 12.5 and 6.25 %

    // Level k (1..kLevels) of the picture, up to date. changed is what was
    // written into the picture since the last call (picture pixels); a new
    // picture size drops every level. A null image when the memory for the
    // level cannot be had.
    const QImage& Level(const QImage& picture, int k, const QRect& changed);
    // Frees every level.
    void Clear();

private:
    QImage level_[kLevels + 1];  // [0] unused: the picture itself
    QRect stale_[kLevels + 1];   // per built level, what is out of date (picture pixels)
    QSize size_;
};

}  // namespace vopa
