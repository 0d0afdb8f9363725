// The Edit menu: its items and enabled states, Undo, the
// clipboard commands and Select All, on documents in an MDI frame driven
// with the mouse on their views.
#include "commands/EditCommands.h"
#include "commands/FileCommands.h"
#include "commands/ImageCommands.h"
#include "commands/frmSize.h"
#include "commands/frmNew.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "support/MdiHost.h"
#include "support/Reference.h"
#include "tools/Engine.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vopa;
using vopa::test::Blit;
using vopa::test::Filled;

namespace {

// Drives the Edit menu through the same paths a user takes. Each test opens documents in a test
// MDI frame, selects or draws with simulated mouse drags on a document's view, and picks items
// with Choose, so the menu's aboutToShow handler computes enabled states before the action fires.
// SetUp builds the File and Edit menus on a fresh frame, installs scripted dialogs and empties the
// clipboard. TearDown clears every document's changed flag before it destroys the commands and the
// frame. Results are checked by comparing copied buffers, clipboard images, selection rectangles
// and the Dirty flag, which is 0 when unchanged and -1 once marked changed.
constexpr Colour kWhite = 0xFFFFFF, kGreen = 0x00FF00;

// Shared fixture. The menu pointers belong to the frame's menu bar, so they stay valid only until
// host is reset.
class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests set App() tools and colours directly, so each one starts from a reset App() state.
        ResetApp();
        SetDialogs(&dialogs);
        host = std::make_unique<test::MdiHost>();
        // The File menu is built too, because one test creates a new image through its dialog.
        file = host->menuBar()->addMenu(QStringLiteral("파일(&F)"));
        edit = host->menuBar()->addMenu(QStringLiteral("편집(&E)"));
        files = std::make_unique<FileCommands>(*host);
        files->BuildMenu(file);
        commands = std::make_unique<EditCommands>(*host);
        commands->BuildMenu(edit);
        host->show();
        // An empty clipboard keeps Paste disabled, as the first States check in the enabled-states
        // test expects.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // Documents are marked unchanged first, so destroying the frame raises no save prompt
        // through the dialogs. The commands are released before the frame they were built on, and
        // the scripted dialogs are removed only after the frame is gone.
        for (frmPaint* d : host->Documents()) d->SetDirtyFalse();
        commands.reset();
        files.reset();
        host.reset();
        SetDialogs(nullptr);
        // A budget of 0 gives the normal memory limit back; the memory-guard test relies on this.
        SetPictureMemoryBudgetForTesting(0);
        ResetApp();
    }
    // A document of w x h showing the test picture, active in the frame.
    frmPaint* OpenPattern(int w, int h)
    {
        // The document starts white and is then painted with the shared test pattern, so every
        // test compares against known pixels.
        auto* d = new frmPaint;
        EXPECT_TRUE(d->InitImage(w, h, kWhite));
        test::Pattern(d->Buffer());
        // Discards the changed region left by painting the pattern, so the pattern counts as the
        // starting image.
        d->Buffer().TakeDirty();
        d->Tag = QStringLiteral("제목 없음");
        d->UpdateCaption();
        host->ShowDocument(d);
        // Focus on the view lets the shortcuts and mouse events reach this document.
        d->PaintArea->setFocus();
        return d;
    }
    // As a user does: open the menu (its enabled states are computed then),
    // choose the item, and the menu closes.
    void Choose(QAction* item)
    {
        // Enabled states exist only while the menu is open. Choosing an item therefore needs the
        // open, then the trigger, then the close, as one sequence.
        emit edit->aboutToShow();
        item->trigger();
        emit edit->aboutToHide();
    }
    // Mouse on a document's view, inner view pixels.
    static QPoint W(QPoint p) { return p + QPoint(1, 1); }
    // Presses at the first point, moves through the rest and releases at the last. A one-point
    // path is a click at that spot.
    static void Drag(frmPaint* d, std::initializer_list<QPoint> path)
    {
        auto it = path.begin();
        QTest::mousePress(d->PaintArea, Qt::LeftButton, {}, W(*it));
        for (++it; it != path.end(); ++it) QTest::mouseMove(d->PaintArea, W(*it));
        QTest::mouseRelease(d->PaintArea, Qt::LeftButton, {}, W(*(path.end() - 1)));
    }
    // Sets the current tool directly, without any toolbar.
    static void Tool(int t) { App().tools.CurrentTool = std::int16_t(t); }
    // A deep copy, so later drawing does not change the snapshot.
    static QImage Image(frmPaint* d) { return d->Buffer().Image().copy(); }
    // The floating selection's position and its size in image pixels. At zoom 200 this stays the
    // picture's size while SelectArea doubles.
    static QRect SelectionRect(frmPaint* d)
    {
        const Surface& s = d->BufferSelected();
        return QRect(CLng(s.Left), CLng(s.Top), s.ScaleWidth(), s.ScaleHeight());
    }
    static void PutOnClipboard(const QImage& img) { QGuiApplication::clipboard()->setImage(img); }
    // A picture whose red and green rise by kx and ky a pixel.
    static QImage Ramp(int w, int h, int kx, int ky, int blue)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.setPixel(x, y, qRgb(x * kx, y * ky, blue));
        return picture;
    }
    static QImage ClipboardImage()
    {
        // Converting to RGB32 lets the clipboard image be compared with the RGB32 pictures the
        // tests make.
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    }
    // Snapshot of the seven enabled states while the menu is open, in the order listed in the
    // loop.
    std::vector<bool> States()
    {
        emit edit->aboutToShow();
        std::vector<bool> out;
        for (QAction* a : {commands->Undo, commands->Cut, commands->Copy, commands->Paste, commands->PasteSpecial,
                           commands->SelectAll, commands->ClearSelection})
            out.push_back(a->isEnabled());
        emit edit->aboutToHide();
        return out;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<test::MdiHost> host;
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<EditCommands> commands;
};

}  // namespace

TEST_F(EditCommandsTest, MenuHasItsSevenItemsWithShortcutsAndSeparators)
{
    const QList<QAction*> items = edit->actions();
    QStringList texts;
    for (QAction* a : items)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + QStringLiteral(" ") + a->shortcut().toString());
    EXPECT_EQ(texts, QStringList({"되돌리기(&R) Ctrl+Z", "-", "잘라내기(&C) Ctrl+X", "복사(&O) Ctrl+C", "붙이기(&P) Ctrl+V",
                                  "-", "겹쳐서 붙이기(&S) Ctrl+B", "-", "모두 선택(&A) Ctrl+A",
                                  "선택된 부분 삭제(&D) Del"}));
}

TEST_F(EditCommandsTest, EnabledStatesAreComputedWhenTheMenuOpens)
{
    // Order: Undo, Cut, Copy, Paste, PasteSpecial, SelectAll, ClearSelection.
    EXPECT_EQ(States(), std::vector<bool>({false, false, false, false, false, false, false}));
    frmPaint* d = OpenPattern(60, 40);
    // With a document open, Undo and Select All are enabled. Later tests show that Undo then
    // changes nothing on a fresh document.
    EXPECT_EQ(States(), std::vector<bool>({true, false, false, false, false, true, false}));
    PutOnClipboard(Filled({5, 5}, kGreen));
    EXPECT_EQ(States(), std::vector<bool>({true, false, false, true, true, true, false}));
    Tool(ToolSelection);
    // A selection enables Cut, Copy and Delete.
    Drag(d, {{5, 5}, {20, 20}});
    EXPECT_EQ(States(), std::vector<bool>({true, true, true, true, true, true, true}));
    // Text alone on the clipboard disables both paste items.
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));  // no picture
    emit edit->aboutToShow();
    EXPECT_FALSE(commands->Paste->isEnabled());
    EXPECT_FALSE(commands->PasteSpecial->isEnabled());
    // Closed, the menu leaves every item to its shortcut.
    emit edit->aboutToHide();
    EXPECT_TRUE(commands->Paste->isEnabled());
}

TEST_F(EditCommandsTest, CommandsCheckTheirConditionWhenAStaleMenuLetsThemRun)
{
    // The menu was opened while a selection existed. Triggering the actions directly afterwards,
    // as shortcuts do, must still check for a selection.
    frmPaint* d = OpenPattern(60, 40);
    Tool(ToolSelection);
    Drag(d, {{5, 5}, {20, 20}});
    emit edit->aboutToShow();  // Copy, Cut and Delete enabled
    emit edit->aboutToHide();
    Drag(d, {{30, 30}, {30, 30}});  // a click drops the selection
    ASSERT_FALSE(d->Doc().HasSelection());
    const QImage marker = Filled({3, 3}, 0x123456);
    PutOnClipboard(marker);
    const QImage before = Image(d);
    // Cleared, so any change made by the commands would show as Dirty -1.
    d->SetDirtyFalse();
    commands->Copy->trigger();  // as Ctrl+C would
    commands->Cut->trigger();
    commands->ClearSelection->trigger();
    EXPECT_EQ(ClipboardImage(), marker);
    EXPECT_EQ(Image(d), before);
    EXPECT_EQ(d->Doc().Dirty, 0);
    // Paste without a picture on the clipboard does nothing.
    QGuiApplication::clipboard()->clear();
    commands->Paste->trigger();
    commands->PasteSpecial->trigger();
    EXPECT_FALSE(d->Doc().HasSelection());
    EXPECT_EQ(host->Documents().size(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditCommandsTest, UndoTwiceRestoresTheStrokeAndMarksTheDocument)
{
    frmPaint* d = OpenPattern(120, 80);
    Tool(ToolBrush);
    App().tools.ToolOptions[BrushSize].Value = 5;
    // Two brush strokes of size 5 along the two diagonals, so each stroke leaves its own result to
    // compare.
    Drag(d, {{10, 10}, {100, 70}});
    const QImage first = Image(d);
    Drag(d, {{10, 70}, {100, 10}});
    const QImage second = Image(d);
    d->SetDirtyFalse();
    // Undo swaps with a single saved state. The first Undo gives the state after the first stroke;
    // the second brings the second stroke back.
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), first);
    EXPECT_EQ(d->Doc().Dirty, -1);
    // The view's rendered pixels, with the one-pixel border cut off, must match the buffer. This
    // proves the view was repainted after Undo.
    const QImage shown = d->PaintArea->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(1, 1, 120, 80);
    EXPECT_EQ(shown, first);
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), second);
}

TEST_F(EditCommandsTest, UndoWithASelectionSwapsOnlyTheSelectionsPixels)
{
    frmPaint* d = OpenPattern(120, 80);
    Tool(ToolSelection);
    // Drag from (20, 20) to (60, 50) lifts a 40 x 30 floating selection.
    Drag(d, {{20, 20}, {60, 50}});
    const QImage lifted = Image(d);
    Tool(ToolBrush);
    App().tools.ToolOptions[BrushSize].Value = 3;
    Drag(d, {{0, 30}, {119, 40}});  // cut off at the selection's edges
    const QImage painted = Image(d);
    ASSERT_NE(painted, lifted);
    // Columns 0 to 19 lie left of the selection and stay untouched, so the brush painted only
    // inside it.
    EXPECT_EQ(painted.copy(0, 0, 20, 80), lifted.copy(0, 0, 20, 80));
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), lifted);
    EXPECT_TRUE(d->Doc().HasSelection());
    // Undo keeps the selection alive and restores its own pixels, the 40 x 30 block taken at (20,
    // 20).
    EXPECT_EQ(d->BufferSelected().Image(), lifted.copy(20, 20, 40, 30));
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), painted);
}

TEST_F(EditCommandsTest, CutLeavesTheBackgroundColourAndEndsTheSelection)
{
    frmPaint* d = OpenPattern(80, 60);
    // Colour slot 1 is the background colour that Cut and Delete leave behind.
    App().colours.Set(1, kGreen);
    const QImage before = Image(d);
    Tool(ToolSelection);
    // Drag from (10, 10) to (30, 25) selects a 20 x 15 area.
    Drag(d, {{10, 10}, {30, 25}});
    d->SetDirtyFalse();
    Choose(commands->Cut);
    EXPECT_FALSE(d->Doc().HasSelection());
    EXPECT_EQ(ClipboardImage(), before.copy(10, 10, 20, 15));
    QImage expected = before;
    Blit(expected, {10, 10}, Filled({20, 15}, kGreen));
    EXPECT_EQ(Image(d), expected);
    EXPECT_EQ(d->Doc().Dirty, -1);
    // Undo brings back the floating selection as it was before the cut.
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), before);
    EXPECT_TRUE(d->Doc().HasSelection());
    EXPECT_EQ(d->BufferSelected().Image(), before.copy(10, 10, 20, 15));
}

TEST_F(EditCommandsTest, CopyPutsTheSelectionOnTheClipboardAndChangesNothing)
{
    frmPaint* d = OpenPattern(80, 60);
    const QImage before = Image(d);
    Tool(ToolSelection);
    Drag(d, {{10, 10}, {30, 25}});
    d->SetDirtyFalse();
    // Copy keeps the selection and leaves the image and Dirty at 0.
    Choose(commands->Copy);
    EXPECT_EQ(ClipboardImage(), before.copy(10, 10, 20, 15));
    EXPECT_TRUE(d->Doc().HasSelection());
    EXPECT_EQ(Image(d), before);
    EXPECT_EQ(d->Doc().Dirty, 0);
}

TEST_F(EditCommandsTest, DeleteSelectionThenUndoRestoresExactly)
{
    frmPaint* d = OpenPattern(80, 60);
    App().colours.Set(1, kGreen);
    Tool(ToolSelection);
    Drag(d, {{10, 10}, {30, 25}});
    Tool(ToolPointer);
    // The pointer drag moves the selection by (25, 20), from (10, 10) to (35, 30). The Delete
    // below therefore fills green at (35, 30).
    Drag(d, {{0, 0}, {25, 20}});  // moved: the image now differs from the start
    const QImage moved = Image(d);
    d->SetDirtyFalse();
    Choose(commands->ClearSelection);
    EXPECT_FALSE(d->Doc().HasSelection());
    QImage expected = moved;
    Blit(expected, {35, 30}, Filled({20, 15}, kGreen));
    EXPECT_EQ(Image(d), expected);
    EXPECT_EQ(d->Doc().Dirty, -1);
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), moved);
}

// Unscrolled, the visible corner is (0, 0), so the paste lands there at the picture's 30 x 20
// size.
TEST_F(EditCommandsTest, PasteLandsAtTheVisibleCornerOfTheView)
{
    const QImage picture = Ramp(30, 20, 8, 12, 200);
    PutOnClipboard(picture);
    frmPaint* d = OpenPattern(100, 80);
    const QImage before = Image(d);
    d->SetDirtyFalse();
    Choose(commands->Paste);
    ASSERT_TRUE(d->Doc().HasSelection());
    EXPECT_EQ(SelectionRect(d), QRect(0, 0, 30, 20));
    EXPECT_EQ(d->Doc().SelectArea, (OverlayRect{true, 0, 0, 30, 20}));
    EXPECT_EQ(Image(d).copy(0, 0, 30, 20), picture);
    EXPECT_EQ(d->Doc().Dirty, -1);
    // Moving it shows the image that lay beneath.
    Tool(ToolPointer);
    // Dragging by (10, 5) shows the original image restored underneath. A paste floats over the
    // image and does not overwrite it.
    Drag(d, {{50, 50}, {60, 55}});
    QImage expected = before;
    Blit(expected, {10, 5}, picture);
    EXPECT_EQ(Image(d), expected);

    // Scrolled: the visible corner.
    frmPaint* big = OpenPattern(2000, 1500);
    // Scrolled to 700 and 450 at zoom 100, the visible corner is image point (700, 450).
    big->HScroll->setValue(700);
    big->VScroll->setValue(450);
    Choose(commands->Paste);
    EXPECT_EQ(SelectionRect(big), QRect(700, 450, 30, 20));
    EXPECT_EQ(big->Doc().SelectOrigin.x, 700);
    EXPECT_EQ(big->Doc().SelectOrigin.y, 450);
    EXPECT_EQ(Image(big).copy(700, 450, 30, 20), picture);
}

TEST_F(EditCommandsTest, PasteAtZoom200GivesABandTwiceThePicturesSize)
{
    PutOnClipboard(Filled({30, 20}, kGreen));
    frmPaint* d = OpenPattern(100, 80);
    Tool(ToolZoom);
    // A single click with the zoom tool gives zoom 200.
    Drag(d, {{0, 0}, {0, 0}});
    ASSERT_EQ(d->GetZoomFactor(), 200);
    Choose(commands->Paste);
    // SelectArea is measured in view pixels, 60 x 40, while the floating surface keeps the
    // picture's 30 x 20.
    EXPECT_EQ(d->Doc().SelectArea.Width, 60);
    EXPECT_EQ(d->Doc().SelectArea.Height, 40);
    EXPECT_EQ(d->BufferSelected().ScaleWidth(), 30);
    EXPECT_EQ(d->BufferSelected().ScaleHeight(), 20);
}

TEST_F(EditCommandsTest, PasteDropsAFloatingSelectionFirst)
{
    frmPaint* d = OpenPattern(100, 80);
    Tool(ToolSelection);
    Drag(d, {{10, 10}, {40, 30}});
    Tool(ToolPointer);
    // Moves the floating selection by (40, 40). The paste must stamp it there before placing the
    // new picture at (0, 0).
    Drag(d, {{0, 0}, {40, 40}});
    const QImage dropped = Image(d);
    PutOnClipboard(Filled({5, 5}, kGreen));
    Choose(commands->Paste);
    QImage expected = dropped;
    Blit(expected, {0, 0}, Filled({5, 5}, kGreen));
    EXPECT_EQ(Image(d), expected);
    EXPECT_EQ(SelectionRect(d), QRect(0, 0, 5, 5));
}

TEST_F(EditCommandsTest, PicturesWithTransparencyArePutOnWhite)
{
    // Each pixel tests a different alpha against white: 0, 255 and 128.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));        // transparent
    picture.setPixel(1, 0, qRgba(0, 0, 255, 255));    // opaque blue
    picture.setPixel(2, 0, qRgba(255, 0, 0, 128));    // half red
    PutOnClipboard(picture);
    frmPaint* d = OpenPattern(20, 10);
    Choose(commands->Paste);
    EXPECT_EQ(d->Buffer().Point(0, 0), kWhite);
    // Colours are stored as 0x00BBGGRR, so opaque blue is 0xFF0000.
    EXPECT_EQ(d->Buffer().Point(1, 0), 0xFF0000);  // 0x00BBGGRR
    const Colour half = d->Buffer().Point(2, 0);
    // Half-opaque red over white keeps red at 255. Green and blue each become 255 - 128 = 127.
    EXPECT_EQ(half & 0xFF, 255u);
    EXPECT_EQ((half >> 8) & 0xFF, 127u);
    EXPECT_EQ((half >> 16) & 0xFF, 127u);
}

TEST_F(EditCommandsTest, PasteAsNewImageOpensAnUnchangedUntitledDocumentOfThePicturesSize)
{
    const QImage picture = Ramp(37, 23, 6, 9, 77);
    PutOnClipboard(picture);
    frmPaint* first = OpenPattern(60, 40);
    const QImage firstImage = Image(first);
    // Paste Special opens a second, untitled document; the first document is untouched.
    Choose(commands->PasteSpecial);
    ASSERT_EQ(host->Documents().size(), 2);
    frmPaint* d = host->ActiveDocument();
    ASSERT_NE(d, first);
    EXPECT_EQ(d->windowTitle(), "제목 없음 - 100%");
    EXPECT_EQ(d->Tag, "제목 없음");
    // An empty buffer Tag means the new document has no file behind it.
    EXPECT_TRUE(d->Buffer().Tag.isEmpty());
    EXPECT_EQ(Image(d), picture);
    // The view is the 37 x 23 picture plus the border on each side, giving 39 x 25.
    EXPECT_EQ(d->PaintArea->size(), QSize(39, 25));
    EXPECT_EQ(Image(first), firstImage);  // not combined with any image
    // Dirty 0 means the new document counts as unchanged, so closing it raises no prompt.
    EXPECT_EQ(d->Doc().Dirty, 0);
    // Closing it at once asks nothing.
    EXPECT_TRUE(host->CloseDocument(d));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EditCommandsTest, DrawingOnAPastedPictureLeavesTheClipboardAsItWas)
{
    // The pasted pixels share the clipboard's until they are written.
    const QImage picture = Ramp(37, 23, 6, 9, 77);
    PutOnClipboard(picture);
    frmPaint* first = OpenPattern(60, 40);
    Choose(commands->PasteSpecial);
    frmPaint* d = host->ActiveDocument();
    ASSERT_NE(d, first);
    // Writes to the new document's buffer, then later to the first document's floating selection.
    // Neither write may reach the clipboard's pixels.
    d->Buffer().BoxFilled(0, 0, 36, 22, RGB(1, 2, 3));
    EXPECT_EQ(ClipboardImage(), picture);
    // The document's parent widget is its MDI subwindow, so this makes the first document active
    // again.
    host->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    ASSERT_EQ(host->ActiveDocument(), first);
    Choose(commands->Paste);
    first->BufferSelected().BoxFilled(0, 0, 5, 5, RGB(4, 5, 6));
    EXPECT_EQ(ClipboardImage(), picture);
    Choose(commands->PasteSpecial);
    // A third paste still yields the untouched picture.
    EXPECT_EQ(Image(host->ActiveDocument()), picture);
    for (frmPaint* doc : host->Documents()) doc->SetDirtyFalse();
}

TEST_F(EditCommandsTest, PasteChecksTheMemoryGuardBeforeDecoding)
{
    // Another program's picture: PNG bytes of a 3000 x 2000 image.
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(big.save(&buffer, "PNG"));
    // Qt's clipboard takes ownership of the mime data. Only encoded PNG bytes are offered, as
    // another program would offer them.
    auto* md = new QMimeData;
    md->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(md);
    // Detecting a picture needs only the mime type, not decoding.
    EXPECT_TRUE(EditCommands::ClipboardHasPicture());
    frmPaint* d = OpenPattern(60, 40);
    const QImage before = Image(d);
    // 3000 x 2000 x 4 bytes is 24,000,000, far over this 4,000,000 budget. Both pastes must refuse
    // with one message each, titled by their command.
    SetPictureMemoryBudgetForTesting(1000 * 1000 * 4);  // a million pixels
    Choose(commands->Paste);
    EXPECT_FALSE(d->Doc().HasSelection());
    EXPECT_EQ(Image(d), before);
    Choose(commands->PasteSpecial);
    EXPECT_EQ(host->Documents().size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("3000 x 2000"));
    EXPECT_EQ(dialogs.messages[0].title, "붙이기");
    EXPECT_EQ(dialogs.messages[1].title, "겹쳐서 붙이기");
    // Within the budget the same picture pastes.
    SetPictureMemoryBudgetForTesting(0);
    // Reading directly with the normal budget decodes the full picture and reports no problem.
    EditCommands::ClipProblem problem;
    const QImage read = EditCommands::ClipboardPicture(&problem);
    EXPECT_EQ(problem, EditCommands::ClipProblem::None);
    EXPECT_EQ(read.size(), QSize(3000, 2000));
}

TEST_F(EditCommandsTest, SelectAllThenAMoveLeavesTheBackgroundColour)
{
    frmPaint* d = OpenPattern(80, 60);
    App().colours.Set(1, kGreen);
    const QImage before = Image(d);
    d->SetDirtyFalse();
    Choose(commands->SelectAll);
    EXPECT_TRUE(d->Doc().HasSelection());
    // Select All covers the whole 80 x 60 image without changing it or the Dirty flag.
    EXPECT_EQ(d->Doc().SelectArea, (OverlayRect{true, 0, 0, 80, 60}));
    EXPECT_EQ(SelectionRect(d), QRect(0, 0, 80, 60));
    EXPECT_EQ(Image(d), before);
    EXPECT_EQ(d->Doc().Dirty, 0);
    Tool(ToolPointer);
    Drag(d, {{10, 10}, {20, 15}});
    QImage expected = Filled({80, 60}, kGreen);
    // Moving by (10, 5) leaves background green in the uncovered strips, and the parts pushed past
    // the edges are cut off.
    Blit(expected, {10, 5}, before);
    EXPECT_EQ(Image(d), expected);
}

TEST_F(EditCommandsTest, CropUndoUndoGivesTheUncroppedThenTheCroppedImage)
{
    frmPaint* d = OpenPattern(90, 70);
    const QImage whole = Image(d);
    Tool(ToolCrop);
    // The crop tool asks for confirmation; the scripted answer accepts it.
    dialogs.answers = {vbYes};
    // Drag from (10, 12) to (60, 40) crops to 50 x 28.
    Drag(d, {{10, 12}, {60, 40}});
    const QImage cropped = Image(d);
    ASSERT_EQ(cropped, whole.copy(10, 12, 50, 28));
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), whole);
    // Undo also lays out the view again: 90 x 70 gives 92 x 72, and 50 x 28 gives 52 x 30.
    EXPECT_EQ(d->PaintArea->size(), QSize(92, 72));  // laid out again
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), cropped);
    EXPECT_EQ(d->PaintArea->size(), QSize(52, 30));
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), whole);
}

TEST_F(EditCommandsTest, NothingToUndoAfterNewOpenOrPasteAsNewImage)
{
    // A new image in the tool colour, through the new-image dialog.
    App().colours.Set(0, 0x0000FF);
    emit file->aboutToShow();
    files->NewImage->trigger();
    frmNew& n = *files->NewDialog();
    n.txtWidth->setText("50");
    n.txtHeight->setText("30");
    n.Option[1]->setChecked(true);
    QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
    frmPaint* d = host->ActiveDocument();
    ASSERT_NE(d, nullptr);
    const QImage red = Image(d);
    ASSERT_EQ(d->Buffer().Point(10, 10), 0x0000FF);
    // Right after New Image, Undo neither changes the pixels nor marks the document.
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), red);
    EXPECT_EQ(d->Doc().Dirty, 0);

    // An opened picture: Undo leaves it and its changed flag, so closing
    // asks nothing and a save would write the picture.
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bmp");
    QImage picture = Filled({40, 20}, 0x00FF00);
    ASSERT_TRUE(SavePicture(picture, path));
    frmPaint* opened = files->OpenPicture(path);
    ASSERT_NE(opened, nullptr);
    Choose(commands->Undo);
    // Two Undos on a just-opened picture must neither alter it nor set its changed flag.
    Choose(commands->Undo);
    EXPECT_EQ(Image(opened), picture);
    EXPECT_EQ(opened->Doc().Dirty, 0);
    dialogs.messages.clear();
    EXPECT_TRUE(opened->parentWidget()->close());
    EXPECT_TRUE(dialogs.messages.empty());

    // Paste as a new image.
    PutOnClipboard(picture);
    Choose(commands->PasteSpecial);
    frmPaint* pasted = host->ActiveDocument();
    ASSERT_NE(pasted, d);
    // Undo on a document pasted as new changes nothing.
    Choose(commands->Undo);
    EXPECT_EQ(Image(pasted), picture);
    EXPECT_EQ(pasted->Doc().Dirty, 0);
}

TEST_F(EditCommandsTest, UndoAfterImageSizeBringsBackTheOldSize)
{
    frmPaint* d = OpenPattern(40, 30);
    const QImage before = Image(d);
    ImageCommands images(*host);
    QMenu* menu = host->menuBar()->addMenu(QStringLiteral("그림(&I)"));
    images.BuildMenu(menu);
    emit menu->aboutToShow();
    images.ImageSize->trigger();
    frmSize& s = *images.SizeDialog();
    // With Check1 cleared, the typed 80 x 20 is applied as entered, as the size check below
    // confirms.
    s.Check1->setChecked(false);
    s.txtWidth->setText("80");
    s.txtHeight->setText("20");
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    const QImage resized = Image(d);
    ASSERT_EQ(resized.size(), QSize(80, 20));
    // Undo brings back the 40 x 30 image and its 42 x 32 view. A second Undo returns to 80 x 20
    // with an 82 x 22 view.
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), before);
    EXPECT_EQ(d->PaintArea->size(), QSize(42, 32));
    Choose(commands->Undo);
    EXPECT_EQ(Image(d), resized);
    EXPECT_EQ(d->PaintArea->size(), QSize(82, 22));
}
