#include "model/Document.h"

#include "platform/Picture.h"

#include <algorithm>

namespace vopa {

Document::Document()
{
    Buffer.Fill = FillStyle::Solid;
    BufferSelected.Fill = FillStyle::Solid;
}

int Document::ZoomFactor() const { return std::max(1, CLng(Zoom / 100)); }
int Document::ViewInnerWidth() const { return Buffer.ScaleWidth() * ZoomFactor(); }
int Document::ViewInnerHeight() const { return Buffer.ScaleHeight() * ZoomFactor(); }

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
        const double z = Zoom / 100;
        SelectArea.Left = CSng(BufferSelected.Left * z);
        SelectArea.Top = CSng(BufferSelected.Top * z);
        SelectArea.Width = CSng(BufferSelected.ScaleWidth() * z);
        SelectArea.Height = CSng(BufferSelected.ScaleHeight() * z);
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
