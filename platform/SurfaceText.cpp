// Text in the surface's font.
#include "platform/Surface.h"

#include "platform/SurfaceRows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace vopa {

namespace {
// Builds the drawing font from the surface's settings. A size of zero or less becomes 1 point.
// Antialiasing is off, so a glyph pixel is either the pen colour or left as it was.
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
    // Fonts are measured against a 1x1 image set to the surface resolution, not the screen's, so
    // point sizes turn into the same pixels that Print draws. The height is rounded up.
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
    // The width is the text's advance rounded up, so glyph overhang is not included.
    return QRect(0, 0, int(std::ceil(fm.horizontalAdvance(text))), int(std::ceil(fm.height())));
}

QRect Surface::Print(const QString& text)
{
    const int x = CLng(CurrentX), y = CLng(CurrentY);
    QRect ext = TextExtent(text);
    const int lineH = ext.height();
    // Italic glyphs may overhang their advance: the text is drawn into a copy
    // of a generous box around it, and the runs of pixels it changed there
    // are written as spans.
    const QRect area = QRect(x - lineH, y, ext.width() + 2 * lineH, lineH) & img_.rect();
    SpanWriter out(*this);
    if (!area.isEmpty() && !text.isEmpty()) {
        QImage part = img_.copy(area);
        part.setDotsPerMeterX(kDotsPerMeter);
        part.setDotsPerMeterY(kDotsPerMeter);
        {
            QPainter p(&part);
            p.translate(-area.x(), -area.y());
            p.setFont(MakeFont(*this));
            p.setPen(QColor::fromRgb(ToQRgb(ForeColor)));
            QFontMetricsF fm(p.font(), &part);
            // The baseline sits at y plus the ascent, so CurrentY is the top of the line.
            p.drawText(QPointF(x, y + fm.ascent()), text);
        }
        for (int py = 0; py < part.height(); ++py) {
            const QRgb* drawn = reinterpret_cast<const QRgb*>(part.constScanLine(py));
            const QRgb* was = reinterpret_cast<const QRgb*>(img_.constScanLine(area.y() + py)) + area.x();
            for (int i = 0; i < part.width();) {
                // Pixels the text left at their old colour are skipped, so each span covers only a
                // run of changed pixels.
                if (drawn[i] == was[i]) {
                    ++i;
                    continue;
                }
                int e = i + 1;
                while (e < part.width() && drawn[e] != was[e]) ++e;
                int x0 = area.x() + i, x1 = area.x() + e;
                if (QRgb* row = out.Span(area.y() + py, x0, x1)) std::copy(drawn + i, drawn + e, row + x0);
                // The original row is looked up again after Span returns, so later comparisons
                // read img_ as it is now.
                was = reinterpret_cast<const QRgb*>(img_.constScanLine(area.y() + py)) + area.x();
                i = e;
            }
        }
    }
    // Moves to the start of the next line, one line height down, even when nothing was drawn.
    CurrentX = 0;
    CurrentY = CSng(double(CurrentY) + lineH);
    return out.Changed();
}

}  // namespace vopa
