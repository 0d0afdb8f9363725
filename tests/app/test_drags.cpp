// A drag on a document's view, from the left press to its release, in the
// main window: Esc cancels it back to the press, and nothing else runs
// meanwhile (tool letters, menu shortcuts and letters, tool buttons).
#include "app/MainFixture.h"
#include "support/Reference.h"

#include <QMenuBar>

using namespace vopa;
using vopa::test::MainTest;

namespace {

class DragTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        d = OpenDocument(90, 70);
        test::Pattern(d->Buffer());
        d->Buffer().TakeDirty();
        d->PaintArea->update();
    }
    // The mouse as the window system sends it, so the view keeps the mouse
    // from its press to its release wherever the pointer goes; p is in inner
    // view pixels (or in w's pixels).
    QPoint InWindow(QPoint p, QWidget* w = nullptr) const
    {
        return w ? w->mapTo(main.get(), p) : d->PaintArea->mapTo(main.get(), p + QPoint(1, 1));
    }
    void Press(QPoint p) { QTest::mousePress(main->windowHandle(), Qt::LeftButton, {}, InWindow(p)); }
    void Move(QPoint p, QWidget* w = nullptr) { QTest::mouseMove(main->windowHandle(), InWindow(p, w)); }
    void Release(QPoint p, QWidget* w = nullptr)
    {
        QTest::mouseRelease(main->windowHandle(), Qt::LeftButton, {}, InWindow(p, w));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
        QTest::keyClick(target, key, mods);
    }
    QImage Image() const { return d->Buffer().Image().copy(); }
    bool AnyOverlay() const
    {
        const Document& c = d->Doc();
        return c.CropArea.Visible || c.DrawBox.Visible || c.DrawCircle.Visible || c.FollowLine.Visible;
    }

    frmPaint* d = nullptr;
};

}  // namespace

TEST_F(DragTest, EscDuringAnyDragGoesBackToThePress)
{
    const int tools[] = {ToolSelection, ToolPointer, ToolCrop,    ToolGradient, ToolRectangle, ToolCircle,
                         ToolBrush,     ToolSprayer, ToolSharpen, ToolBlur,     ToolBucket};
    for (const bool floating : {false, true}) {
        if (floating) {
            main->SelectTool(ToolSelection);
            Press({10, 10});
            Move({40, 30});
            Release({40, 30});
            ASSERT_TRUE(d->Doc().HasSelection());
        }
        for (const int tool : tools) {
            for (const int brushType : {0, 1}) {
                if (brushType == 1 && tool != ToolBrush) continue;
                SCOPED_TRACE(testing::Message() << "tool " << tool << (floating ? " with a selection" : ""));
                main->SelectTool(tool);
                App().tools.BrushType = std::int16_t(brushType);
                const QImage before = Image();
                const OverlayRect band = d->Doc().SelectArea;
                d->SetDirtyFalse();
                dialogs.messages.clear();
                Press({20, 15});
                Move({50, 40});
                Move({60, 45});
                Key(Qt::Key_Escape);
                EXPECT_FALSE(d->Dragging());
                EXPECT_EQ(Image(), before);
                EXPECT_EQ(d->Doc().SelectArea, band);
                EXPECT_FALSE(AnyOverlay());
                Release({60, 45});
                EXPECT_EQ(Image(), before);
                EXPECT_EQ(d->Doc().SelectArea, band);
                EXPECT_FALSE(AnyOverlay());
                EXPECT_EQ(d->Doc().Dirty, 0);
                EXPECT_TRUE(dialogs.messages.empty());  // the crop asked nothing
                EXPECT_EQ(App().tools.CurrentTool, tool);
            }
        }
        App().tools.BrushType = 0;
    }
}

TEST_F(DragTest, EscDuringARectangleDragLeavesTheUndoCopy)
{
    main->SelectTool(ToolBrush);
    const QImage blank = Image();
    Press({10, 60});
    Move({80, 60});
    Release({80, 60});
    const QImage stroked = Image();
    ASSERT_NE(stroked, blank);
    main->SelectTool(ToolRectangle);
    Press({10, 10});
    Move({40, 30});
    EXPECT_TRUE(d->Doc().DrawBox.Visible);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(d->Doc().DrawBox.Visible);
    Release({40, 30});
    EXPECT_EQ(Image(), stroked);
    // What the view shows: no band left on it.
    const QImage shown = d->PaintArea->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(1, 1, 90, 70);
    EXPECT_EQ(shown, stroked);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image(), blank);  // the stroke is undone
}

TEST_F(DragTest, NothingElseRunsDuringADrag)
{
    main->SelectTool(ToolRectangle);
    const QImage before = Image();
    App().colours.Set(1, 0x00FF00);
    Press({10, 10});
    Move({40, 30});
    // Undo, the clipboard and selection commands, an Image command, a tool
    // letter, a menu letter, the zoom tool's letter.
    for (const auto& [key, mods] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Z, Qt::ControlModifier},
             {Qt::Key_A, Qt::ControlModifier},
             {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_Delete, Qt::NoModifier},
             {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_I, Qt::ControlModifier},
             {Qt::Key_E, Qt::NoModifier},
             {Qt::Key_Z, Qt::NoModifier},
             {Qt::Key_F, Qt::AltModifier},
             {Qt::Key_E, Qt::AltModifier}}) {
        Key(key, mods);
        QApplication::processEvents();
        EXPECT_EQ(App().tools.CurrentTool, ToolRectangle) << key;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key;
        EXPECT_EQ(Image(), before) << key;
        EXPECT_FALSE(d->Doc().HasSelection()) << key;
        EXPECT_TRUE(d->Dragging()) << key;
    }
    // Over the tool buttons: the view keeps the mouse, the release there
    // ends the drag with the tool it started with.
    QWidget* circle = main->Cmd[ToolCircle];
    Move({5, 5}, circle);
    Release({5, 5}, circle);
    EXPECT_EQ(App().tools.CurrentTool, ToolRectangle);
    EXPECT_FALSE(d->Dragging());
    EXPECT_FALSE(AnyOverlay());
    EXPECT_NE(Image(), before);
    EXPECT_EQ(d->Buffer().Point(10, 10), 0x000000);  // the rectangle's corner
    // Afterwards the keys work again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image(), before);
    Key(Qt::Key_E);
    EXPECT_EQ(App().tools.CurrentTool, ToolCircle);
}

TEST_F(DragTest, ADragWhoseReleaseWentElsewhereEndsWhereTheViewLastSawIt)
{
    main->SelectTool(ToolRectangle);
    Press({10, 10});
    Move({40, 30});
    // Another window took the mouse: the release reaches something else.
    QTest::mouseRelease(main->LeftBar, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(d->Dragging());
    EXPECT_FALSE(AnyOverlay());
    EXPECT_EQ(d->Buffer().Point(40, 30), 0x000000);  // drawn to the last position seen
    EXPECT_EQ(App().tools.CurrentTool, ToolRectangle);
    EXPECT_EQ(d->Doc().Dirty, -1);
    Key(Qt::Key_E);
    EXPECT_EQ(App().tools.CurrentTool, ToolCircle);
}
