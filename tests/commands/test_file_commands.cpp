/*
 * Exercises the File menu commands on a test MDI host whose dialogs are scripted: creating images
 * through the New dialog, saving, opening, and closing documents with their questions. Each test
 * starts from a reset application state, installs the scripted provider for every dialog, builds
 * the File menu on a fresh host and shows it. The provider hands out queued file names and
 * message-box answers, and it records each request so titles, texts and icons can be checked.
 * Items are chosen the way a user reaches them, by opening the menu first. Files go into a
 * temporary directory that lives as long as the fixture, and several tests also measure peak
 * memory and bytes read while opening.
 */
#include "commands/FileCommands.h"
#include "commands/frmNew.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "support/Exif.h"
#include "support/MdiHost.h"
#include "support/PeakMemory.h"
#include "model/AppState.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace vopa;

namespace {

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset first: one test changes the shared tool colours through App(), and that must not
        // carry into the next test.
        ResetApp();
        // Every dialog the commands raise goes to the scripted provider; TearDown unregisters it
        // so no pointer to the destroyed fixture member remains.
        SetDialogs(&dialogs);
        host = std::make_unique<test::MdiHost>();
        file = host->menuBar()->addMenu(QStringLiteral("파일(&F)"));
        // FileCommands is built on the host it is given, so TearDown destroys it before the host.
        commands = std::make_unique<FileCommands>(*host);
        commands->BuildMenu(file);
        host->show();
        // A fatal failure in SetUp skips the test body, so no test writes into a missing
        // directory.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Commands first, host second, provider last: the reverse of how SetUp connected them.
        commands.reset();
        host.reset();
        SetDialogs(nullptr);
    }
    QList<frmPaint*> Docs()
    {
        // Closed windows go away through deferred deletion, which processEvents alone does not
        // carry out; sending the posted DeferredDelete events lets the count drop at once.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return host->Documents();
    }
    frmNew& New()
    {
        // FileCommands keeps the dialog object and shows it again on each New, so the returned
        // reference stays valid across calls.
        Choose(commands->NewImage);
        return *commands->NewDialog();
    }
    frmPaint* MakeImage(int w, int h)
    {
        frmNew& n = New();
        n.txtWidth->setText(QString::number(w));
        n.txtHeight->setText(QString::number(h));
        // SystemButton[0] is the button that creates the image; the tests use it as OK.
        QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
        // Null when the dialog refused the size.
        return host->ActiveDocument();
    }
    // As a user does: open the menu (its enabled states are computed then),
    // then choose the item.
    void Choose(QAction* item)
    {
        emit file->aboutToShow();
        item->trigger();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    static bool IsBmp(const QString& path)
    {
        // Checks only the two signature bytes of a bitmap file; a missing or unreadable file gives
        // false.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(2) == "BM";
    }

    // Members are destroyed in reverse order, so commands and host go before the temporary
    // directory and the dialogs they may still reach.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<test::MdiHost> host;
    // Owned by the host's menu bar, so a plain pointer that dies with the host.
    QMenu* file = nullptr;
    std::unique_ptr<FileCommands> commands;
};

TEST_F(FileCommandsTest, SizeButtonsCreateExactlyTheirSize)
{
    struct Case { int button; int w, h; };
    // Button numbers start at 1, so the array below keeps a null at index 0 and is indexed by the
    // number directly.
    for (Case c : {Case{1, 640, 480}, {2, 800, 600}, {3, 1024, 768}}) {
        frmNew& n = New();
        // While the dialog is up the main window is disabled, and OK enables it again.
        EXPECT_FALSE(host->isEnabled());
        QPushButton* b[] = {nullptr, n.Size1Button, n.Size2Button, n.Size3Button};
        QTest::mouseClick(b[c.button], Qt::LeftButton);
        QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
        frmPaint* d = host->ActiveDocument();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Buffer().ScaleWidth(), c.w);
        EXPECT_EQ(d->Buffer().ScaleHeight(), c.h);
        // The paint area is two pixels larger than the image, 642 for a width of 640.
        EXPECT_EQ(d->PaintArea->width(), c.w + 2);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("제목 없음 - 100%"));
        // A new image has no file path; that empty tag is what later makes Save ask for a name.
        EXPECT_TRUE(d->Buffer().Tag.isEmpty());
        EXPECT_TRUE(host->isEnabled());
        EXPECT_FALSE(n.isVisible());
    }
    // One document per size button, none replaced.
    EXPECT_EQ(Docs().size(), 3);
}

TEST_F(FileCommandsTest, OkWithoutASizeAsksForOneAndKeepsTheDialog)
{
    frmNew& n = New();
    // A fresh dialog holds no size yet, so OK stops with a critical message and leaves the dialog
    // open.
    QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("이미지의 크기를 입력 하십시오."));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("이미지 크기"));
    EXPECT_EQ(dialogs.messages[0].icon, vbCritical);
    EXPECT_TRUE(n.isVisible());
    EXPECT_TRUE(Docs().isEmpty());
}

TEST_F(FileCommandsTest, SizeFieldsAndScrollBarsFollowEachOther)
{
    frmNew& n = New();
    n.txtWidth->setText("300");
    EXPECT_EQ(n.scrWidth->value(), 300);
    n.txtWidth->clear();  // an emptied field gets 1 back at once
    EXPECT_EQ(n.txtWidth->text(), "1");
    EXPECT_EQ(n.scrWidth->value(), 1);
    // Non-numbers, zero and negatives are all replaced by 1 as soon as they are entered.
    for (const char* bad : {"abc", "0", "-5"}) {
        n.txtHeight->setText(bad);
        EXPECT_EQ(n.txtHeight->text(), "1") << bad;
    }
    n.txtHeight->setText("2.5");  // comes back rounded from the scroll bar
    EXPECT_EQ(n.txtHeight->text(), "2");
    n.scrHeight->setValue(700);
    EXPECT_EQ(n.txtHeight->text(), "700");
    QTest::keyClicks(n.txtWidth, "2000");  // "12000" after the 1: beyond the bar
    n.txtWidth->setText("2000");
    // A value above the bar's maximum, 1024 here, disables the bar and pins it there while the
    // text keeps the typed number; OK reads the text, hence the 2000-wide image below.
    EXPECT_FALSE(n.scrWidth->isEnabled());
    EXPECT_EQ(n.scrWidth->value(), 1024);
    EXPECT_EQ(n.txtWidth->text(), "2000");
    QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
    ASSERT_NE(host->ActiveDocument(), nullptr);
    EXPECT_EQ(host->ActiveDocument()->Buffer().ScaleWidth(), 2000);
    EXPECT_EQ(host->ActiveDocument()->Buffer().ScaleHeight(), 700);
}

TEST_F(FileCommandsTest, DialogKeepsItsValuesButResetsTheName)
{
    // Sets the colour at index 0, which the Option[1] fill puts into the new image, as the corner
    // pixel checked below shows.
    App().colours.Set(0, 0x0000FF);
    frmNew& n = New();
    n.txtName->setText(QStringLiteral("그림"));
    n.txtWidth->setText("30");
    n.txtHeight->setText("20");
    n.Option[1]->setChecked(true);
    QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
    frmPaint* d = host->ActiveDocument();
    // The typed name becomes the caption, followed by the zoom.
    EXPECT_EQ(d->windowTitle(), QStringLiteral("그림 - 100%"));
    EXPECT_EQ(d->Buffer().Point(29, 19), 0x0000FF);  // the tool colour
    // New shows the same dialog again: sizes and fill option stay, only the name goes back to the
    // default.
    New();
    EXPECT_EQ(n.txtName->text(), QStringLiteral("제목 없음"));
    EXPECT_EQ(n.txtWidth->text(), "30");
    EXPECT_EQ(n.txtHeight->text(), "20");
    EXPECT_TRUE(n.Option[1]->isChecked());
    n.close();  // the title bar's close hides it and gives the window back
    EXPECT_FALSE(n.isVisible());
    EXPECT_TRUE(host->isEnabled());
    // Closing only hides it; the next New reuses the same object.
    EXPECT_EQ(commands->NewDialog(), &n);
}

TEST_F(FileCommandsTest, ImagesTooLargeForMemoryAreRefusedWithAMessage)
{
    frmNew& n = New();
    // 3000000 x 2000000 is six million million pixels; the refusal names the size and creates no
    // window.
    n.txtWidth->setText("3000000");
    n.txtHeight->setText("2000000");
    QTest::mouseClick(n.SystemButton[0], Qt::LeftButton);
    EXPECT_TRUE(Docs().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("3000000 x 2000000"));
}

TEST_F(FileCommandsTest, MenuEnablesDocumentItemsOnlyWithADocument)
{
    // Called directly, without opening the menu, to see the states with no document.
    commands->UpdateMenu();
    EXPECT_FALSE(commands->Save->isEnabled());
    EXPECT_FALSE(commands->SaveAs->isEnabled());
    EXPECT_FALSE(commands->Close->isEnabled());
    EXPECT_TRUE(commands->NewImage->isEnabled());
    EXPECT_TRUE(commands->Open->isEnabled());
    EXPECT_TRUE(commands->Exit->isEnabled());
    MakeImage(10, 10);
    // States are recomputed only when the menu is about to show.
    emit file->aboutToShow();
    EXPECT_TRUE(commands->Save->isEnabled());
    EXPECT_TRUE(commands->Close->isEnabled());
    const QList<QAction*> items = file->actions();
    // Nine entries counting separators; positions are checked so the menu layout stays as it is.
    ASSERT_EQ(items.size(), 9);
    EXPECT_EQ(items[0]->text(), QStringLiteral("새로 만들기(&N)"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[4]->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(items[8]->text(), QStringLiteral("종료(&X)"));
}

TEST_F(FileCommandsTest, FirstSaveAsksForANameAndTheSecondDoesNot)
{
    frmPaint* d = MakeImage(16, 8);
    d->Buffer().SetPixelV(3, 2, 0x123456);
    // -1 marks the document changed and 0 unchanged, as the saves below show.
    d->Doc().Dirty = -1;
    const QString path = Path("a.bmp");
    // The scripted file dialog answers the next request with this path.
    dialogs.files.push_back(path);
    // The image has no path yet, so Save behaves like Save As and asks.
    Choose(commands->Save);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("다른 이름으로 저장..."));
    // The same list as Open's: Save writes PNG too.
    EXPECT_EQ(dialogs.fileRequests[0].filters,
              (QStringList{"모든 이미지 파일 (*.bmp *.gif *.jpeg *.jpg *.png)", "Windows 비트맵 파일 (*.bmp)",
                           "JPG 파일 (*.jpg *.jpeg)", "GIF 파일 (*.gif)", "PNG 파일 (*.png)", "모든 파일 (*)"}));
    EXPECT_EQ(d->Buffer().Tag, path);
    EXPECT_EQ(d->windowTitle(), path + " - 100%");
    // A successful write clears the changed mark.
    EXPECT_EQ(d->Doc().Dirty, 0);
    d->Buffer().SetPixelV(4, 2, 0x0000FF);
    // The path now in Buffer().Tag is reused, so no dialog appears.
    Choose(commands->Save);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);  // not asked again
    // Reading the file back shows the second Save wrote the later pixel too.
    const PictureResult back = LoadPicture(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.image, d->Buffer().Image());
}

TEST_F(FileCommandsTest, SaveAsThenZoomKeepsTheNewPathInTheCaption)
{
    frmPaint* d = MakeImage(20, 20);
    const QString path = Path("b.bmp");
    dialogs.files.push_back(path);
    Choose(commands->SaveAs);
    // Changing the zoom rebuilds the caption from the saved path, not from the old name.
    d->Doc().Zoom = 200;
    d->UpdateCaption();
    EXPECT_EQ(d->windowTitle(), path + " - 200%");
    // An empty queue makes the file dialog return nothing, which counts as cancel.
    dialogs.files.clear();
    Choose(commands->SaveAs);  // cancelled: nothing changes
    EXPECT_EQ(d->Tag, path);
}

TEST_F(FileCommandsTest, FailedWriteReportsAndKeepsTheDocumentAsItWas)
{
    // A regular file in the way, so no folder of that name can exist and the write must fail.
    QFile blocker(Path("plainfile"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    frmPaint* d = MakeImage(8, 8);
    d->Doc().Dirty = -1;
    dialogs.files.push_back(Path("plainfile/x.bmp"));  // its parent is a regular file
    Choose(commands->SaveAs);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, vbCritical);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("저장"));
    EXPECT_EQ(dialogs.messages[0].text,
              Path("plainfile/x.bmp") + QStringLiteral(" 파일에 저장하지 못했습니다.\r\n파일이나 폴더를 찾을 수 없습니다."));
    // Nothing of the document is updated unless the write succeeds: changed mark, window tag, path
    // and caption all stay.
    EXPECT_EQ(d->Doc().Dirty, -1);
    EXPECT_EQ(d->Tag, QStringLiteral("제목 없음"));
    EXPECT_TRUE(d->Buffer().Tag.isEmpty());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("제목 없음 - 100%"));
}

TEST_F(FileCommandsTest, OpenReadsPicturesAndRefusesUnreadableFiles)
{
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    img.setPixel(4, 2, qRgb(200, 0, 0));
    QFile bitmap(Path("c.jpg"));  // bitmap data under a .jpg name
    ASSERT_TRUE(bitmap.open(QIODevice::WriteOnly));
    // EncodeBMP24 gives bitmap bytes; Open must recognise the format from content, not from the
    // extension.
    bitmap.write(EncodeBMP24(img));
    bitmap.close();
    dialogs.files = {Path("c.jpg")};
    Choose(commands->Open);
    frmPaint* d = host->ActiveDocument();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("열기..."));
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].filters,
              (QStringList{"모든 이미지 파일 (*.bmp *.gif *.jpeg *.jpg *.png)", "Windows 비트맵 파일 (*.bmp)",
                           "JPG 파일 (*.jpg *.jpeg)", "GIF 파일 (*.gif)", "PNG 파일 (*.png)", "모든 파일 (*)"}));
    EXPECT_EQ(d->Buffer().Image(), img);
    EXPECT_EQ(d->Buffer().Tag, Path("c.jpg"));
    EXPECT_EQ(d->windowTitle(), Path("c.jpg") + " - 100%");
    Choose(commands->Save);  // written as its name says
    QFile jpeg(Path("c.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // 0xFF 0xD8 is the JPEG start-of-image marker, so Save picked the format from the extension.
    EXPECT_EQ(jpeg.read(2), QByteArray("\xff\xd8"));

    QFile junk(Path("junk.gif"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A GIF signature and one more byte: too short to be a picture.
    junk.write("GIF89a\x01");
    junk.close();
    dialogs.files = {Path("junk.gif")};
    Choose(commands->Open);
    // The failed open adds no window to the one already there.
    EXPECT_EQ(Docs().size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("junk.gif 파일을 열 수 없습니다.")));
    Choose(commands->Open);  // cancelled
    EXPECT_EQ(Docs().size(), 1);
}

TEST_F(FileCommandsTest, ExitWithTwoChangedDocumentsAsksTwice)
{
    frmPaint* a = MakeImage(4, 4);
    frmPaint* b = MakeImage(4, 4);
    a->Doc().Dirty = -1;
    b->Doc().Dirty = -1;
    // One No per question; a No closes that document without saving.
    dialogs.answers = {vbNo, vbNo};
    // True means every document was closed.
    EXPECT_TRUE(commands->CloseAllDocuments());
    EXPECT_EQ(dialogs.messages.size(), 2u);
    for (const MessageRequest& m : dialogs.messages) {
        EXPECT_EQ(m.title, QStringLiteral("이미지 변경"));
        EXPECT_EQ(m.text, QStringLiteral("작업 중이던 이미지가 변경 되었습니다.\r\n변경된 이미지를 저장하시겠습니까?"));
    }
    EXPECT_TRUE(Docs().isEmpty());
}

TEST_F(FileCommandsTest, ClosingWithTheSaveDialogCancelledAsksWhetherToStop)
{
    frmPaint* d = MakeImage(4, 4);
    // Only the first document is changed, so the two messages below are its question and the stop
    // question.
    MakeImage(4, 4)->Doc().Dirty = 0;
    d->Doc().Dirty = -1;
    // Made active; it is the document the exit stops at.
    host->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(d->parentWidget()));
    dialogs.answers = {vbYes, vbYes};  // save it? yes; (dialog cancelled) stop the work? yes
    EXPECT_FALSE(commands->CloseAllDocuments());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("저장 실패"));
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("저장에 실패 했습니다.\r\n더 이상 작업을 진행하면 오류가 발생할 수 있습니다.\r\n\r\n작업을 "
                             "중단 하시겠습니까?"));
    EXPECT_EQ(Docs().size(), 2);  // the exit stopped at the first document
    dialogs.answers = {vbYes, vbNo};  // no: close it unsaved
    // Close on the active document: Yes to save, the file dialog cancels again, and No to the stop
    // question closes it unsaved.
    Choose(commands->Close);
    EXPECT_EQ(Docs().size(), 1);
}

TEST_F(FileCommandsTest, ClosingWhoseWriteFailsKeepsTheDocument)
{
    frmPaint* d = MakeImage(4, 4);
    // A path inside a folder that does not exist, so Save writes there without asking and fails.
    d->Buffer().Tag = Path("missing-folder/x.bmp");
    d->Doc().Dirty = -1;
    dialogs.answers = {vbYes};
    // False: the failed write keeps the document and stops the closing.
    EXPECT_FALSE(commands->CloseAllDocuments());
    EXPECT_EQ(Docs().size(), 1);
    EXPECT_EQ(d->Doc().Dirty, -1);
    ASSERT_EQ(dialogs.messages.size(), 2u);  // the question, then the failure
    dialogs.answers = {vbYes};
    // With a writable path the same Yes now saves and closes.
    d->Buffer().Tag = Path("d.bmp");
    EXPECT_TRUE(commands->CloseAllDocuments());
    // The file starts with the bitmap signature, written by the path's .bmp name.
    EXPECT_TRUE(IsBmp(Path("d.bmp")));
}

TEST_F(FileCommandsTest, EscOnTheQuestionsKeepsTheWork)
{
    // "이미지 변경" left with Esc: the document stays open, changed and
    // unsaved, and the exit stops there.
    frmPaint* a = MakeImage(4, 4);
    frmPaint* b = MakeImage(4, 4);
    a->Doc().Dirty = -1;
    b->Doc().Dirty = -1;
    a->Buffer().Tag = Path("a.bmp");
    // Only one answer is queued: the first question is dismissed and no further one is asked.
    dialogs.answers = {vbDismissed};
    EXPECT_FALSE(commands->CloseAllDocuments());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Docs().size(), 2);
    EXPECT_EQ(a->Doc().Dirty, -1);
    // No save happened even though a had a path.
    EXPECT_FALSE(QFile::exists(Path("a.bmp")));

    // "저장 실패" left with Esc means: stop the work.
    dialogs.messages.clear();
    dialogs.answers = {vbYes, vbDismissed};  // save? yes; (the save dialog is cancelled)
    host->mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
    // b has no path, so Yes leads to the file dialog, which cancels because no name is queued.
    Choose(commands->Close);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("저장 실패"));
    EXPECT_EQ(Docs().size(), 2);
    // Dismissing the stop question keeps b open and changed.
    EXPECT_EQ(b->Doc().Dirty, -1);
}

TEST_F(FileCommandsTest, ExitWithTwoChangedDocumentsAndYesSavesEachToItsOwnFile)
{
    frmPaint* a = MakeImage(3, 2);
    frmPaint* b = MakeImage(5, 4);
    a->Buffer().SetPixelV(0, 0, 0x0000FF);
    b->Buffer().SetPixelV(4, 3, 0x00FF00);
    a->Doc().Dirty = -1;
    b->Doc().Dirty = -1;
    // a has a path and saves without asking; b has none and takes the single queued name.
    a->Buffer().Tag = Path("a.bmp");
    dialogs.answers = {vbYes, vbYes};
    dialogs.files = {Path("b.bmp")};  // the new image asks for its name
    EXPECT_TRUE(commands->CloseAllDocuments());
    EXPECT_TRUE(Docs().isEmpty());
    // Each file holds its own document's size and pixel, so no picture went to the other file.
    const PictureResult ra = LoadPicture(Path("a.bmp")), rb = LoadPicture(Path("b.bmp"));
    ASSERT_TRUE(ra.ok() && rb.ok());
    EXPECT_EQ(ra.image.size(), QSize(3, 2));
    EXPECT_EQ(FromQRgb(ra.image.pixel(0, 0)), 0x0000FF);
    EXPECT_EQ(rb.image.size(), QSize(5, 4));
    EXPECT_EQ(FromQRgb(rb.image.pixel(4, 3)), 0x00FF00);
}

TEST_F(FileCommandsTest, DamagedFilesAreRefusedOrOpenWithAWarning)
{
    // A 60-byte BMP whose header claims 20000 x 20000: refused, no window.
    QByteArray tiny(60, '\0');
    // Writes v little-endian at byte offset at, as BMP header fields are stored.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) tiny[at + i] = char(v >> (8 * i));
    };
    tiny[0] = 'B';
    tiny[1] = 'M';
    // File size 60, pixel data at offset 54, a 40-byte info header, 20000 x 20000, one plane, 24
    // bits per pixel.
    put32(2, 60);
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 20000);
    tiny[26] = 1;
    tiny[28] = 24;
    QFile f(Path("tiny.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tiny);
    f.close();
    dialogs.files = {Path("tiny.bmp")};
    Choose(commands->Open);
    // At 3 bytes a pixel the header asks for 1.2 GB of pixel data against a 60-byte file, and the
    // message says so.
    EXPECT_TRUE(Docs().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("tiny.bmp 파일을 열 수 없습니다.\r\n파일이 손상되었습니다. 20000 x 20000 크기의 이미지를 "
                             "담기에는 파일이 너무 짧습니다."));

    // A BMP cut in its last rows opens, and says so.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(SavePicture(img, Path("whole.bmp")));
    QFile whole(Path("whole.bmp"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(Path("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Dropping the last 500 bytes removes pixel data but keeps the header whole.
    cut.write(bytes.left(bytes.size() - 500));
    cut.close();
    dialogs.messages.clear();
    dialogs.files = {Path("cut.bmp")};
    Choose(commands->Open);
    // The damaged file still opens at its full size, with one warning titled for Open.
    ASSERT_EQ(Docs().size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("열기"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("cut.bmp 파일의 일부가 손상되어 있습니다.")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(host->ActiveDocument()->Buffer().ScaleWidth(), 40);
}

TEST_F(FileCommandsTest, OnlyRegularFilesAreOpened)
{
    // A FIFO with no writer would block a plain read for ever.
    const QByteArray fifo = QFile::encodeName(Path("pipe.bmp"));
    // Mode 0600; any result but 0 would leave nothing to test.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The FIFO and the directory itself must both be refused with the same message.
    for (const QString& path : {Path("pipe.bmp"), dir.path()}) {
        dialogs.messages.clear();
        dialogs.files = {path};
        Choose(commands->Open);
        EXPECT_TRUE(Docs().isEmpty());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("일반 파일이 아닙니다."))) << path.toStdString();
    }
}

TEST_F(FileCommandsTest, OpenRefusesANonPictureOfAnySizeFromItsFirstBytes)
{
    // 2 GB that are no picture (sparse: they take no disk).
    QFile f(Path("film.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF....AVI LIST");
    // Resizing extends the file to 2 GiB, 2147483648 bytes, past the 16 written.
    ASSERT_TRUE(f.resize(qint64(2) << 30));
    f.close();
    dialogs.files = {Path("film.bmp")};
    test::PeakMemory cost;
    // The skip comes before Open so no measurement is taken where the peak cannot be reset.
    if (!cost.Available()) GTEST_SKIP() << "/proc/self/clear_refs cannot reset the peak here";
    Choose(commands->Open);
    const qint64 added = cost.AddedBytes(), read = cost.BytesRead();
    EXPECT_TRUE(Docs().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("film.bmp 파일을 열 수 없습니다.\r\nBMP, GIF, JPEG, PNG 이미지 파일이 아닙니다."));
    // Under 50 MiB more at the peak: the file is never read whole.
    EXPECT_LT(added, qint64(50) << 20);
    // Its first bytes, and the process's own small reads around them.
    EXPECT_LT(read, 4096);
    std::printf("[ info ] opening a 2 GB non-picture: %lld kB more memory at the peak, %lld bytes read\n",
                (long long)(added >> 10), (long long)read);
}

// Opening a picture holds the picture and little else: no whole-file
// buffer, no second copy for the document.
TEST_F(FileCommandsTest, OpenHoldsLittleMoreThanThePicture)
{
    const int w = 4000, h = 3000;
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = qRgb(x * 7 & 255, y * 3 & 255, (x ^ y) & 255);
    }
    ASSERT_TRUE(SavePicture(img, Path("big.bmp")));
    QStringList files{Path("big.bmp")};
    const QString convert = QStringLiteral("/usr/bin/convert");
    // The JPEG and PNG cases run only where the convert tool is installed.
    if (QFile::exists(convert)) {
        for (const char* name : {"big.jpg", "big.png"}) {
            ASSERT_EQ(QProcess::execute(convert, {Path("big.bmp"), Path(name)}), 0);
            files << Path(name);
        }
    }
    // 4000 x 3000 at 4 bytes a pixel is 48,000,000 bytes; the bound below allows 115%, 55,200,000,
    // so a second full copy would not fit.
    const qint64 picture = qint64(w) * h * 4;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        dialogs.files = {file};
        test::PeakMemory cost;
        if (!cost.Available()) GTEST_SKIP() << "/proc/self/clear_refs cannot reset the peak here";
        Choose(commands->Open);
        const qint64 added = cost.AddedBytes();
        frmPaint* d = host->ActiveDocument();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Buffer().Image().size(), QSize(w, h));
        // JPEG is lossy, so only its size is compared.
        if (!file.endsWith(".jpg")) EXPECT_EQ(d->Buffer().Image(), img);
        EXPECT_LE(added, picture * 115 / 100);
        std::printf("[ info ] opening %s: %.2f x the picture at the peak\n", qPrintable(QFileInfo(file).fileName()),
                    double(added) / double(picture));
        // Closed and flushed before the next file so its memory does not count in the next peak.
        host->CloseDocument(d);
        Docs();
    }
}

TEST_F(FileCommandsTest, AJpegOpensTurnedAsItsExifOrientationSays)
{
    const QString convert = QStringLiteral("/usr/bin/convert");
    if (!QFile::exists(convert)) GTEST_SKIP() << "needs " << convert.toStdString();
    // 40 x 16, red on the left half and blue on the right, stored as a
    // camera held upright stores it: turned a quarter to the left.
    ASSERT_EQ(QProcess::execute(convert, {"-size", "20x16", "xc:red", "-size", "20x16", "xc:blue", "+append",
                                          "-quality", "95", Path("stored.jpg")}),
              0);
    QFile stored(Path("stored.jpg"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QFile camera(Path("camera.jpg"));
    ASSERT_TRUE(camera.open(QIODevice::WriteOnly));
    // EXIF orientation 6 means the stored picture is turned a quarter clockwise for display.
    camera.write(test::WithExifOrientation(stored.readAll(), 6));
    camera.close();
    dialogs.files = {Path("camera.jpg")};
    Choose(commands->Open);
    frmPaint* d = host->ActiveDocument();
    ASSERT_NE(d, nullptr);
    // Upright: 16 wide, 40 high, the stored left half (red) on top.
    ASSERT_EQ(d->Buffer().ScaleWidth(), 16);
    ASSERT_EQ(d->Buffer().ScaleHeight(), 40);
    // Colour keeps red in its low byte and blue in bits 16 to 23, as the two checks read them.
    const Colour top = d->Buffer().Point(8, 5), bottom = d->Buffer().Point(8, 34);
    EXPECT_GT(top & 0xFF, 240u) << std::hex << top;                // red
    EXPECT_GT((bottom >> 16) & 0xFF, 240u) << std::hex << bottom;  // blue
    // Saved, it stays upright (the save writes no orientation).
    Choose(commands->Save);
    const PictureResult back = LoadPicture(Path("camera.jpg"));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    // Reloaded at 16 x 40, so no orientation tag turns it a second time.
    EXPECT_EQ(back.image.size(), QSize(16, 40));
}

}  // namespace
