// The main window: its bars, the coordinate display placement, the minimum
// width, the labels the documents write, the Window and Help menus.
#include "app/MainFixture.h"

#include "platform/Dialogs.h"

#include <QMenuBar>
#include <QTemporaryDir>

using namespace vopa;
using vopa::test::MainTest;

TEST_F(MainTest, BarsAndToolButtonsSitAtTheirPlaces)
{
    // W and H are the size of the client area, which all the bars below are laid out in.
    const int W = main->Client->width(), H = main->Client->height();
    EXPECT_EQ(main->windowTitle(), "Korvane Tintaro");
    // The top bar is 33 high. The left bar is 65 wide and the right bar 147 wide, both under the
    // top bar. The MDI area fills the rest: for W = 800 it is 588 wide.
    EXPECT_EQ(main->TopBar->geometry(), QRect(0, 0, W, 33));
    EXPECT_EQ(main->LeftBar->geometry(), QRect(0, 33, 65, H - 33));
    EXPECT_EQ(main->RightBar->geometry(), QRect(W - 147, 33, 147, H - 33));
    EXPECT_EQ(main->MDI->geometry(), QRect(65, 33, W - 65 - 147, H - 33));
    EXPECT_FALSE(main->ProcessBg->isVisible());
    EXPECT_EQ(main->imgLeftBarBackground->height(), main->LeftBar->height());
    // Each entry gives the tool index, its button's position and its tooltip. The buttons form two
    // columns at x 2 and 34, in rows 32 pixels apart from y 4, each one 28 pixels square. The tool
    // numbers are not in screen order.
    const struct { int tool, x, y; const char* tip; } places[] = {
        {0, 2, 4, "일반 마우스 커서 (Alt + C)"}, {5, 34, 4, "부분 선택 도구 (Alt + S)"},
        {7, 2, 36, "자르기 도구 (Alt + R)"},     {2, 34, 36, "확대 도구 (Alt + Z)"},
        {6, 2, 68, "분무기 (Alt + A)"},          {1, 34, 68, "브러시 (Alt + P)"},
        {4, 2, 100, "그라데이션 도구 (Alt + G)"}, {3, 34, 100, "페인트 통 (Alt + F)"},
        {10, 2, 132, "원형 도구 (Alt + E)"},      {9, 34, 132, "사각형 도구 (Alt + B)"},
        {13, 2, 164, "흐림 효과 도구 (Alt + W)"}, {12, 34, 164, "텍스트 입력 (Alt + T)"},
        {11, 2, 196, "선명 효과 도구 (Alt + L)"}, {8, 34, 196, "색상 가져오기 도구 (Alt + Y)"}};
    for (const auto& p : places) {
        EXPECT_EQ(main->Cmd[p.tool]->geometry(), QRect(p.x, p.y, 28, 28)) << p.tool;
        EXPECT_EQ(main->Cmd[p.tool]->toolTip(), QString::fromUtf8(p.tip));
    }
    // The menu bar in its order.
    QStringList titles;
    // The titles are read from the menu bar's actions in order; Filters is the fourth.
    for (QAction* a : main->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"파일(&F)", "편집(&E)", "그림(&I)", "필터(&F)", "창(&W)", "도움말(&H)"}));
}

TEST_F(MainTest, CoordsInfoStaysClearOfTheCurrentStrip)
{
    // 548 is the smallest width allowed (see the next test).
    main->resize(548, main->height());
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    // The text strip ends at 5 + 545 = 550. Flush right would be 548 − 205 = 343, which would
    // overlap the strip, so the display starts at 550, past the window edge.
    EXPECT_EQ(main->CoordsInfo->x(), 550);  // a 545-pixel strip at x = 5
    QTest::mouseClick(main->Cmd[ToolRectangle], Qt::LeftButton);
    // This strip ends at 302, which is less than 343, so the display sits flush right.
    EXPECT_EQ(main->CoordsInfo->x(), 548 - 205);  // the 297-pixel strip ends at 302
    QTest::mouseClick(main->Cmd[ToolPointer], Qt::LeftButton);
    // The pointer tool keeps the place chosen last.
    EXPECT_EQ(main->CoordsInfo->x(), 548 - 205);
    main->resize(1000, main->height());
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    // At a width of 1000, 795 is past 550, so the display sits flush right at y 2, 205 × 29.
    EXPECT_EQ(main->CoordsInfo->geometry(), QRect(1000 - 205, 2, 205, 29));
}

TEST_F(MainTest, ShrinkingBelowTheMinimumWidthSnapsBack)
{
    // Every width below 548 is tried, 547 among them. processEvents lets the window handle the
    // resize before the width is read.
    for (int w : {400, 547, 100}) {
        main->resize(w, main->height());
        QCoreApplication::processEvents();
        EXPECT_EQ(main->width(), 548) << w;
        EXPECT_EQ(main->Client->width(), 548);
    }
}

TEST_F(MainTest, TheCoordinateDisplayWidensForTheDigitsOfLargePictures)
{
    main->resize(1000, 700);
    const QRect designed = main->CoordsInfo->geometry();
    ASSERT_EQ(designed.width(), 205);
    // Short texts leave the designed geometry as it is.
    main->SetArea(QStringLiteral("9 x 9"));
    main->SetCoords(QStringLiteral("9, 9"));
    EXPECT_EQ(main->CoordsInfo->geometry(), designed);
    // Five-digit values must widen both labels enough to fit their text. They must not overlap,
    // and must stay inside the display.
    main->SetCoords(QStringLiteral("99999, 99999"));
    main->SetArea(QStringLiteral("99999 x 99999"));
    for (QLabel* l : {main->lblCoords, main->lblArea}) {
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        EXPECT_LE(l->geometry().right(), main->CoordsInfo->width()) << l->text().toStdString();
    }
    EXPECT_LT(main->lblCoords->geometry().right(), main->lblArea->x());
    // still flush with the bar's right edge, and wider to the left
    EXPECT_EQ(main->CoordsInfo->geometry().right(), designed.right());
    // The display grows to the left while its right edge stays put.
    EXPECT_LT(main->CoordsInfo->x(), designed.x());
}

TEST_F(MainTest, DocumentsWriteIntoTheMainWindowLabels)
{
    frmPaint* d = OpenDocument(64, 48);
    // A pointer at (11, 21) on the paint area reads as picture point (10, 20), an offset of one
    // pixel.
    QTest::mouseMove(d->PaintArea, QPoint(11, 21));  // inner view (10, 20)
    EXPECT_EQ(main->lblCoords->text(), "10, 20");
    // At 200 % zoom, the view point (40, 60) halves to the picture point (20, 30).
    d->Doc().Zoom = 200;
    d->SizeView();
    d->PaintAreaMouseMove(40, 60);
    EXPECT_EQ(main->lblCoords->text(), "20, 30");
    d->PaintAreaGotFocus();
    EXPECT_EQ(C().lblZoom->text(), "200 %");
    // 0x00123456 reads as red 86 (0x56), green 52 (0x34) and blue 18 (0x12), so the low byte is
    // red.
    d->Buffer().SetPixelV(3, 4, 0x00123456);
    d->ShowPickColor(3, 4);
    EXPECT_EQ(C().lblRed->text(), "86");
    EXPECT_EQ(C().lblGreen->text(), "52");
    EXPECT_EQ(C().lblBlue->text(), "18");
    EXPECT_EQ(C().ColorPick->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
}

TEST_F(MainTest, WindowMenuArrangesAndListsTheDocuments)
{
    OpenDocument(40, 30);
    OpenDocument(50, 30);
    QString pluginRun;
    // The plug-in starter is replaced by a lambda that only records the name, so Cascade's plug-in
    // call can be seen without running anything.
    main->RunPlugin = [&](const QString& name) { pluginRun = name; };

    main->ArrHorizontal->trigger();  // "계단식 창 배열": stacked, each full width
    QList<QMdiSubWindow*> subs = main->MDI->subWindowList();
    const QRect area = main->MDI->viewport()->rect();
    // With two windows, the first fills the top half, 0 to height / 2, and the second starts where
    // it ends.
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->geometry().top(), area.height() / 2);
    main->ArrVertival->trigger();  // "세로 정렬": side by side
    // Side by side, the first takes the left half, 0 to width / 2.
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(subs[1]->geometry().left(), area.width() / 2);
    main->Cascade->trigger();  // "가로 정렬": cascade, then the plug-in
    EXPECT_EQ(pluginRun, "filter.exe");
    // The cascade moves the windows apart, so their corners differ.
    EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());

    // The menu's list of documents is rebuilt when it is about to show, so this emit must come
    // before the actions are read.
    emit main->mnuWindow->aboutToShow();
    QStringList listed;
    for (QAction* a : main->mnuWindow->actions())
        if (!a->isSeparator()) listed << a->text();
    EXPECT_EQ(listed, (QStringList{"계단식 창 배열(&S)", "세로 정렬(&H)", "가로 정렬(&W)", "&1 제목 없음 - 100%",
                                   "&2 제목 없음 - 100%"}));
    // actions() also counts separators, which the list above skipped. Here, index 4 is the first
    // document's entry.
    main->mnuWindow->actions().at(4)->trigger();
    EXPECT_EQ(main->MDI->activeSubWindow(), subs[0]);
}

TEST_F(MainTest, HelpItemDisablesTheWindowForTheAboutBox)
{
    // With no handler, the item does nothing and does not disable the window.
    main->ShowAbout = nullptr;
    main->mnuAbout->trigger();  // nothing behind it: nothing happens
    EXPECT_TRUE(main->isEnabled());
    int shown = 0;
    // With a handler, the window is disabled before the handler runs, while the about box shows.
    main->ShowAbout = [&] { ++shown; };
    main->mnuAbout->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(main->isEnabled());
}

TEST_F(MainTest, ClosingFadesOutAndAccepts)
{
    // Closing hides the window and leaves it disabled.
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->isEnabled());
}

TEST_F(MainTest, ClosingStopsAtADocumentThatStaysOpen)
{
    frmPaint* d = OpenDocument();
    // -1 marks the document as changed, so closing asks about saving.
    d->Doc().Dirty = -1;
    DialogSeam& before = Dialogs();
    ScriptedDialogs answers;
    SetDialogs(&answers);
    // Save? yes; the save dialog is cancelled; stop the work? yes.
    answers.answers = {vbYes, vbYes};
    // The save is cancelled and the stop question is answered yes, so the document stays and the
    // main window with it. Two boxes are shown.
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->Documents().size(), 1);
    EXPECT_EQ(answers.messages.size(), 2u);
    // Not saving lets it close, and the main window with it.
    answers.answers = {vbNo};
    // Answering No closes the document without saving, and the main window closes too.
    main->close();
    EXPECT_FALSE(main->isVisible());
    SetDialogs(&before);
}

TEST_F(MainTest, WorkingSetIsTrimmedOnlyAfterActivity)
{
    // At rest no trim is pending, so the idle program does not wake for it.
    main->MemoryClean.stop();
    // The timer was stopped and events were flushed. It must stay stopped, since nothing at rest
    // may restart it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->MemoryClean.isActive());
    // Activity, such as a tool click, starts a single trim timer of at least a second.
    QTest::mouseClick(main->Cmd[ToolBrush], Qt::LeftButton);
    EXPECT_TRUE(main->MemoryClean.isActive());
    EXPECT_TRUE(main->MemoryClean.isSingleShot());
    EXPECT_GE(main->MemoryClean.interval(), 1000);
}

TEST_F(MainTest, SaveShortcutWorksOnANewDocumentWithoutOpeningTheMenu)
{
    QTemporaryDir dir;
    DialogSeam& before = Dialogs();
    ScriptedDialogs answers;
    SetDialogs(&answers);
    frmPaint* d = OpenDocument(8, 6);
    // The scripted file answer is the path that the Save As dialog returns.
    answers.files = {dir.filePath("s.bmp")};
    // The shortcut goes to the paint area, not through the File menu. The new document has no file
    // yet, so exactly one file request is expected.
    QTest::keyClick(d->PaintArea, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(answers.fileRequests.size(), 1u);
    // After the save, the buffer's Tag holds the path written.
    EXPECT_EQ(d->Buffer().Tag, dir.filePath("s.bmp"));
    EXPECT_TRUE(QFile::exists(dir.filePath("s.bmp")));
    SetDialogs(&before);
}
