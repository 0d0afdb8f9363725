// Keys reach their menu items and the active document wherever the focus is
// in the main window, and document windows open and cascade in sight.
#include "app/MainFixture.h"
#include "commands/frmNew.h"
#include "platform/Dialogs.h"

#include <QMenuBar>
#include <QTemporaryDir>

using namespace vopa;
using vopa::test::MainTest;

namespace {

// Collects what Qt prints while it lives.
class QtMessages {
public:
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::Record); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& text) { Lines() << text; }
    QtMessageHandler previous_;
};

class KeysTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        before_ = &Dialogs();
        SetDialogs(&answers);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        SetDialogs(before_);
        MainTest::TearDown();
    }
    // A key as the user types it: to whatever has the focus.
    void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
        QTest::keyClick(target, key, mods);
    }
    ScriptedDialogs answers;
    DialogSeam* before_ = nullptr;
};

// The part of w inside its sub-window's frame area, in frame coordinates.
QRect InFrame(QWidget* w, QMdiArea* mdi) { return QRect(w->mapTo(mdi->viewport(), QPoint(0, 0)), w->size()); }

}  // namespace

TEST_F(KeysTest, CtrlWClosesTheOnlyDocumentWithoutAnAmbiguity)
{
    QtMessages messages;
    QtMessages::Lines().clear();
    frmPaint* d = OpenDocument();
    QPointer<frmPaint> alive(d);
    QTest::keyClick(d->PaintArea, Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(main->Documents().isEmpty());
    for (const QString& line : QtMessages::Lines()) EXPECT_FALSE(line.contains("Ambiguous")) << line.toStdString();
}

TEST_F(KeysTest, LettersWorkAfterACtrlShortcutWhoseReleaseWentToADialog)
{
    frmPaint* d = OpenDocument();
    QTest::keyPress(d->PaintArea, Qt::Key_Control);
    QTest::keyClick(d->PaintArea, Qt::Key_O, Qt::ControlModifier);  // the open dialog, cancelled
    EXPECT_EQ(answers.fileRequests.size(), 1u);
    // Ctrl was let go inside the dialog: the document never saw it.
    Type(Qt::Key_P);
    EXPECT_EQ(App().tools.CurrentTool, ToolBrush);
}

TEST_F(KeysTest, LettersReachTheDocumentWhereverTheFocusIsInTheWindow)
{
    QTemporaryDir dir;
    frmPaint* d = OpenDocument();
    // After Save As, the focus comes back somewhere in the window.
    answers.files = {dir.filePath("a.bmp")};
    main->Files->SaveAs->trigger();
    main->FocusLeftBar();
    Type(Qt::Key_P);
    EXPECT_EQ(App().tools.CurrentTool, ToolBrush);

    // A menu left with Esc leaves the keyboard with the menu bar.
    main->menuBar()->setFocus();
    main->menuBar()->setActiveAction(main->mnuFile->menuAction());
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    Type(Qt::Key_F);
    EXPECT_EQ(App().tools.CurrentTool, ToolBucket);
    EXPECT_FALSE(main->mnuFile->isVisible());

    // The sub-window's own frame (after a maximise by its button).
    auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    sub->showMaximized();
    sub->setFocus();
    Type(Qt::Key_E);
    EXPECT_EQ(App().tools.CurrentTool, ToolCircle);
    // Ctrl+letter is still no tool.
    Type(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(App().tools.CurrentTool, ToolCircle);
}

TEST_F(KeysTest, EachDocumentShowsTheCursorOfTheCurrentTool)
{
    frmPaint* a = OpenDocument();
    main->SelectTool(ToolBrush);
    main->SelectTool(ToolSelection);  // sets a's cursor
    frmPaint* b = OpenDocument();
    main->SelectTool(ToolBrush);  // sets b's cursor only
    // b's window aside, so that the pointer reaches a's view.
    b->parentWidget()->move(a->parentWidget()->geometry().bottomRight() + QPoint(10, 10));
    QTest::mouseMove(a->PaintArea, QPoint(10, 10));
    EXPECT_TRUE(a->PaintArea->cursor() == C().MyCursor[ToolBrush]);
    EXPECT_TRUE(b->PaintArea->cursor() == C().MyCursor[ToolBrush]);
}

TEST_F(MainTest, NewDocumentWindowsOpenWholeInsideTheFrame)
{
    const QRect frame = main->MDI->viewport()->rect();
    for (int k = 0; k < 6; ++k) {
        frmPaint* d = OpenDocument(120, 90);
        auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget());
        EXPECT_TRUE(frame.contains(sub->geometry())) << k;
        // The whole image shows: the view lies inside its viewport.
        EXPECT_TRUE(QRect(QPoint(0, 0), d->Back->size()).contains(d->PaintArea->geometry())) << k;
        EXPECT_TRUE(frame.contains(InFrame(d->Back, main->MDI))) << k;
    }
    // A large image gets as much of the frame as there is from its place.
    frmPaint* big = OpenDocument(3000, 2000);
    auto* sub = qobject_cast<QMdiSubWindow*>(big->parentWidget());
    EXPECT_TRUE(frame.contains(sub->geometry()));
    EXPECT_EQ(sub->geometry().right(), frame.right());
    EXPECT_EQ(sub->geometry().bottom(), frame.bottom());
}

TEST_F(MainTest, CascadeLeavesEveryWindowShowingItsImage)
{
    for (int k = 0; k < 5; ++k) OpenDocument(640, 480);
    main->Cascade->trigger();
    const QRect frame = main->MDI->viewport()->rect();
    QList<QMdiSubWindow*> subs = main->MDI->subWindowList();
    ASSERT_EQ(subs.size(), 5);
    for (QMdiSubWindow* s : subs) {
        auto* d = qobject_cast<frmPaint*>(s->widget());
        EXPECT_TRUE(frame.contains(s->geometry()));
        EXPECT_GE(d->Back->width(), frame.width() / 2);
        EXPECT_GE(d->Back->height(), frame.height() / 3);
    }
    for (int k = 1; k < 5; ++k) EXPECT_GT(subs[k]->geometry().top(), subs[k - 1]->geometry().top());
}

TEST_F(KeysTest, DialogsAndTheSliderLeaveTheActiveDocumentActive)
{
    frmPaint* first = OpenDocument();
    frmPaint* second = OpenDocument();
    ASSERT_EQ(main->ActiveDocument(), second);
    // A dialog disables the main window; Esc closes it.
    main->Files->NewImage->trigger();
    frmNew* dialog = main->Files->NewDialog();
    QTest::keyClick(dialog, Qt::Key_Escape);
    main->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(main->ActiveDocument(), second);
    // The slider pop-up takes the keyboard and gives it back.
    main->SelectTool(ToolBrush);
    for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(C().CmdDropDown[BrushSize], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(main->ActiveDocument(), second) << k;
    }
    EXPECT_FALSE(first->PaintArea->hasFocus());
}
