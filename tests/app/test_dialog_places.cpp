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
