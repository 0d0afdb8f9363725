// Where the main window's dialogs open: centred on the screen, the custom
// effect dialog on the main window, at every opening alike.
#include "app/MainFixture.h"

#include "colours/frmNewSwatch.h"
#include "commands/frmNew.h"
#include "commands/frmSize.h"
#include "pluginhost/frmCustomFilter.h"

#include <QScreen>

using namespace vopa;
using vopa::test::MainTest;

TEST_F(MainTest, DialogsOpenAtTheirPlaceEveryTime)
{
    OpenDocument();
    main->move(40, 30);  // off the screen's centre, so the two places differ
    QCoreApplication::processEvents();
    struct Dialog {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> dialog;
        bool onMain;
    };
    const Dialog dialogs[] = {
        {"colour", [&] { QTest::mouseClick(main->Colours->SelColor[0], Qt::LeftButton, {}, QPoint(5, 5)); },
         [&] { return main->ColorForm.get(); }, false},
        {"swatch", [&] { QTest::mouseClick(main->Swatches->SwatchScroll, Qt::LeftButton, {}, QPoint(100, 30)); },
         [&] { return main->Swatches->NewSwatchDialog(); }, false},
        {"new", [&] { main->Files->NewImage->trigger(); }, [&] { return main->Files->NewDialog(); }, false},
        {"size", [&] { main->Images->ImageSize->trigger(); }, [&] { return main->Images->SizeDialog(); }, false},
        {"effect", [&] { main->Plugins->CustomMakeEffect->trigger(); },
         [&] { return main->Plugins->CustomFilterDialog(); }, true},
    };
    const QRect screen = main->screen()->availableGeometry();
    for (const Dialog& d : dialogs) {
        QRect first;
        for (int opening = 0; opening < 3; ++opening) {
            d.open();
            QWidget* w = d.dialog();
            ASSERT_NE(w, nullptr) << d.name;
            ASSERT_TRUE(w->isVisible()) << d.name;
            EXPECT_FALSE(main->isEnabled()) << d.name;
            const QRect frame = w->frameGeometry();
            const QPoint centre = d.onMain ? main->frameGeometry().center() : screen.center();
            EXPECT_LE((frame.center() - centre).manhattanLength(), 2) << d.name << " opening " << opening;
            if (opening == 0) first = frame;
            EXPECT_EQ(frame, first) << d.name << " opening " << opening;
            // Moved away by the user: the next opening places it again.
            w->move(w->pos() + QPoint(25, 20));
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible()) << d.name;
            EXPECT_TRUE(main->isEnabled()) << d.name;
        }
    }
}

TEST_F(MainTest, AfterADialogTheImageCommandsActOnTheActiveDocument)
{
    // A dialog disables the main window while it is open. After it is left
    // with Esc, every Image command still works on the active document and
    // leaves the others alone.
    frmPaint* first = OpenDocument(40, 30);
    frmPaint* second = OpenDocument(40, 30);
    for (frmPaint* d : {first, second}) d->Buffer().BoxFilled(0, 0, 39, 9, RGB(0, 0, 255));
    const QImage blank = first->Buffer().Image().copy();
    const struct {
        const char* name;
        QAction* item;
    } table[] = {{"two-tone", main->Images->Greyscale[2]},
                 {"negative", main->Images->InvertImage},
                 {"mirror", main->Images->FlipVertical}};
    for (const auto& row : table) {
        ASSERT_EQ(main->ActiveDocument(), second) << row.name;
        main->Images->ImageSize->trigger();
        QWidget* dialog = main->Images->SizeDialog();
        ASSERT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_TRUE(main->isEnabled());
        const QImage before = second->Buffer().Image().copy();
        row.item->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(first->Buffer().Image(), blank) << row.name << ": another document changed";
        EXPECT_NE(second->Buffer().Image(), before) << row.name << ": the active document did not change";
        EXPECT_EQ(main->ActiveDocument(), second) << row.name;
    }
    // The size dialog itself, opened again after that, resizes the active
    // document too.
    main->Images->ImageSize->trigger();
    frmSize* size = main->Images->SizeDialog();
    ASSERT_EQ(size->txtWidth->text(), "40");
    size->Check1->setChecked(false);
    size->txtWidth->clear();
    QTest::keyClicks(size->txtWidth, "21");
    QTest::mouseClick(size->Command1[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->Buffer().Image(), blank);
    EXPECT_EQ(second->Buffer().ScaleWidth(), 21);
    EXPECT_EQ(main->ActiveDocument(), second);
}
