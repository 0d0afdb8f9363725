#include "model/Document.h"

#include "platform/Picture.h"

#include <algorithm>
#include <iterator>

namespace vopa {

Document::Document()
{
    Buffer.Fill = FillStyle::Solid;
    BufferSelected.Fill = FillStyle::Solid;
}

double ZoomLevelAfter(double zoom, int steps)
{
    constexpr int n = int(std::size(kZoomLevels));
    // The level the zoom is at, or the one it lies just above.
    int i = 0;
    while (i + 1 < n && kZoomLevels[i + 1] <= zoom) ++i;
    return kZoomLevels[std::clamp(i + steps, 0, n - 1)];
}

QString ZoomNumber(double zoom) { return QString::number(zoom); }

int Document::ZoomFactor() const { return std::max(1, CLng(Zoom / 100)); }

int Document::ViewLevel() const
{
    int k = 0;
    while (k < ReducedViews::kLevels && Zoom * (1 << k) < 100) ++k;
    return k;
}

int Document::ViewInnerWidth() const
{
    const int k = ViewLevel();
    return k ? (Buffer.ScaleWidth() + (1 << k) - 1) >> k : Buffer.ScaleWidth() * ZoomFactor();
}

int Document::ViewInnerHeight() const
{
    const int k = ViewLevel();
    return k ? (Buffer.ScaleHeight() + (1 << k) - 1) >> k : Buffer.ScaleHeight() * ZoomFactor();
}

QRect Document::ViewRect(const QRect& r) const
{
    if (r.isEmpty()) return QRect();
    if (const int k = ViewLevel())
        return QRect(QPoint(r.left() >> k, r.top() >> k), QPoint(r.right() >> k, r.bottom() >> k));
    const int z = ZoomFactor();
    return QRect(r.x() * z, r.y() * z, r.width() * z, r.height() * z);
}

void Document::PlaceOverImage(OverlayRect& band, const QRectF& r) const
{
    const int k = ViewLevel();
    if (!k) {
        const double z = Zoom / 100;
        band.Left = CSng(r.left() * z);
        band.Top = CSng(r.top() * z);
        band.Width = CSng(r.width() * z);
        band.Height = CSng(r.height() * z);
        return;
    }
    // The image pixels as the block copies see them.
    const QRect v = ViewRect(QRect(CLng(r.left()), CLng(r.top()), CLng(r.width()), CLng(r.height())));
    band.Left = float(v.left());
    band.Top = float(v.top());
    band.Width = float(v.width());
    band.Height = float(v.height());
}

const QImage& Document::ViewPixels()
{
    const int k = ViewLevel();
    if (!k) return Buffer.Image();
    return reduced_.Level(Buffer.Image(), k, Buffer.TakeReducedChanges());
}

bool Document::NewImage(int w, int h, Colour back)
{
    if (!PictureFits(w, h)) return false;
    if (!Buffer.SetScaleSize(w, h)) return false;
    Buffer.SetBackColor(back);
    // Undo before any press exchanges the image with a blank white one.
    Undo.Blank(w, h, 0xFFFFFF, &Buffer);
    return true;
}

bool Document::ExchangeUndo()
{
    if (HasSelection()) {
        Undo.Exchange(BufferSelected);
        return false;
    }
    const QSize before(Buffer.ScaleWidth(), Buffer.ScaleHeight());
    Undo.ExchangeWhole(Buffer);
    return QSize(Buffer.ScaleWidth(), Buffer.ScaleHeight()) != before;
}

bool Document::SetPicture(QImage picture)
{
    if (picture.isNull() || !PictureFits(picture.width(), picture.height())) return false;
    if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
    // A picture shared with its giver is copied now rather than at the
    // first stroke.
    picture.detach();
    if (picture.isNull()) return false;
    const int w = picture.width(), h = picture.height();
    Buffer.Adopt(std::move(picture), 0xFFFFFF);
    Undo.Blank(w, h, 0xFFFFFF, &Buffer);
    return true;
}

}  // namespace vopa
