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
