// The swatch grid and the custom colour dialog in the main window: loading at
// start-up, the colour boxes opening the dialog, its live pen on the active
// document, and the unload step.
#include "app/MainFixture.h"
#include "colours/frmNewSwatch.h"

using namespace vopa;
using vopa::test::MainTest;

namespace {

class NoSwatchFile : public MainTest {
protected:
    QByteArray SwatchFile() const override { return QByteArray(); }
};

}  // namespace

TEST_F(MainTest, StartUpLoadsTheSwatchFile)
{
    SwatchGrid& g = *main->Swatches;
    ASSERT_EQ(g.SwatchCount(), 2);
    EXPECT_EQ(g.Name(1), "White");
    EXPECT_EQ(g.Swatch[1]->BackColor(), 0xFFFFFF);
    EXPECT_EQ(g.Picture3->parentWidget(), main->RightBar);
    EXPECT_TRUE(g.Swatch[1]->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(NoSwatchFile, StartUpWithoutASwatchFileShowsOneMessageAndWritesTheDefault)
{
    SwatchGrid& g = *main->Swatches;
    ASSERT_EQ(g.SwatchCount(), 1);
    EXPECT_EQ(g.Name(0), "Black");
    EXPECT_EQ(g.Swatch[0]->BackColor(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "색상 견본 불러오기");
    QFile f(SwatchPath(QStringLiteral("default.swt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "0 Black\r\n");
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MainTest, ColourBoxOpensTheDialogWhosePickPaintsWithTheDocumentPen)
{
    frmPaint* d = OpenDocument();
    App().colours.Set(1, RGB(7, 8, 9));
    QTest::mouseClick(main->Colours->SelColor[1], Qt::LeftButton, {}, QPoint(20, 20));
    frmColor* c = main->ColorForm.get();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(c->ColorDialogTarget, 1);
    EXPECT_EQ(c->OldColor->BackColor(), RGB(7, 8, 9));

    // The pick goes to the document's pen at once, whichever colour is edited.
    QTest::mouseClick(c->ColorSel, Qt::LeftButton, {}, QPoint(254 + 2, 0 + 2));
    EXPECT_EQ(d->Buffer().ForeColor, RGB(255, 0, 0));
    d->TextInput->ensurePolished();
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Base), QColor(255, 255, 255));

    // Cancel leaves the boxes; the pen keeps the pick until the next colour action.
    QTest::mouseClick(c->Command1[0], Qt::LeftButton);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(App().colours.ToolColour(), 0);
    EXPECT_EQ(App().colours.BackgroundColour(), RGB(7, 8, 9));
    EXPECT_EQ(d->Buffer().ForeColor, RGB(255, 0, 0));

    // OK for the tool colour: the dialog is the same one, and the document
    // takes both colours.
    QTest::mouseClick(main->Colours->SelColor[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(main->ColorForm.get(), c);
    EXPECT_EQ(c->lblTitle->text(), "도구 색상 설정 :");
    QTest::mouseClick(c->Command1[1], Qt::LeftButton);
    EXPECT_EQ(App().colours.ToolColour(), RGB(255, 0, 0));
    d->TextInput->ensurePolished();
    EXPECT_EQ(d->TextInput->palette().color(QPalette::Base), QColor(7, 8, 9));
}

TEST_F(MainTest, UnloadStepUnloadsTheColourDialogs)
{
    main->OpenColorDialog(0);
    ASSERT_NE(main->ColorForm, nullptr);
    main->ColorForm->Command1Click(0);
    main->Swatches->SwatchScrollClick();
    frmNewSwatch* n = main->Swatches->NewSwatchDialog();
    ASSERT_NE(n, nullptr);
    n->ApplyNewSwatch(1);
    EXPECT_TRUE(main->isEnabled());
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->ColorForm, nullptr);
    EXPECT_EQ(main->Swatches->NewSwatchDialog(), nullptr);
}
