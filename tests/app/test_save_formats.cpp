// Saving in the main window as a user does: Open, a stroke on the view,
// Ctrl+S or Ctrl+D; the file comes out in the format its name says, the
// questions before writing over what the program never showed, and a save
// that fails.
#include "app/MainFixture.h"
#include "platform/Picture.h"
#include "support/NoWriteAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace vopa;
using vopa::test::MainTest;

namespace {

class SaveFormatsTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Others may pass through (the folder is made read-only in one test).
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // File > Open with the dialog answering path; the opened document.
    frmPaint* Open(const QString& path)
    {
        dialogs.files.push_back(path);
        main->Files->Open->trigger();
        QCoreApplication::processEvents();
        frmPaint* d = main->ActiveDocument();
        EXPECT_NE(d, nullptr) << path.toStdString();
        if (d) d->PaintArea->setFocus();
        return d;
    }
    // A red brush stroke across the top left of the view.
    void Paint(frmPaint* d)
    {
        App().tools.CurrentTool = ToolBrush;
        App().colours.Set(0, 0x0000FF);
        Drag(d->PaintArea, QPoint(3, 3), QPoint(12, 5));
        ASSERT_EQ(d->Doc().Dirty, -1);
    }
    static void Key(frmPaint* d, Qt::Key key) { QTest::keyClick(d->PaintArea, key, Qt::ControlModifier); }

    QTemporaryDir dir;
};

const QString kConvert = QStringLiteral("/usr/bin/convert");

bool Convert(const QStringList& args)
{
    return QProcess::execute(kConvert, args) == 0;
}

QImage Sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 9 & 255, y * 5 & 255, 90));
    return img;
}

}  // namespace

TEST_F(SaveFormatsTest, APngPaintedAndSavedWithCtrlSStaysAPng)
{
    ASSERT_TRUE(SavePicture(Sample(40, 30), Path("photo.png")));
    frmPaint* d = Open(Path("photo.png"));
    ASSERT_NE(d, nullptr);
    Paint(d);
    ASSERT_NE(d->Buffer().Image(), Sample(40, 30));
    Key(d, Qt::Key_S);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(d->Doc().Dirty, 0);
    EXPECT_TRUE(Bytes(Path("photo.png")).startsWith("\x89PNG\r\n\x1a\n"));
    const PictureResult back = LoadPicture(Path("photo.png"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.image, d->Buffer().Image());

    // Save As (Ctrl+D) under a .jpg name writes a JPEG there.
    dialogs.files.push_back(Path("x.jpg"));
    Key(d, Qt::Key_D);
    EXPECT_TRUE(Bytes(Path("x.jpg")).startsWith("\xff\xd8\xff"));
    EXPECT_EQ(d->Buffer().Tag, Path("x.jpg"));
    EXPECT_TRUE(LoadPicture(Path("x.jpg")).ok());
}

TEST_F(SaveFormatsTest, WritingOverWhatWasNeverShownAsksFirst)
{
    if (!QFileInfo(kConvert).isExecutable()) GTEST_SKIP() << "the files are made by ImageMagick";
    const struct {
        const char* name;
        QStringList convert;
        QString question;
    } cases[] = {
        {"two.gif",
         {"-size", "40x30", "xc:orange", "xc:blue"},
         QStringLiteral("two.gif 파일에는 이미지가 여러 장 들어 있습니다.\r\n저장하면 첫 번째 이미지만 "
                        "남습니다.\r\n저장하시겠습니까?")},
        {"clear.png",
         {"-size", "40x30", "xc:orange", "-alpha", "set", "-fill", "none", "-draw", "color 39,29 point"},
         QStringLiteral("clear.png 파일의 투명한 부분은 흰색으로 저장됩니다.\r\n저장하시겠습니까?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromUtf8(c.name));
        ASSERT_TRUE(Convert(c.convert + QStringList{path}));
        const QByteArray old = Bytes(path);
        frmPaint* d = Open(path);
        ASSERT_NE(d, nullptr);
        Paint(d);

        // Ctrl+S: the question, No by default; No and Esc save nothing.
        for (MsgResult answer : {vbNo, vbDismissed}) {
            dialogs.messages.clear();
            dialogs.answers = {answer};
            Key(d, Qt::Key_S);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("저장"));
            EXPECT_EQ(dialogs.messages[0].text, c.question);
            EXPECT_EQ(dialogs.messages[0].buttons, vbYesNo);
            EXPECT_EQ(dialogs.messages[0].defaultButton, 1);
            EXPECT_EQ(Bytes(path), old);
            EXPECT_EQ(d->Doc().Dirty, -1);
        }

        // From the closing question: No keeps the document open and stops the exit.
        dialogs.messages.clear();
        dialogs.answers = {vbYes, vbNo};  // save the changes? yes; write over it? no
        EXPECT_FALSE(main->Files->CloseAllDocuments());
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("이미지 변경"));
        EXPECT_EQ(dialogs.messages[1].text, c.question);
        EXPECT_EQ(Bytes(path), old);
        EXPECT_EQ(main->Documents().size(), 1);
        EXPECT_EQ(d->Doc().Dirty, -1);

        // Yes writes it; the written file holds nothing more to ask about.
        dialogs.messages.clear();
        dialogs.answers = {vbYes};
        Key(d, Qt::Key_S);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(d->Doc().Dirty, 0);
        EXPECT_EQ(LoadPicture(path).image, d->Buffer().Image());
        d->Doc().Dirty = -1;
        dialogs.messages.clear();
        Key(d, Qt::Key_S);
        EXPECT_TRUE(dialogs.messages.empty());
        d->SetDirtyFalse();
        Key(d, Qt::Key_W);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main->Documents().isEmpty());
    }
}

TEST_F(SaveFormatsTest, ASaveThatFailsKeepsTheOldFileAndSaysWhy)
{
    const QString path = Path("kept.gif");
    ASSERT_TRUE(SavePicture(Sample(40, 30), path));
    const QByteArray old = Bytes(path);
    frmPaint* d = Open(path);
    ASSERT_NE(d, nullptr);
    Paint(d);
    {
        vopa::test::NoWriteAccess readOnly(dir.path());
        Key(d, Qt::Key_S);
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("저장"));
    EXPECT_EQ(dialogs.messages[0].text, path + QStringLiteral(" 파일에 저장하지 못했습니다.\r\n쓰기 권한이 없습니다."));
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(d->Doc().Dirty, -1);
}
