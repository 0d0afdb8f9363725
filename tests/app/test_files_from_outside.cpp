// Files that reach the running program from outside the File menu: named on
// the command line, handed over by a later start, dropped on the window.
// They open as Open opens them, and wait while the window is busy.
#include "app/frmMain.h"
#include "app/Instance.h"
#include "app/MainFixture.h"
#include "commands/frmNew.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QDropEvent>
#include <QLocalSocket>
#include <QMimeData>
#include <QThread>
#include <QUrl>

namespace vopa::test {
namespace {

class FilesFromOutside : public MainTest {
protected:
    // A 6 x 4 bitmap of one colour.
    QString Bitmap(const QString& name, QRgb colour)
    {
        QImage img(6, 4, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = sandbox.Path(name);
        EXPECT_TRUE(SavePicture(img, path));
        return path;
    }
    QList<frmPaint*> Docs()
    {
        QApplication::processEvents();
        return main->Documents();
    }
    // Delivers a drag to the main window's native window over the middle
    // of over (the window finds the widget under it, as for a real drag)
    // and, when it is taken, the drop; true when the drag was taken.
    bool DragAndDrop(QMimeData* data, QWidget* over)
    {
        const QPoint at = over->mapTo(main.get(), over->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(main->windowHandle(), &enter);
        if (!enter.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(main->windowHandle(), &leave);
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(main->windowHandle(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        return true;
    }
};

TEST_F(FilesFromOutside, EachFileOpensInOrderAndAnUnreadableOneIsReported)
{
    const QString a = Bitmap("a.bmp", qRgb(200, 10, 10));
    // A PNG with half-transparent blue: it shows over white.
    QImage png(3, 2, QImage::Format_ARGB32);
    png.fill(qRgba(0, 0, 255, 64));
    const QString b = sandbox.Path("b.png");
    ASSERT_TRUE(png.save(b, "PNG"));
    const QString missing = sandbox.Path("missing.bmp");

    main->OpenFiles({a, missing, b});
    const QList<frmPaint*> docs = Docs();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0]->Buffer().Tag, a);
    EXPECT_EQ(docs[0]->windowTitle(), a + " - 100%");
    EXPECT_EQ(docs[0]->Buffer().Point(5, 3), RGB(200, 10, 10));
    EXPECT_EQ(docs[1]->Buffer().Tag, b);
    EXPECT_EQ(docs[1]->Buffer().Point(2, 1), RGB(191, 191, 255));
    EXPECT_EQ(main->ActiveDocument(), docs[1]);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "열기");
    EXPECT_EQ(dialogs.messages[0].text, "missing.bmp 파일을 열 수 없습니다.\r\n파일을 찾을 수 없습니다.");
}

TEST_F(FilesFromOutside, FilesWaitWhileTheWindowIsDisabled)
{
    const QString a = Bitmap("a.bmp", qRgb(1, 2, 3));
    // As while a dialog or a plug-in has the window disabled.
    main->setEnabled(false);
    main->OpenFiles({a});
    QTest::qWait(400);
    EXPECT_TRUE(Docs().isEmpty());
    main->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Docs().size() == 1; }, 5000));
    EXPECT_EQ(main->ActiveDocument()->Buffer().Tag, a);
}

TEST_F(FilesFromOutside, DroppedLocalFilesOpenAndOtherDataIsIgnored)
{
    ASSERT_TRUE(main->acceptDrops());
    frmPaint* doc = OpenDocument();
    const QString a = Bitmap("dropped.bmp", qRgb(9, 99, 199));

    // Over a document window and over the frame beside it.
    for (QWidget* over : {static_cast<QWidget*>(doc->PaintArea), static_cast<QWidget*>(main->LeftBar)}) {
        QMimeData text;
        text.setText(a);
        EXPECT_FALSE(DragAndDrop(&text, over));
        QMimeData web;
        web.setUrls({QUrl("https://example.com/picture.bmp")});
        EXPECT_FALSE(DragAndDrop(&web, over));
    }
    EXPECT_EQ(Docs().size(), 1);

    QMimeData files;
    files.setUrls({QUrl("https://example.com/picture.bmp"), QUrl::fromLocalFile(a)});
    ASSERT_TRUE(DragAndDrop(&files, doc->PaintArea));
    QList<frmPaint*> docs = Docs();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[1]->Buffer().Tag, a);
    EXPECT_EQ(docs[1]->Buffer().Point(0, 0), RGB(9, 99, 199));
    EXPECT_TRUE(dialogs.messages.empty());

    // Over an open typing box: the file opens, and the box's text stays as
    // it was; plain text still goes into the box.
    main->MDI->setActiveSubWindow(main->MDI->subWindowList().front());
    QTest::mouseClick(main->Cmd[ToolText], Qt::LeftButton);
    QTest::mouseClick(doc->PaintArea, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(doc->TextInput->isVisible());
    ASSERT_TRUE(DragAndDrop(&files, doc->TextInput));
    docs = Docs();
    ASSERT_EQ(docs.size(), 3);
    EXPECT_EQ(docs[2]->Buffer().Tag, a);
    EXPECT_EQ(doc->TextInput->toPlainText(), "");
    QMimeData text;
    text.setText("글자");
    EXPECT_TRUE(DragAndDrop(&text, doc->TextInput));
    EXPECT_EQ(doc->TextInput->toPlainText(), "글자");
    EXPECT_EQ(Docs().size(), 3);
}

TEST_F(FilesFromOutside, HandedOverFilesWaitBehindAnOpenDialogThatKeepsTheKeyboard)
{
    const QString a = Bitmap("a.bmp", qRgb(1, 2, 3));
    main->Files->NewImage->trigger();
    QWidget* dialog = main->Files->NewDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    main->Outside->HandedOver({a});
    QTest::qWait(400);
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    EXPECT_TRUE(Docs().isEmpty());
    // Closed with Esc: the file opens.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Docs().size() == 1; }, 5000));
    EXPECT_EQ(main->ActiveDocument()->Buffer().Tag, a);
}

TEST_F(FilesFromOutside, HandedOverFilesReachTheServer)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("vopa.socket");
    // Something left at the path by a program that is gone.
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    InstanceServer server;
    ASSERT_TRUE(server.Listen(path));
    QStringList got;
    QObject::connect(&server, &InstanceServer::FilesHandedOver, [&](const QStringList& f) { got = f; });
    const QStringList files{"/tmp/a picture.bmp", "/tmp/그림.png", "/tmp/line\nbreak.gif"};
    // The hand-over waits for the answer, which this thread's events give:
    // a second thread plays the later start.
    // While the program is exiting it says so and takes nothing.
    for (const bool exiting : {true, false}) {
        server.SetExiting(exiting);
        got.clear();
        HandOver handed = HandOver::NotTaken;
        std::unique_ptr<QThread> sender(QThread::create([&] { handed = HandOverFiles(path, files, 10000); }));
        sender->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sender->isFinished(); }, 15000));
        EXPECT_EQ(handed, exiting ? HandOver::Exiting : HandOver::Taken);
        EXPECT_EQ(got, exiting ? QStringList() : files);
    }

    // Nothing else gets a hearing: a wrong start, an oversized claim.
    for (const QByteArray& junk : {QByteArray("hello, world\n"), QByteArray("vopa\0\0\0\1\xff\xff\xff\xff", 12)}) {
        got.clear();
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(junk);
        socket.flush();
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(got.isEmpty());
    }
    // No program there: the hand-over gives up.
    EXPECT_EQ(HandOverFiles(runtime.filePath("nobody.socket"), files, 300), HandOver::NotTaken);
}

TEST(CommandLine, FilesBecomeWholePathsFromTheCurrentFolder)
{
    const QString here = QDir::currentPath();
    EXPECT_EQ(CommandLineFiles({"vopa"}), QStringList());
    EXPECT_EQ(CommandLineFiles({"vopa", "a.bmp", "/pictures/b.png", "../c.gif"}),
              (QStringList{here + "/a.bmp", "/pictures/b.png", QDir::cleanPath(here + "/../c.gif")}));
    EXPECT_EQ(CommandLineFiles({"vopa", "--", "-dash.bmp"}), QStringList{here + "/-dash.bmp"});
}

}  // namespace
}  // namespace vopa::test
