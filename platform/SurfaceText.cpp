// Text in the surface's font.
#include "platform/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace vopa {

namespace {
QFont MakeFont(const Surface& s)
{
    QFont f(s.FontName);
    f.setPointSizeF(s.FontSize > 0 ? s.FontSize : 1);
    f.setBold(s.FontBold);
    f.setItalic(s.FontItalic);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}
// Surfaces are 96 dots per inch, so a point is 4/3 pixel.
constexpr int kDotsPerMeter = 3780;
}  // namespace

int Surface::TextLineHeight() const
{
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMeter);
    probe.setDotsPerMeterY(kDotsPerMeter);
    QFontMetricsF fm(MakeFont(*this), &probe);
    return int(std::ceil(fm.height()));
}

QRect Surface::TextExtent(const QString& text) const
{
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMeter);
    probe.setDotsPerMeterY(kDotsPerMeter);
    QFontMetricsF fm(MakeFont(*this), &probe);
    return QRect(0, 0, int(std::ceil(fm.horizontalAdvance(text))), int(std::ceil(fm.height())));
}

QRect Surface::Print(const QString& text)
{
    const int x = CLng(CurrentX), y = CLng(CurrentY);
    QRect ext = TextExtent(text);
    const int lineH = ext.height();
    // Italic glyphs may overhang their advance; declare a generous box.
    QRect area = Touch(QRect(x - lineH, y, ext.width() + 2 * lineH, lineH));
    if (!area.isEmpty() && !text.isEmpty()) {
        img_.setDotsPerMeterX(kDotsPerMeter);
        img_.setDotsPerMeterY(kDotsPerMeter);
        QPainter p(&img_);
        p.setClipRect(area);
        p.setFont(MakeFont(*this));
        p.setPen(QColor::fromRgb(ToQRgb(ForeColor)));
        QFontMetricsF fm(p.font(), &img_);
        p.drawText(QPointF(x, y + fm.ascent()), text);
    }
    CurrentX = 0;
    CurrentY = CSng(double(CurrentY) + lineH);
    return area;
}

}  // namespace vopa
