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

bool Document::SetPicture(const QImage& picture)
{
    if (picture.isNull() || !NewImage(picture.width(), picture.height(), 0xFFFFFF)) return false;
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    QRect area = src.rect();
    QImage& img = Buffer.BeginWrite(area);
    for (int y = 0; y < src.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(src.constScanLine(y)), src.width(), reinterpret_cast<QRgb*>(img.scanLine(y)));
    return true;
}

}  // namespace vopa
