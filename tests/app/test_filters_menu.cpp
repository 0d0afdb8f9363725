// The Filters menu of the main window: its place among the menus, the
// plug-ins found at start-up, a plug-in run through the menu, and the
// custom effect dialog's shortcut.
#include "app/MainFixture.h"

#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "pluginhost/frmCustomFilter.h"
#include "support/TwirlReference.h"

#include <QMenuBar>
#include <QTimer>

using namespace vopa;
using vopa::test::DistinctPicture;
using vopa::test::MainTest;

namespace {

// Gathers the caption of each action in api.Filter, in menu order. When no plug-in was found, the
// list holds the single placeholder caption that the start-up test expects.
QStringList Captions(const GuiApi& api)
{
    QStringList out;
    for (QAction* a : api.Filter) out << a->text();
    return out;
}

// Answers the boxes of this process and of a twirlfx it starts.
class Boxes {
public:
    // Saves the dialog seam that is current now, so the destructor can put it back. It then routes
    // every box to the scripted answers. VOPA_DIALOG_LOG is set in the environment, which a
    // started plug-in process inherits, so the boxes of that process are logged into this object's
    // temporary folder.
    Boxes() : before_(Dialogs())
    {
        SetDialogs(&answers);
        qputenv("VOPA_DIALOG_LOG", log_.filePath(QStringLiteral("boxes.log")).toLocal8Bit());
    }
    // Puts the saved seam back and clears both variables. TWIRLFX_PRESS is cleared here too,
    // although the tests set it after construction, so no later test starts a plug-in with a
    // leftover press. The destructor body runs before log_ is destroyed, so the variable is gone
    // before its folder is removed.
    ~Boxes()
    {
        SetDialogs(&before_);
        qunsetenv("VOPA_DIALOG_LOG");
        qunsetenv("TWIRLFX_PRESS");
    }
    // Public so that a test can read answers.messages afterwards. An empty list means this process
    // showed no box.
    ScriptedDialogs answers;

private:
    // A reference to the seam that Dialogs() returned at construction. It is declared before log_,
    // so it is bound before the constructor body runs.
    DialogSeam& before_;
    // Owns the folder that holds boxes.log. The folder is deleted together with the Boxes object.
    QTemporaryDir log_;
};

}  // namespace

TEST_F(MainTest, FiltersMenuHoldsItsDisabledEffectSubmenus)
{
    // The window's Filters menu and the plug-in host's menu must be one and the same object.
    EXPECT_EQ(main->mnuFilters, main->Plugins->Filters);
    // The effect submenus stay disabled through start-up's disabling and
    // enabling of the window.
    const QList<QAction*> items = main->mnuFilters->actions();
    // Asserted rather than expected, so that the indexing below cannot go out of range.
    ASSERT_GE(items.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(items[i]->isEnabled()) << i;
}

TEST_F(MainTest, StartUpListsThePluginsBesideTheProgram)
{
    // The fixture's program folder has no filters/ yet.
    EXPECT_EQ(Captions(*main->Plugins), QStringList{"존재하지 않습니다."});
    // main's list was built before these installs. A fresh window has to go through StartUp to see
    // the new plug-ins.
    ASSERT_TRUE(folder.InstallTwirlfx());
    ASSERT_TRUE(folder.InstallScript("nothing", "sharpen.exe"));
    frmMain second;
    second.FadeDelayMs = 0;
    StartUp(second);
    // The script sharpen.exe is listed as "Sharpen", capitalised and without its extension. It
    // also comes before "Twirlfx", in sorted order.
    EXPECT_EQ(Captions(*second.Plugins), (QStringList{"Sharpen", "Twirlfx"}));
    second.close();
}

TEST_F(MainTest, FiltersMenuRunsAPluginOnTheActiveDocument)
{
    Boxes boxes;
    ASSERT_TRUE(folder.InstallTwirlfx());
    // Reads the plug-in folder again, so the twirlfx just installed becomes Filter[0] without a
    // restart.
    main->Plugins->LoadPlugins();
    frmPaint* d = OpenDocument(40, 30);
    const QImage picture = DistinctPicture(40, 30);
    ASSERT_TRUE(d->InitPicture(picture));
    // The 40 is the same amount that ReferenceTwirl gets below, so the plug-in's answer and the
    // reference must agree.
    qputenv("TWIRLFX_PRESS", "ok:40");
    // The items are enabled when the menu is about to show. The next assert depends on this emit
    // having run first.
    emit main->mnuFilters->aboutToShow();
    ASSERT_TRUE(main->Plugins->Filter[0]->isEnabled());
    main->Plugins->Filter[0]->trigger();
    // Equality with the reference proves the picture went out to the plug-in and the result came
    // back into the buffer.
    EXPECT_EQ(d->Buffer().Image(), vopa::test::ReferenceTwirl(picture, 40));
    // -1 marks the document as changed. The closing test shows that Dirty = -1 makes closing ask
    // about saving.
    EXPECT_EQ(d->Doc().Dirty, -1);
    EXPECT_TRUE(main->isEnabled());
    // The exchange folder Temp stays, but the picture file filter.bmp must be removed once the run
    // is over.
    EXPECT_TRUE(QFileInfo(folder.File("Temp")).isDir());
    EXPECT_FALSE(QFile::exists(folder.File("Temp/filter.bmp")));
    EXPECT_TRUE(boxes.answers.messages.empty());
}

TEST_F(MainTest, WhileAPluginRunsTheMainWindowTakesNoKeysAndItsCloseAsksToStopIt)
{
    Boxes boxes;  // the question gets its default answer, No
    ASSERT_TRUE(folder.InstallScript("sleeps"));
    main->Plugins->LoadPlugins();
    frmPaint* d = OpenDocument(20, 20);
    const int tool = App().tools.CurrentTool;
    // Keeps the plug-in running for half a second, long enough for the 100 ms timer below to fire
    // during the run.
    qputenv("VOPA_TEST_SLEEP", "0.5");
    bool closeTried = false, stayed = false;
    int toolMeanwhile = -1;
    // trigger() below does not return until the plug-in ends, and the expectations after it need
    // the flags this lambda sets. So the lambda runs during the run. It records whether the window
    // was disabled, presses Z, and tries to close the window.
    QTimer::singleShot(100, main.get(), [&] {
        closeTried = main->Plugins->Running() && !main->isEnabled();
        QTest::keyClick(main.get(), Qt::Key_Z);  // the zoom tool's letter
        toolMeanwhile = App().tools.CurrentTool;
        main->close();
        stayed = main->isVisible();
    });
    emit main->mnuFilters->aboutToShow();
    main->Plugins->Filter[0]->trigger();
    // Cleared at once so that no later script sleeps.
    qunsetenv("VOPA_TEST_SLEEP");
    EXPECT_TRUE(closeTried);
    EXPECT_EQ(toolMeanwhile, tool);
    EXPECT_TRUE(stayed);
    // Exactly one box, the stop question. Its default answer No is why the close attempt left the
    // window open.
    ASSERT_EQ(boxes.answers.messages.size(), 1u);
    EXPECT_EQ(boxes.answers.messages[0].text, "플러그인 실행을 중지하시겠습니까?");
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->Documents(), QList<frmPaint*>{d});
    // Afterwards the letters work again.
    QTest::keyClick(d->PaintArea, Qt::Key_Z);
    // Tool 2 is the one that Z selects, as the toolbar test's table shows.
    EXPECT_EQ(App().tools.CurrentTool, 2);
}

TEST_F(MainTest, WindowItemWithoutFilterExeOnlyArrangesTheWindows)
{
    Boxes boxes;
    frmPaint* d = OpenDocument(20, 20);
    // copy() takes a snapshot that does not share data with the buffer, so a later change to the
    // buffer cannot alter `before`.
    const QImage before = d->Buffer().Image().copy();
    // Cascade also asks for a plug-in named filter.exe (see
    // WindowMenuArrangesAndListsTheDocuments). None is installed here, so it must only arrange the
    // windows, create no Temp folder and show no box.
    main->Cascade->trigger();
    EXPECT_EQ(d->Buffer().Image(), before);
    EXPECT_FALSE(QFile::exists(folder.File("Temp")));
    EXPECT_TRUE(boxes.answers.messages.empty());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MainTest, ShiftF2OpensTheCustomEffectDialog)
{
    frmPaint* d = OpenDocument();
    // The shortcut is sent to the paint area, not to the main window. The dialog it opens keeps
    // the main window disabled until Cancel is pressed.
    QTest::keyClick(d->PaintArea, Qt::Key_F2, Qt::ShiftModifier);
    frmCustomFilter* f = main->Plugins->CustomFilterDialog();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(main->isEnabled());
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(main->isEnabled());
}
