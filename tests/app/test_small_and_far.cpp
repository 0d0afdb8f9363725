// Document windows in the main window: a tiny picture still gets a usable
// window with its view centred, and the zoom keys reach the active document
// wherever the focus is in the main window.
#include "app/MainFixture.h"

#include <QMdiSubWindow>
#include <QTest>

using namespace vopa;
using vopa::test::MainTest;

namespace {

QMdiSubWindow* SubOf(frmPaint* d) { return qobject_cast<QMdiSubWindow*>(d->parentWidget()); }

TEST_F(MainTest, ATinyPictureGetsAViewportOfAtLeast240x120WithTheViewCentred)
{
    frmPaint* d = OpenDocument(5, 3);
    const QSize least = frmPaint::kMinViewport;
    EXPECT_GE(d->Back->width(), least.width());
    EXPECT_GE(d->Back->height(), least.height());
    // Made as small as the window allows: the viewport keeps its size.
    QMdiSubWindow* sub = SubOf(d);
    ASSERT_NE(sub, nullptr);
    sub->resize(20, 20);
    QCoreApplication::processEvents();
    EXPECT_GE(d->Back->width(), least.width());
    EXPECT_GE(d->Back->height(), least.height());
    EXPECT_EQ(d->PaintArea->size(), QSize(7, 5));
    EXPECT_EQ(d->PaintArea->x(), (d->Back->width() - 7) / 2);
    EXPECT_EQ(d->PaintArea->y(), (d->Back->height() - 5) / 2);
    EXPECT_EQ(d->HScroll->maximum(), 0);
    EXPECT_EQ(d->VScroll->maximum(), 0);
}

TEST_F(MainTest, TheZoomKeysReachTheActiveDocumentFromTheMainWindow)
{
    frmPaint* d = OpenDocument(400, 300);
    main->FocusLeftBar();  // the focus outside the document
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
    ASSERT_FALSE(d->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(d->Doc().Zoom, 50);
    EXPECT_EQ(C().lblZoom->text(), "50 %");
    QTest::keyClick(focus, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(d->Doc().Zoom, 100);
    EXPECT_EQ(d->Doc().Dirty, 0);
}

}  // namespace
