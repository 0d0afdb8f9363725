// Tool switching through the tool buttons and the letter keys, the option
// groups, and the start state of the options strips.
#include "app/MainFixture.h"

#include <QMenuBar>
#include <QSignalSpy>

using namespace vopa;
using vopa::test::MainTest;

TEST_F(MainTest, StartUpLeavesPointerToolAndDefaultOptions)
{
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(main->MDI->subWindowList().isEmpty());
    EXPECT_EQ(App().tools.CurrentTool, 0);
    EXPECT_EQ(ShownStrips(), std::vector<int>{0});
    EXPECT_EQ(PressedToolButtons(), std::vector<int>{0});
    EXPECT_EQ(C().Cmd[0]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd2[0]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd3[0]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd4[0]->CurrentLook(), Look::Pressed);
    // Sprayer: size and intensity; brush: size.
    EXPECT_EQ(C().lblSelector[SpraySize]->text(), "10 pixel ");
    EXPECT_EQ(C().lblSelector[SprayIntensity]->text(), "50 % ");
    EXPECT_EQ(C().lblSelector[BrushSize]->text(), "1 pixel ");
    EXPECT_EQ(C().lblSelector[SpraySize]->parentWidget(), C().DrawToolbar[ToolSprayer]);
    // Every strip sits in the top bar at 5, 3 with its width.
    const int widths[14] = {329, 249, 121, 329, 141, 329, 257, 329, 225, 297, 297, 361, 545, 329};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(C().DrawToolbar[i]->parentWidget(), main->TopBar);
        EXPECT_EQ(C().DrawToolbar[i]->geometry(), QRect(5, 3, widths[i], 29)) << "strip " << i;
        // The strip's controls fit inside it.
        for (QWidget* w : C().DrawToolbar[i]->findChildren<QWidget*>())
            EXPECT_LE(w->geometry().right(), widths[i] - 1) << "strip " << i;
    }
}

TEST_F(MainTest, ClickingAToolButtonMakesExactlyThatToolCurrent)
{
    for (int i : {5, 1, 12, 12, 8, 0, 13, 3}) {
        QTest::mouseClick(main->Cmd[i], Qt::LeftButton);
        EXPECT_EQ(App().tools.CurrentTool, i);
        EXPECT_EQ(ShownStrips(), std::vector<int>{i});
        EXPECT_EQ(PressedToolButtons(), std::vector<int>{i});
    }
    // Hovering never changes the pressed button; the others go flat.
    main->CmdTimer->HoverButtons();
    EXPECT_EQ(PressedToolButtons(), std::vector<int>{3});
    EXPECT_EQ(main->Cmd[5]->CurrentLook(), Look::Flat);
}

TEST_F(MainTest, LetterKeysOnADocumentSelectTools)
{
    frmPaint* d = OpenDocument();
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_P, 1}, {Qt::Key_Z, 2}, {Qt::Key_F, 3}, {Qt::Key_G, 4}, {Qt::Key_S, 5}, {Qt::Key_A, 6},
        {Qt::Key_R, 7}, {Qt::Key_Y, 8}, {Qt::Key_B, 9}, {Qt::Key_E, 10}, {Qt::Key_L, 11}, {Qt::Key_W, 13},
        {Qt::Key_C, 0}, {Qt::Key_T, 12}};
    for (auto [key, tool] : keys) {
        QTest::keyClick(d->PaintArea, key);
        EXPECT_EQ(App().tools.CurrentTool, tool) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(ShownStrips(), std::vector<int>{tool});
        EXPECT_EQ(PressedToolButtons(), std::vector<int>{tool});
    }
    // The text tool is current: B is typing, not a tool.
    QTest::keyClick(d->PaintArea, Qt::Key_B);
    EXPECT_EQ(App().tools.CurrentTool, ToolText);
}

TEST_F(MainTest, CtrlLettersAndMenuMnemonicsDoNotSelectTools)
{
    frmPaint* d = OpenDocument();
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    d->PaintArea->setFocus();
    QTest::keyClick(d->PaintArea, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(App().tools.CurrentTool, ToolBrush);
    QTest::keyRelease(d->PaintArea, Qt::Key_Control);

    // Alt+F opens the File menu; it does not select the bucket.
    QSignalSpy fileOpened(main->mnuFile, &QMenu::aboutToShow);
    QTest::keyClick(d->PaintArea, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(fileOpened.count(), 1);
    EXPECT_EQ(App().tools.CurrentTool, ToolBrush);
    main->mnuFile->hide();
    main->menuBar()->setActiveAction(nullptr);
    QCoreApplication::processEvents();

    // Other Alt combinations select their tools.
    d->PaintArea->setFocus();
    QTest::keyClick(d->PaintArea, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(App().tools.CurrentTool, ToolPicker);
}

TEST_F(MainTest, SwitchingAwayFromTheTextToolDiscardsTheTypedText)
{
    frmPaint* d = OpenDocument();
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    d->TextInput->setPlainText(QStringLiteral("안녕"));
    d->TextInput->show();
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);  // the text tool again keeps it
    EXPECT_EQ(d->TextInput->toPlainText(), QStringLiteral("안녕"));
    EXPECT_TRUE(d->TextInput->isVisible());
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    EXPECT_TRUE(d->TextInput->toPlainText().isEmpty());
    EXPECT_FALSE(d->TextInput->isVisible());
    EXPECT_EQ(d->lblTextSize->text(), "M");
}

TEST_F(MainTest, ToolCursorsFollowTheCurrentTool)
{
    frmPaint* d = OpenDocument();
    QTest::mouseClick(main->Cmd[ToolCrop], Qt::LeftButton);
    EXPECT_EQ(d->PaintArea->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(d->PaintArea->cursor().pixmap().cacheKey(), C().MyCursor[ToolCrop].pixmap().cacheKey());
    EXPECT_FALSE(C().MyCursor[ToolCrop].pixmap().isNull());
    QTest::mouseClick(main->Cmd[ToolPointer], Qt::LeftButton);
    EXPECT_EQ(d->PaintArea->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainTest, FilledCircleStylePressesBothShapeRows)
{
    QTest::mouseClick(main->Cmd[ToolCircle], Qt::LeftButton);
    QTest::mouseClick(C().Cmd2[2], Qt::LeftButton);
    EXPECT_EQ(App().tools.ShapeType, 2);
    EXPECT_EQ(C().Cmd2[2]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd[2]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd[0]->CurrentLook(), Look::Flat);
    // The circle row's old button goes flat on its next hover tick.
    C().CircleTimer->HoverButtons();
    EXPECT_NE(C().Cmd2[0]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().Cmd2[2]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(C().ShapePressed[2], -1);
    EXPECT_EQ(C().ShapePressed[0], 0);

    // The brush and lighten/darken rows choose their own groups.
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    QTest::mouseClick(C().Cmd3[1], Qt::LeftButton);
    EXPECT_EQ(App().tools.BrushType, 1);
    QTest::mouseClick(main->Cmd[ToolSharpen], Qt::LeftButton);
    QTest::mouseClick(C().Cmd4[1], Qt::LeftButton);
    EXPECT_EQ(App().tools.SharpenType, 1);
    EXPECT_EQ(C().Cmd4[0]->CurrentLook(), Look::Flat);
    EXPECT_EQ(C().Cmd4[1]->CurrentLook(), Look::Pressed);
}

TEST_F(MainTest, HoverRaisesOnlyNonSelectedButtonsUnderThePointer)
{
    HoverRow& row = *main->CmdTimer;
    auto pointAt = [](QWidget* w, QPoint p) { QCursor::setPos(w->mapToGlobal(p)); };
    pointAt(main->Cmd[ToolSelection], {5, 5});
    row.HoverButtons();
    EXPECT_EQ(main->Cmd[ToolSelection]->CurrentLook(), Look::Raised);
    EXPECT_EQ(main->Cmd[ToolCrop]->CurrentLook(), Look::Flat);
    EXPECT_EQ(main->Cmd[ToolPointer]->CurrentLook(), Look::Pressed);
    pointAt(main->Cmd[ToolCrop], {28, 28});  // the right and bottom edges count as inside
    row.HoverButtons();
    EXPECT_EQ(main->Cmd[ToolCrop]->CurrentLook(), Look::Raised);
    EXPECT_EQ(main->Cmd[ToolSelection]->CurrentLook(), Look::Flat);
    pointAt(main->Cmd[ToolPointer], {5, 5});  // the selected button keeps its look
    row.HoverButtons();
    EXPECT_EQ(main->Cmd[ToolPointer]->CurrentLook(), Look::Pressed);
    EXPECT_EQ(main->Cmd[ToolCrop]->CurrentLook(), Look::Flat);
    // Away from the row the timer rests until the pointer comes back.
    EXPECT_FALSE(row.Timer()->isActive());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(main->Cmd[ToolBrush], &enter);
    EXPECT_TRUE(row.Timer()->isActive());

    // A circle-row button pressed while its strip was hidden goes flat once
    // the strip shows, even with the pointer elsewhere.
    QCursor::setPos(main->mapToGlobal(QPoint(400, 400)));
    QTest::mouseClick(main->Cmd[ToolRectangle], Qt::LeftButton);
    C().CircleTimer->HoverButtons();
    QTest::mouseClick(C().Cmd[1], Qt::LeftButton);
    EXPECT_EQ(C().Cmd2[0]->CurrentLook(), Look::Pressed);
    QTest::mouseClick(main->Cmd[ToolCircle], Qt::LeftButton);
    EXPECT_TRUE(C().CircleTimer->Timer()->isActive());
    C().CircleTimer->HoverButtons();
    EXPECT_EQ(C().Cmd2[0]->CurrentLook(), Look::Flat);
    EXPECT_EQ(C().Cmd2[1]->CurrentLook(), Look::Pressed);
}
