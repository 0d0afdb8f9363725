// The surface itself: its size, colours, pixel access and the declaration
// of every write.
#include "platform/Surface.h"

#include "platform/Picture.h"
#include "platform/SurfaceRows.h"

#include <algorithm>

namespace vopa {

Surface::Surface(bool bordered) : bordered_(bordered)
{
    // A new surface is one pixel in the background colour, white by default. Only written_ marks
    // it, so the floating selection's stamp sees it.
    img_ = QImage(1, 1, QImage::Format_RGB32);
    img_.fill(ToQRgb(back_));
    written_ = img_.rect();
}

// The listener hears of the destruction while the pixels are still there.
Surface::~Surface() { Reshaping(); }

void Surface::Reshaping()
{
    if (listener_) listener_->BeforeReshape(*this);
}

bool Surface::SetScaleSize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    // Negative sizes have already become zero. An unchanged size tells the listener nothing and
    // marks nothing as changed.
    if (w == img_.width() && h == img_.height()) return true;
    if (w > 0 && h > 0 && !PictureFits(w, h)) return false;
    // At least 1x1 even for a zero size, so that a failed allocation returns false before anything
    // is touched.
    QImage n(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    if (n.isNull()) return false;
    // A zero width or height gives a 0x0 image. It is null, so the fill and copy below are
    // skipped.
    if (w == 0 || h == 0) n = QImage(0, 0, QImage::Format_RGB32);
    // Only after the allocation succeeded, so a failed resize leaves the listener uninformed and
    // the surface unchanged.
    Reshaping();
    if (!n.isNull()) {
        n.fill(ToQRgb(back_));
        // The overlapping top-left block keeps its pixels. For example, 100x50 resized to 80x60
        // copies 80 columns of rows 0..49, and rows 50..59 stay background.
        const int cw = std::min(w, img_.width()), ch = std::min(h, img_.height());
        for (int y = 0; y < ch; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(img_.constScanLine(y)), cw,
                        reinterpret_cast<QRgb*>(n.scanLine(y)));
    }
    img_ = n;
    AllChanged();
    return true;
}

void Surface::AllChanged()
{
    dirty_ = img_.rect();
    written_ = img_.rect();
    reduced_ = img_.rect();
}

void Surface::SwapImage(QImage& picture)
{
    // After the swap, picture holds the surface's old pixels.
    Reshaping();
    img_.swap(picture);
    AllChanged();
}

void Surface::Adopt(QImage picture, Colour back)
{
    Reshaping();
    img_ = std::move(picture);
    back_ = back;
    AllChanged();
}

bool Surface::SetOuterSize(int w, int h)
{
    // A bordered surface counts one pixel on each side, so an outer 102x52 gives an inner 100x50.
    const int b = bordered_ ? 2 : 0;
    return SetScaleSize(w - b, h - b);
}

void Surface::SetBackColor(Colour c)
{
    back_ = c;
    Cls();
}

void Surface::Cls()
{
    // The listener is told first. On a 0x0 surface nothing is filled, but the pen still returns to
    // (0, 0).
    QRect r = Touch(img_.rect());
    if (!r.isEmpty()) img_.fill(ToQRgb(back_));
    CurrentX = CurrentY = 0;
}

QRect Surface::Touch(const QRect& r)
{
    // Clipped first, so the listener and the three unions only ever see pixels that exist.
    QRect c = r & img_.rect();
    if (c.isEmpty()) return QRect();
    if (listener_) listener_->BeforeWrite(*this, c);
    dirty_ |= c;
    written_ |= c;
    reduced_ |= c;
    return c;
}

QRect Surface::TakeDirty()
{
    QRect d = dirty_;
    dirty_ = QRect();
    return d;
}

QRect Surface::TakeWritten()
{
    QRect w = written_;
    written_ = QRect();
    return w;
}

QRect Surface::TakeReducedChanges()
{
    QRect c = reduced_;
    reduced_ = QRect();
    return c;
}

Colour Surface::Point(int x, int y) const
{
    // Outside the picture, or on a 0x0 surface, the answer is kInvalidColour.
    if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return kInvalidColour;
    return FromQRgb(reinterpret_cast<const QRgb*>(img_.constScanLine(y))[x]);
}

QRect Surface::SetPixelV(int x, int y, Colour c)
{
    SpanWriter out(*this);
    out.Fill(y, x, x + 1, ToQRgb(c));
    return out.Changed();
}

QRect Surface::InvertRect(const QRect& r)
{
    // Normalising lets reversed corners work, and clipping keeps the loop on existing rows.
    const QRect n = r.normalized() & img_.rect();
    SpanWriter out(*this);
    for (int y = n.top(); y <= n.bottom(); ++y) {
        int x0 = n.left(), x1 = n.right() + 1;
        // XOR with 0x00FFFFFF turns each colour byte c into 255 - c and leaves alpha alone:
        // 0xFF203040 becomes 0xFFDFCFBF.
        if (QRgb* row = out.Span(y, x0, x1))
            for (int x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFFu;
    }
    return out.Changed();
}

}  // namespace vopa
