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

int Document::LevelAt(double zoom)
{
    int k = 0;
    while (k < ReducedViews::kLevels && zoom * (1 << k) < 100) ++k;
    return k;
}

QSize Document::ViewSizeAt(double zoom) const
{
    const int w = Buffer.ScaleWidth(), h = Buffer.ScaleHeight();
    if (const int k = LevelAt(zoom)) return QSize((w + (1 << k) - 1) >> k, (h + (1 << k) - 1) >> k);
    const int z = std::max(1, CLng(zoom / 100));
    return QSize(w * z, h * z);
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
    ForgetUndo();  // a new image has nothing to undo
    if (!Buffer.SetScaleSize(w, h)) return false;
    Buffer.SetBackColor(back);
    return true;
}

// ---------------------------------------------------------------- undo

void Document::Copy::Clear()
{
    image.Clear();
    selection.Clear();
    beneath.Clear();
    valid = false;
}

Document::Floating Document::TakeFloating() const
{
    return {SelectArea,         SelectOrigin.x,   SelectOrigin.y,   BufferSelected.Left, BufferSelected.Top,
            SelectedBack.Left,  SelectedBack.Top, Stamped,          Zoom};
}

bool Document::FloatingChanged(const Floating& a) const
{
    if (a.band.Visible != SelectArea.Visible) return true;
    // Without a selection the band is only a rubber band; with one, what
    // counts is the pixel it stands on (its size lives with its pixels).
    if (!a.band.Visible) return false;
    return CLng(a.selLeft) != CLng(BufferSelected.Left) || CLng(a.selTop) != CLng(BufferSelected.Top) ||
           CLng(a.backLeft) != CLng(SelectedBack.Left) || CLng(a.backTop) != CLng(SelectedBack.Top);
}

bool Document::Exchange(Copy& c)
{
    const QSize before(Buffer.ScaleWidth(), Buffer.ScaleHeight());
    c.image.Exchange(Buffer);
    c.selection.Exchange(BufferSelected);
    c.beneath.Exchange(SelectedBack);
    const Floating now = TakeFloating();
    const Floating& f = c.floating;
    SelectArea = f.band;
    SelectOrigin = {f.originX, f.originY};
    BufferSelected.Left = f.selLeft;
    BufferSelected.Top = f.selTop;
    SelectedBack.Left = f.backLeft;
    SelectedBack.Top = f.backTop;
    Stamped = f.stamped;
    if (f.zoom != Zoom && SelectArea.Visible) {
        // Zoomed since: the band at today's zoom, as the view places it.
        PlaceOverImage(SelectArea, QRectF(BufferSelected.Left, BufferSelected.Top, BufferSelected.ScaleWidth(),
                                          BufferSelected.ScaleHeight()));
        SelectOrigin = {CLng(SelectArea.Left), CLng(SelectArea.Top)};
    }
    c.floating = now;
    // Each state holds its selection stamped into its image already.
    Buffer.TakeWritten();
    BufferSelected.TakeWritten();
    return QSize(Buffer.ScaleWidth(), Buffer.ScaleHeight()) != before;
}

void Document::BeginChange()
{
    if (changeDepth_++ > 0) return;
    Copy& c = copies_[1 - undo_];
    c.image.Snapshot(Buffer);
    c.selection.Snapshot(BufferSelected);
    c.beneath.Snapshot(SelectedBack);
    c.floating = TakeFloating();
    c.valid = true;
}

bool Document::EndChange()
{
    if (changeDepth_ == 0 || --changeDepth_ > 0) return false;
    Copy& c = copies_[1 - undo_];
    const bool changed =
        c.image.Written() || c.selection.Written() || c.beneath.Written() || FloatingChanged(c.floating);
    if (changed) {
        copies_[undo_].Clear();
        undo_ = 1 - undo_;
        return true;
    }
    DropPending();
    return false;
}

void Document::DropPending()
{
    // Nothing was written since the undo copy stopped listening: it still
    // holds the state before the last change, and listens again.
    copies_[1 - undo_].Clear();
    Copy& u = copies_[undo_];
    for (UndoStore* s : {&u.image, &u.selection, &u.beneath}) s->Resume();
}

void Document::CancelChange()
{
    if (changeDepth_ == 0) return;
    changeDepth_ = 0;
    Exchange(copies_[1 - undo_]);
    DropPending();
}

bool Document::ExchangeUndo()
{
    if (Changing() || !CanUndo()) return false;
    return Exchange(copies_[undo_]);
}

void Document::ForgetUndo()
{
    copies_[0].Clear();
    copies_[1].Clear();
    changeDepth_ = 0;
}

const UndoStore& Document::UndoOf(const Surface& s) const
{
    const Copy& u = copies_[undo_];
    if (&s == &BufferSelected) return u.selection;
    if (&s == &SelectedBack) return u.beneath;
    return u.image;
}

bool Document::SetPicture(QImage picture)
{
    if (picture.isNull() || !PictureFits(picture.width(), picture.height())) return false;
    if (picture.format() != QImage::Format_RGB32) picture = picture.convertToFormat(QImage::Format_RGB32);
    // A picture shared with its giver is copied now rather than at the
    // first stroke.
    picture.detach();
    if (picture.isNull()) return false;
    ForgetUndo();  // an opened picture has nothing to undo
    Buffer.Adopt(std::move(picture), 0xFFFFFF);
    return true;
}

}  // namespace vopa
