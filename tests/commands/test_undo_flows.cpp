// Undo through the user's doors: after any change, Undo brings back the
// whole document as it was (the image's pixels and size, and the floating
// selection: whether there is one, its pixels, its place and what lies
// beneath it), a second Undo the state after the change; a press that
// changes nothing leaves the undo copy as it was.
#include "commands/EditCommands.h"
#include "commands/FileCommands.h"
#include "commands/ImageCommands.h"
#include "commands/frmSize.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "support/MdiHost.h"
#include "support/Halve.h"
#include "support/RecordingLink.h"
#include "support/Reference.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace vopa;

namespace {

// Set as colour 1 by FloatMovedSelection just before it lifts a selection.
constexpr Colour kGreen = 0x00FF00;

// The document as Undo must bring it back.
struct State {
    // The whole image buffer, copied; selection and beneath stay null and place stays empty unless
    // floating is true, so two States without a floating selection compare equal on those fields.
    QImage image;
    bool floating = false;
    QImage selection, beneath;
    QRect place;  // image pixels
};

// Each image is taken with copy(), so the snapshot keeps its pixels while the document goes on
// changing. The place is the floating selection surface's Left and Top, rounded with CLng, and its
// scale size, all in image pixels.
State Take(const Document& c)
{
    State s{c.Buffer.Image().copy(), c.HasSelection(), {}, {}, {}};
    if (s.floating) {
        s.selection = c.BufferSelected.Image().copy();
        s.beneath = c.SelectedBack.Image().copy();
        const Surface& sel = c.BufferSelected;
        s.place = QRect(CLng(sel.Left), CLng(sel.Top), sel.ScaleWidth(), sel.ScaleHeight());
    }
    return s;
}

// Compares the document now with a snapshot: image size and pixels first, then, only when the
// snapshot has a floating selection, its place, its pixels, what lies beneath it, and last the
// selection band on the view.
void ExpectSame(const State& want, const Document& c, const char* what)
{
    SCOPED_TRACE(what);
    const State now = Take(c);
    EXPECT_EQ(now.image.size(), want.image.size());
    EXPECT_TRUE(now.image == want.image);
    // ASSERT_EQ leaves only this helper, not the test; when one side has no floating selection the
    // fields below cannot be compared.
    ASSERT_EQ(now.floating, want.floating);
    if (!want.floating) return;
    EXPECT_EQ(now.place, want.place);
    EXPECT_TRUE(now.selection == want.selection);
    EXPECT_TRUE(now.beneath == want.beneath);
    // The band on the view shows the selection where it is.
    const QRect band = c.ViewRect(want.place);
    EXPECT_EQ(CLng(c.SelectArea.Left), band.x());
    EXPECT_EQ(CLng(c.SelectArea.Top), band.y());
}

class UndoFlowsTest : public ::testing::Test {
public:  // the flows below reach the fixture
    void SetUp() override
    {
        // ResetApp runs first so App() starts from its reset state in every test. The link and
        // scripted dialogs are installed before any command object is built, and the clipboard is
        // emptied so that the paste flow sees only the image it sets.
        ResetApp();
        App().link = &link;
        SetDialogs(&dialogs);
        host = std::make_unique<test::MdiHost>();
        file = host->menuBar()->addMenu(QStringLiteral("파일(&F)"));
        edit = host->menuBar()->addMenu(QStringLiteral("편집(&E)"));
        image = host->menuBar()->addMenu(QStringLiteral("그림(&I)"));
        files = std::make_unique<FileCommands>(*host);
        files->BuildMenu(file);
        commands = std::make_unique<EditCommands>(*host);
        commands->BuildMenu(edit);
        images = std::make_unique<ImageCommands>(*host);
        images->BuildMenu(image);
        host->show();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // Each open document is marked clean before the host is destroyed; the command objects,
        // built on the host, are released before it, in the reverse order of SetUp.
        for (frmPaint* d : host->Documents()) d->SetDirtyFalse();
        images.reset();
        commands.reset();
        files.reset();
        host.reset();
        SetDialogs(nullptr);
        ResetApp();
    }

    // A 90 x 70 test picture in a window that shows it whole up to 300 %.
    frmPaint* OpenPattern()
    {
        // The pattern is drawn straight into the buffer, not with a tool. At 300 % the view is 90
        // x 3 + 2 = 272 by 70 x 3 + 2 = 212 pixels, which fits the 400 x 300 window. Focus goes to
        // PaintArea so ZoomTo's Ctrl+Minus keys reach it, and doc is pointed at the new window for
        // At, Drag, ViewSize and ZoomTo.
        auto* d = new frmPaint;
        EXPECT_TRUE(d->InitImage(90, 70, 0xFFFFFF));
        test::Pattern(d->Buffer());
        d->Buffer().TakeDirty();
        d->Tag = QStringLiteral("제목 없음");
        d->UpdateCaption();
        host->ShowDocument(d);
        d->parentWidget()->resize(400, 300);
        d->PaintArea->setFocus();
        doc = d;
        return d;
    }
    void Choose(QAction* item)
    {
        // Emits the Edit menu's show and hide signals around the trigger, as opening the menu
        // would; ChooseImage emits only the Image menu's show signal.
        emit edit->aboutToShow();
        item->trigger();
        emit edit->aboutToHide();
    }
    void ChooseImage(QAction* item)
    {
        emit image->aboutToShow();
        item->trigger();
    }
    static void Tool(int t) { App().tools.CurrentTool = std::int16_t(t); }
    // The view pixel that shows image pixel (x, y) at the document's zoom.
    QPoint At(QPoint image) const
    {
        // At a reduced view level k the image coordinate is shifted right by k bits; otherwise it
        // is multiplied by the zoom factor and moved to the middle of its block. At factor 3,
        // image x 10 covers 30..32 with middle 31, and the one-pixel border makes view x 32; at
        // factor 1 image x 10 is view x 11.
        if (const int k = doc->Doc().ViewLevel()) return QPoint(image.x() >> k, image.y() >> k) + QPoint(1, 1);
        const int z = doc->Doc().ZoomFactor();
        return image * z + QPoint((z - 1) / 2, (z - 1) / 2) + QPoint(1, 1);  // and the view's border
    }
    QSize ViewSize() const
    {
        // The inner view size plus one border pixel on each side.
        return QSize(doc->Doc().ViewInnerWidth(), doc->Doc().ViewInnerHeight()) + QSize(2, 2);
    }
    void Drag(std::initializer_list<QPoint> path)  // image pixels
    {
        // Presses at the first point, moves through the others and releases at the last; a
        // one-point list presses and releases on the same pixel, which is all Click does.
        auto it = path.begin();
        QTest::mousePress(doc->PaintArea, Qt::LeftButton, {}, At(*it));
        for (++it; it != path.end(); ++it) QTest::mouseMove(doc->PaintArea, At(*it));
        QTest::mouseRelease(doc->PaintArea, Qt::LeftButton, {}, At(*(path.end() - 1)));
    }
    void Click(QPoint image) { Drag({image}); }
    void ZoomTo(double percent)
    {
        // Below 100 % with the zoom keys, above it with the zoom tool.
        while (doc->Doc().Zoom > percent) QTest::keyClick(doc->PaintArea, Qt::Key_Minus, Qt::ControlModifier);
        // int(percent / 100) is 0 for 25 % and 1 for 100 %, so the zoom-tool loop only runs for
        // 300 %, clicking at view (1, 1) until the factor reaches 3; the caller's tool is put back
        // afterwards.
        const int factor = int(percent / 100);
        const std::int16_t tool = App().tools.CurrentTool;
        Tool(ToolZoom);
        while (doc->Doc().ZoomFactor() < factor) {
            QTest::mousePress(doc->PaintArea, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseRelease(doc->PaintArea, Qt::LeftButton, {}, QPoint(1, 1));
        }
        App().tools.CurrentTool = tool;
    }
    // A selection lifted and moved, so that what lies beneath it is the
    // image's own and its old place shows the background colour.
    void FloatMovedSelection()
    {
        // The selection tool marks image (10, 8) to (40, 30); the pointer then drags from (20,
        // 20), inside that area, to (27, 25), 7 across and 5 down.
        App().colours.Set(1, kGreen);
        Tool(ToolSelection);
        Drag({{10, 8}, {25, 20}, {40, 30}});
        Tool(ToolPointer);
        Drag({{20, 20}, {24, 23}, {27, 25}});
        ASSERT_TRUE(doc->Doc().HasSelection());
    }
    QImage SavedAs()
    {
        // Each call saves to a new numbered file in the temporary folder, saved1.bmp, saved2.bmp
        // and so on, scripts the file dialog to answer that path, and reads the file back so the
        // test compares the pixels Save As wrote.
        const QString path = dir.filePath(QStringLiteral("saved%1.bmp").arg(++saves));
        dialogs.files = {path};
        emit file->aboutToShow();
        files->SaveAs->trigger();
        return LoadPicture(path).image;
    }

    test::RecordingLink link;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<test::MdiHost> host;
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* image = nullptr;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<EditCommands> commands;
    std::unique_ptr<ImageCommands> images;
    // The window last opened by OpenPattern; At, ViewSize, Drag and ZoomTo act on it.
    frmPaint* doc = nullptr;
    int saves = 0;
};

}  // namespace

TEST_F(UndoFlowsTest, UndoBringsBackTheWholeDocumentAndASecondUndoTheChange)
{
    // The image the paste flow puts on the clipboard: 20 x 15 pixels of one colour.
    QImage clip(20, 15, QImage::Format_RGB32);
    clip.fill(qRgb(200, 10, 90));
    // With flows run only with a floating selection, Both flows run with and without one; each
    // allowed way runs at 100 %, 300 % and 25 %, so 4 x 3 + 7 x 6 = 54 runs in all.
    enum Selection { Without, With, Both };
    const struct {
        const char* name;
        Selection selection;
        std::function<void(UndoFlowsTest&)> change;
    } flows[] = {
        {"cut after a move", With, [](UndoFlowsTest& t) { t.Choose(t.commands->Cut); }},
        {"delete selection", With, [](UndoFlowsTest& t) { t.Choose(t.commands->ClearSelection); }},
        {"drop by a click", With,
         [](UndoFlowsTest& t) {
             Tool(ToolSelection);
             t.Click({60, 50});
         }},
        {"move", With,
         [](UndoFlowsTest& t) {
             Tool(ToolPointer);
             t.Drag({{5, 5}, {1, 2}});
         }},
        {"paste", Both,
         [&clip](UndoFlowsTest& t) {
             QGuiApplication::clipboard()->setImage(clip);
             t.Choose(t.commands->Paste);
         }},
        {"select all", Both, [](UndoFlowsTest& t) { t.Choose(t.commands->SelectAll); }},
        {"crop", Both,
         [](UndoFlowsTest& t) {
             Tool(ToolCrop);
             // The crop asks a question once the band is released; vbYes is scripted as its
             // answer.
             t.dialogs.answers = {vbYes};
             t.Drag({{5, 4}, {50, 30}, {70, 60}});
         }},
        {"image size", Both,
         [](UndoFlowsTest& t) {
             t.ChooseImage(t.images->ImageSize);
             frmSize& s = *t.images->SizeDialog();
             s.Check1->setChecked(false);
             s.txtWidth->setText("120");
             s.txtHeight->setText("50");
             QTest::mouseClick(s.Command1[1], Qt::LeftButton);
         }},
        {"negative", Both, [](UndoFlowsTest& t) { t.ChooseImage(t.images->InvertImage); }},
        {"mirror", Both, [](UndoFlowsTest& t) { t.ChooseImage(t.images->FlipVertical); }},
        {"brush", Both,
         [](UndoFlowsTest& t) {
             Tool(ToolBrush);
             App().tools.ToolOptions[BrushSize].Value = 5;
             t.Drag({{0, 25}, {45, 28}, {89, 35}});
         }},
    };
    for (const auto& flow : flows) {
        for (const bool floating : {false, true}) {
            if ((flow.selection == With && !floating) || (flow.selection == Without && floating)) continue;
            for (const double zoom : {100.0, 300.0, 25.0}) {
                SCOPED_TRACE(testing::Message() << flow.name << (floating ? ", with" : ", without")
                                                << " a floating selection, zoom " << zoom);
                // Each run opens a fresh window, so one run's undo copy cannot leak into the next.
                OpenPattern();
                ZoomTo(zoom);
                ASSERT_EQ(doc->Doc().Zoom, zoom);
                if (floating) FloatMovedSelection();
                Document& c = doc->Doc();
                const State before = Take(c);
                doc->SetDirtyFalse();
                flow.change(*this);
                const State after = Take(c);
                // Guards against a flow that changed nothing, which would let the Undo checks pass
                // without testing anything.
                ASSERT_FALSE(after.image == before.image && after.floating == before.floating &&
                             after.place == before.place && after.selection == before.selection);

                // Clearing Dirty right before Undo makes the -1 checked below the mark of Undo
                // itself.
                doc->SetDirtyFalse();
                Choose(commands->Undo);
                ExpectSame(before, c, "after Undo");
                EXPECT_EQ(c.Dirty, -1);
                EXPECT_EQ(doc->PaintArea->size(), ViewSize());
                // Below 100 % the view is compared with test::Reduced of the snapshot by 2,
                // otherwise with the snapshot itself.
                EXPECT_TRUE(QImage(c.ViewPixels()) == (zoom < 100 ? test::Reduced(before.image, 2) : before.image));
                // Saving checks that Undo reached the buffer Save As writes, not only the view.
                EXPECT_TRUE(SavedAs() == before.image);

                // Undo exchanges the document with its undo copy, so a second press brings back
                // the state after the change.
                Choose(commands->Undo);
                ExpectSame(after, c, "after a second Undo");
                EXPECT_EQ(doc->PaintArea->size(), ViewSize());
                EXPECT_TRUE(QImage(doc->Doc().ViewPixels()) == (zoom < 100 ? test::Reduced(after.image, 2) : after.image));
                EXPECT_TRUE(SavedAs() == after.image);
                doc->SetDirtyFalse();
                doc->parentWidget()->close();
            }
        }
    }
}

TEST_F(UndoFlowsTest, PressesThatChangeNothingLeaveTheUndoCopy)
{
    for (const bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "with a floating selection" : "without");
        OpenPattern();
        if (floating) FloatMovedSelection();
        Document& c = doc->Doc();
        const State before = Take(c);
        Tool(ToolBrush);
        App().tools.ToolOptions[BrushSize].Value = 3;
        Drag({{20, 10}, {40, 30}});
        // The brush stroke is the only change; after all the presses below the undo copy must
        // still hold the state from before it.
        const State painted = Take(c);
        // Look closer, pick a colour, click where nothing is to move or to
        // drop, press the right button: none of them is a change.
        Tool(ToolZoom);
        Click({45, 35});
        // One zoom-tool click from 100 % gives factor 2; At then maps the later clicks at that
        // zoom.
        EXPECT_EQ(c.ZoomFactor(), 2);
        Tool(ToolPicker);
        Click({30, 20});
        Tool(ToolPointer);
        Click({30, 20});
        Tool(ToolBrush);
        QTest::mouseClick(doc->PaintArea, Qt::RightButton, {}, At({30, 20}));
        // Only without a floating selection: with one, a selection-tool click drops it, which the
        // first test counts as a change.
        if (!floating) {
            Tool(ToolSelection);
            Click({30, 20});
        }
        ExpectSame(painted, c, "after the presses");
        // The first Undo going back to before the stroke shows that none of the presses took a new
        // undo copy.
        Choose(commands->Undo);
        ExpectSame(before, c, "Undo undoes the painting");
        Choose(commands->Undo);
        ExpectSame(painted, c, "and brings it back");
        doc->SetDirtyFalse();
        doc->parentWidget()->close();
    }
}
