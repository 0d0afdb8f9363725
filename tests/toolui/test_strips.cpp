// The options strips' value labels show their widest values whole.
#include "toolui/frmControls.h"

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace vopa;

namespace {

// The text fits the label's inside (its border, padding and indent taken
// off; a framed label with the default indent would lose half an 'x').
void ExpectFits(QLabel* l, const QString& text)
{
    l->ensurePolished();
    l->setText(text);
    const int room = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(text), room)
        << text.toStdString() << " in " << l->width() << " px (" << l->font().family().toStdString() << ")";
    // And as drawn: no ink touches the border or the pixel inside it.
    const QImage shot = l->grab().toImage();
    if (!l->styleSheet().contains("border")) return;
    for (int y = 1; y < shot.height() - 1; ++y)
        for (int x : {1, 2, shot.width() - 3, shot.width() - 2})
            if (qGray(shot.pixel(x, y)) < 128)
                ADD_FAILURE() << text.toStdString() << ": ink at the edge, x " << x << " y " << y;
}

}  // namespace

TEST(OptionStrips, EveryValueLabelShowsItsWidestValueWhole)
{
    frmControls c(nullptr);
    for (int slot = 0; slot < 9; ++slot) {
        TagLabel* l = c.lblSelector[slot];
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->height(), 17);
        EXPECT_EQ(l->width(), slot <= 1 ? 41 : 53) << slot;
        ExpectFits(l, SelectorCaption(100, l->Tag));
        ExpectFits(l, SelectorCaption(0, l->Tag));
    }
    ExpectFits(c.lblZoom, QStringLiteral("1000 %"));
    ExpectFits(c.lblAngle, QStringLiteral("359 도"));
    ExpectFits(c.lblAngle, QStringLiteral("없음"));
    for (QLabel* l : {c.lblRed, c.lblGreen, c.lblBlue}) ExpectFits(l, QStringLiteral("255"));
}
