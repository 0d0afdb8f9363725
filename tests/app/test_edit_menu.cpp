// The Edit menu in the main window: its place in the menu bar, its
// shortcuts as real key events, and the typing box keeping the editing keys.
#include "app/MainFixture.h"
#include "support/Reference.h"

#include <QClipboard>
#include <QMenuBar>

using namespace vopa;
using vopa::test::MainTest;

namespace {

class EditMenuTest : public MainTest {
protected:
    frmPaint* OpenPattern(int w, int h)
    {
        frmPaint* d = OpenDocument(w, h);
        test::Pattern(d->Buffer());
        d->Buffer().TakeDirty();
        return d;
    }
    static QImage Image(frmPaint* d) { return d->Buffer().Image().copy(); }
};

}  // namespace

TEST_F(EditMenuTest, EditComesRightAfterFile)
{
    const QList<QAction*> menus = main->menuBar()->actions();
    ASSERT_GE(menus.size(), 4);
    EXPECT_EQ(menus[0]->text(), "파일(&F)");
    EXPECT_EQ(menus[1]->text(), "편집(&E)");
    EXPECT_EQ(menus[1], main->mnuEdit->menuAction());
    EXPECT_EQ(menus[menus.size() - 2]->text(), "창(&W)");
    EXPECT_EQ(menus.back()->text(), "도움말(&H)");
}

TEST_F(EditMenuTest, ShortcutsReachTheCommandsAsRealKeys)
{
    frmPaint* d = OpenPattern(60, 40);
    const QImage before = Image(d);
    App().colours.Set(1, 0x00FF00);
    QTest::keyClick(d->PaintArea, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(d->Doc().HasSelection());
    EXPECT_EQ(App().tools.CurrentTool, ToolPointer);  // no letter key went to the tools
    QTest::keyClick(d->PaintArea, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), before);
    QTest::keyClick(d->PaintArea, Qt::Key_Delete);
    EXPECT_FALSE(d->Doc().HasSelection());
    EXPECT_EQ(Image(d), test::Filled({60, 40}, 0x00FF00));
    QTest::keyClick(d->PaintArea, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image(d), before);
    // Ctrl+V then Ctrl+X: the pasted picture floats, then is cut away.
    QTest::keyClick(d->PaintArea, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(d->Doc().HasSelection());
    QTest::keyClick(d->PaintArea, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(d->Doc().HasSelection());
    // Ctrl+B: a new document from the clipboard.
    QTest::keyClick(d->PaintArea, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(main->Documents().size(), 2);
}

TEST_F(EditMenuTest, TheTypingBoxKeepsTheEditingKeys)
{
    frmPaint* d = OpenPattern(200, 100);
    const QImage before = Image(d);
    QGuiApplication::clipboard()->setImage(test::Filled({5, 5}, 0x0000FF));
    App().tools.CurrentTool = ToolText;
    d->TextInput->show();
    d->TextInput->setFocus();
    ASSERT_TRUE(d->TextInput->hasFocus());
    QTest::keyClicks(d->TextInput, "abc");
    QTest::keyClick(d->TextInput, Qt::Key_A, Qt::ControlModifier);  // selects the text
    QTest::keyClick(d->TextInput, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    QTest::keyClick(d->TextInput, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(d->TextInput->toPlainText(), "");
    QTest::keyClick(d->TextInput, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(d->TextInput, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->TextInput->toPlainText(), "abcabc");
    QTest::keyClick(d->TextInput, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d->TextInput->toPlainText(), "abc");
    QTest::keyClick(d->TextInput, Qt::Key_Home);
    QTest::keyClick(d->TextInput, Qt::Key_Delete);
    EXPECT_EQ(d->TextInput->toPlainText(), "bc");
    // The image, the selection and the undo copy saw none of it.
    EXPECT_FALSE(d->Doc().HasSelection());
    EXPECT_EQ(Image(d), before);
    EXPECT_EQ(main->Documents().size(), 1);
    // Back on the view the keys are the Edit menu's again.
    d->TextInput->hide();
    d->PaintArea->setFocus();
    QTest::keyClick(d->PaintArea, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(d->Doc().HasSelection());
}

TEST_F(EditMenuTest, AfterTheTypingBoxIsAppliedTheKeysAndTheWindowStayWithItsDocument)
{
    frmPaint* other = OpenPattern(120, 80);
    frmPaint* d = OpenPattern(200, 100);
    const QImage before = Image(d), otherBefore = Image(other);
    App().tools.CurrentTool = ToolText;
    QImage printed;
    for (const int button : {0, 1}) {  // 입력 마침, 입력 취소
        SCOPED_TRACE(button == 0 ? "applied" : "cancelled");
        QTest::mouseClick(d->PaintArea, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(d->TextInput->isVisible());
        ASSERT_TRUE(d->TextInput->hasFocus());
        QTest::keyClicks(d->TextInput, "Xyz");
        QTest::mouseClick(C().CmdButton[button], Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->TextInput->isVisible());
        EXPECT_EQ(main->ActiveDocument(), d);
        EXPECT_EQ(QApplication::focusWidget(), d->PaintArea);
        // Ctrl+Z where the keys now go is this document's Undo: it takes
        // the text away, and after the cancelled box brings it back.
        if (button == 0) {
            printed = Image(d);
            EXPECT_NE(printed, before);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Image(d), before);
        } else {
            EXPECT_EQ(Image(d), before);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Image(d), printed);
        }
        EXPECT_EQ(Image(other), otherBefore);
    }
}
