// The options strips' value labels show their widest values whole.
#include "toolui/frmControls.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace vopa;

namespace {

// The text fits the label's inside (its border and padding taken off).
void ExpectFits(QLabel* l, const QString& text)
{
    l->ensurePolished();
    l->setText(text);
    const int room = l->contentsRect().width() - 2 * l->margin();
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(text), room)
        << text.toStdString() << " in " << l->width() << " px (" << l->font().family().toStdString() << ")";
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
