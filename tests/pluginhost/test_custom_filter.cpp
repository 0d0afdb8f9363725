// The custom effect dialog: read-only kernel grid, only Cancel works.
#include "PluginHostFixture.h"
#include "pluginhost/frmCustomFilter.h"
#include "support/TwirlReference.h"

#include <QApplication>
#include <QTest>

using namespace vopa;
using vopa::test::PluginHostTest;

TEST_F(PluginHostTest, CustomEffectDialogShowsTheNeutralKernelReadOnly)
{
    frmPaint* d = Open(vopa::test::DistinctPicture(20, 20));
    const QImage before = d->Buffer().Image().copy();
    // Showing the dialog disables the host window until the dialog is hidden.
    api->CustomMakeEffect->trigger();
    frmCustomFilter* f = api->CustomFilterDialog();
    ASSERT_TRUE(f->isVisible());
    EXPECT_FALSE(host->isEnabled());
    EXPECT_EQ(f->windowTitle(), "사용자 정의 효과");

    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // Shades are told apart by these two colours, so the checks mean nothing if they are equal.
    ASSERT_NE(window, face);
    // The second round checks the same dialog after it was hidden and shown again; Escape hides it
    // in round 0 and close() in round 1.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 49; ++i) {
            QLineEdit* cell = f->txtValue[i];
            // In the 7 by 7 grid, index 24 is row 3, column 3, the centre, holding 1 while every
            // other cell holds 0: the neutral kernel.
            EXPECT_EQ(cell->text(), i == 24 ? "1" : "0") << i;
            // Nonzero cells show the window colour even while disabled.
            EXPECT_EQ(cell->palette().color(QPalette::Disabled, QPalette::Base), i == 24 ? window : face) << i;
            EXPECT_FALSE(cell->isEnabled());
            EXPECT_EQ(cell->maxLength(), 3);
            // Cells sit 32 apart across and 24 down from (4,32), so cell 24 is at (100,104).
            EXPECT_EQ(cell->pos(), QPoint(4 + 32 * (i % 7), 32 + 24 * (i / 7))) << i;
        }
        EXPECT_EQ(f->txtWeight->text(), "1");
        EXPECT_EQ(f->cboName->currentText(), "새로운 효과");
        EXPECT_EQ(f->cboBaseOn->currentText(), "<none>");
        EXPECT_FALSE(f->chkAuto->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{f->cboName, f->txtWeight, f->chkAuto, f->cboBaseOn, f->cmdOK})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(f->cmdCancel->isEnabled());
        // The example list with the numbers behind its entries.
        QStringList entries;
        QList<int> data;
        for (int i = 0; i < f->cboBaseOn->count(); ++i) {
            entries << f->cboBaseOn->itemText(i);
            data << f->cboBaseOn->itemData(i).toInt();
        }
        EXPECT_EQ(entries, (QStringList{"<none>", "<reset>", "Blur", "Blur More", "Soften", "Soften More", "Sharpen",
                                        "Sharpen More"}));
        EXPECT_EQ(data, (QList<int>{-1, -2, 1, 2, 3, 4, 5, 6}));

        // OK is disabled: clicking it does nothing. Cancel, Esc, and the
        // title-bar close all hide the dialog and give the window back.
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        if (round == 0)
            QTest::keyClick(f, Qt::Key_Escape);
        else
            f->close();
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(host->isEnabled());
        api->CustomMakeEffect->trigger();
        // Triggering again shows the same dialog object, not a new one.
        EXPECT_EQ(api->CustomFilterDialog(), f);  // loaded once
    }
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(host->isEnabled());
    // Cancel leaves the picture untouched and the document not dirty.
    EXPECT_EQ(d->Buffer().Image(), before);
    EXPECT_EQ(d->Doc().Dirty, 0);
}

TEST_F(PluginHostTest, CustomEffectCellsShadeByTheirNumber)
{
    // The dialog is checked here without being shown.
    frmCustomFilter* f = api->CustomFilterDialog();
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // "00" shades like "0", so the shade follows the number's value, not its text.
    const struct { const char* text; bool standsOut; } cases[] = {{"5", true}, {"-1", true}, {"0", false}, {"00", false}};
    for (const auto& c : cases) {
        f->txtValue[3]->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(f->txtValue[3]->palette().color(QPalette::Disabled, QPalette::Base), c.standsOut ? window : face)
            << c.text;
    }
    // Text that is no number keeps the last shade.
    f->txtValue[3]->setText("7");
    f->txtValue[3]->setText("x");
    // "x" is no number, so cell 3 keeps the window shade from "7".
    EXPECT_EQ(f->txtValue[3]->palette().color(QPalette::Disabled, QPalette::Base), window);
    // "<reset>" brings the neutral kernel back; "<none>" changes nothing.
    f->txtWeight->setText("9");
    f->cboBaseOn->setCurrentIndex(0);
    EXPECT_EQ(f->txtValue[3]->text(), "x");
    // Index 1 is <reset>: it rewrites the cells and the weight and shades cell 3 back to face.
    f->cboBaseOn->setCurrentIndex(1);
    EXPECT_EQ(f->txtValue[3]->text(), "0");
    EXPECT_EQ(f->txtWeight->text(), "1");
    EXPECT_EQ(f->txtValue[3]->palette().color(QPalette::Disabled, QPalette::Base), face);
}
