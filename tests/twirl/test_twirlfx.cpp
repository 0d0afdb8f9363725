// The twirlfx window in this process, and the program itself as a separate
// process, as the paint program starts it.
#include "TwirlProcess.h"
#include "support/TwirlReference.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "plugins/twirl/Twirl.h"
#include "plugins/twirl/frmTwirl.h"
#include "platform/ui/DialogLook.h"

#include <QFile>
#include <QDir>
#include <algorithm>
#include <QSignalSpy>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWindow>
#include <QProcess>
#include <QStandardPaths>

#ifdef VOPA_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vopa;
using namespace vopa::test;

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    // WriteOnly on a QFile truncates, so a file from an earlier pass is replaced whole.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A BMP whose reserved header bytes are set: any rewrite would clear them,
// so an untouched file is recognisable byte for byte.
QByteArray MarkedBmp(const QImage& img)
{
    QByteArray b = EncodeBMP24(img);
    // Bytes 6 to 9 are the BMP header's two reserved 16-bit fields.
    b.replace(6, 4, "VOPA");
    return b;
}

QImage Pixels(const QString& path)
{
    PictureResult r = LoadPicture(path);
    // A failed load is reported but still returns the result's image, so the caller's comparison
    // fails as well.
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.image;
}

class TwirlForm : public ::testing::Test {
protected:
    // Message boxes go to the scripted dialogs, which record them in dialogs.messages instead of
    // showing them.
    void SetUp() override
    {
        SetDialogs(&dialogs);
        // The blank in the name shows up whole in the unreadable-file message.
        path = dir.filePath(QStringLiteral("exchange file.bmp"));
    }
    void TearDown() override
    {
        SetDialogs(nullptr);
        // Setting the budget with 0 after every test keeps a budget lowered by one test from
        // refusing renders in the next.
        SetPictureMemoryBudgetForTesting(0);
    }
    QTemporaryDir dir;
    QString path;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(TwirlForm, SliderShowsTheAmountAndRedrawsThePreview)
{
    Write(path, MarkedBmp(DistinctPicture(40, 30)));
    frmTwirl f;
    ASSERT_TRUE(f.Load(path));
    f.show();
    EXPECT_EQ(f.windowTitle(), "twirlfx - by Korvane®");
    EXPECT_EQ(f.Label1->text(), "0");
    EXPECT_EQ(f.Label2->text(), "회전도:");
    // Slider value 100 is amount 0: the label shows the value minus 100, so 0 reads -100 and 150
    // reads 50.
    EXPECT_EQ(f.HScroll1->value(), 100);
    EXPECT_EQ(f.HScroll1->pageStep(), 50);
    EXPECT_FALSE(f.ProgressB->isVisible());
    // At amount 0 the preview is a cross, so any other value must change it.
    const QImage cross = f.TwirlPicSurface.Image().copy();
    const struct { int value; const char* label; } moves[] = {{0, "-100"}, {200, "100"}, {150, "50"}, {100, "0"}};
    for (const auto& m : moves) {
        f.HScroll1->setValue(m.value);
        EXPECT_EQ(f.Label1->text(), m.label);
        EXPECT_EQ(f.TwirlPicSurface.Image() == cross, m.value == 100) << m.value;
    }
    // Paging by the large step from the end.
    f.HScroll1->setValue(200);
    // One page step of 50 back from 200 gives 150, shown as 50.
    f.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(f.Label1->text(), "50");
    // Paging leaves the focus on the preview.
    EXPECT_EQ(f.focusWidget(), f.TwirlPic);
}

TEST_F(TwirlForm, TheKeyboardSetsTheAmountAndPressesOk)
{
    const QImage picture = DistinctPicture(40, 30);
    Write(path, MarkedBmp(picture));
    frmTwirl f;
    ASSERT_TRUE(f.Load(path));
    f.show();
    f.activateWindow();
    // Key clicks go to the focus widget, which only works once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Tab from the preview reaches the slider.
    f.TwirlPic->setFocus();
    QTest::keyClick(f.TwirlPic, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.HScroll1);
    // Each key moves it and the focus stays, so the next key moves it on.
    const struct { Qt::Key key; const char* label; } keys[] = {
        {Qt::Key_Right, "1"},    {Qt::Key_Right, "2"}, {Qt::Key_Left, "1"},      {Qt::Key_End, "100"},
        {Qt::Key_PageUp, "50"},  {Qt::Key_Home, "-100"}, {Qt::Key_PageDown, "-50"}, {Qt::Key_Down, "-49"},
        {Qt::Key_Up, "-50"},     {Qt::Key_Right, "-49"}};
    // Right and Down add 1, Left and Up take 1, End and Home jump to 100 and -100, PageUp and
    // PageDown move by 50: from -100, PageDown gives -50, then Down -49.
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key);
        EXPECT_EQ(f.Label1->text(), k.label) << QKeySequence(k.key).toString().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), f.HScroll1) << QKeySequence(k.key).toString().toStdString();
    }
    // A click on the handle, which moves nothing, gives it the focus too; a
    // click that moves it hands the focus to the preview.
    f.TwirlPic->setFocus();
    // The handle's rectangle comes from the style in use, so the option mirrors the slider's
    // range, value and steps.
    QStyleOptionSlider opt;
    opt.initFrom(f.HScroll1);
    opt.orientation = Qt::Horizontal;
    opt.minimum = f.HScroll1->minimum();
    opt.maximum = f.HScroll1->maximum();
    opt.sliderPosition = opt.sliderValue = f.HScroll1->value();
    opt.pageStep = f.HScroll1->pageStep();
    opt.singleStep = f.HScroll1->singleStep();
    const QRect knob = f.HScroll1->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, f.HScroll1);
    QTest::mouseClick(f.HScroll1, Qt::LeftButton, {}, knob.center());
    EXPECT_EQ(f.Label1->text(), "-49");
    EXPECT_EQ(QApplication::focusWidget(), f.HScroll1);
    // A point 20 pixels from the right end lies in the trough past the handle at -49.
    QTest::mouseClick(f.HScroll1, Qt::LeftButton, {}, QPoint(f.HScroll1->width() - 20, f.HScroll1->height() / 2));
    EXPECT_EQ(f.Label1->text(), "1");  // one large step towards the click
    EXPECT_EQ(QApplication::focusWidget(), f.TwirlPic);
    // Back on the slider, Enter presses OK.
    QTest::keyClick(f.TwirlPic, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.HScroll1);
    // Left takes the amount from 1 to 0, so OK must write the picture twirled by 0.
    QTest::keyClick(f.HScroll1, Qt::Key_Left);
    QSignalSpy ended(&f, &frmTwirl::Ended);
    QTest::keyClick(f.HScroll1, Qt::Key_Return);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(Pixels(path), ReferenceTwirl(picture, 0));
}

TEST_F(TwirlForm, AnIdThatIsNoWindowChangesNothing)
{
    // Empty, zero, a word and a negative number: none names a window.
    for (const char* bad : {"", "0", "main", "-5"}) {
        frmTwirl f;
        EXPECT_FALSE(KeepAboveWindowId(f, QString::fromLatin1(bad))) << bad;
        // The form may have no native window yet; if it has one, it must be left without a
        // transient parent.
        EXPECT_TRUE(!f.windowHandle() || !f.windowHandle()->transientParent()) << bad;
    }
}

TEST_F(TwirlForm, CancelEscapeAndCloseLeaveTheFileAlone)
{
    const QByteArray before = MarkedBmp(DistinctPicture(20, 20));
    Write(path, before);
    // Way 0 clicks Cancel, way 1 presses Escape and way 2 closes the window.
    for (int way = 0; way < 3; ++way) {
        frmTwirl f;
        ASSERT_TRUE(f.Load(path));
        f.show();
        QSignalSpy ended(&f, &frmTwirl::Ended);
        // Value 180 is amount 80, so any write would change the file's pixels as well as its
        // marked bytes.
        f.HScroll1->setValue(180);
        if (way == 0) QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        if (way == 1) QTest::keyClick(&f, Qt::Key_Escape);
        if (way == 2) f.close();
        EXPECT_EQ(ended.count(), 1) << way;
        EXPECT_FALSE(f.isVisible()) << way;
        // Byte equality with the marked file also shows it was not rewritten with the same pixels.
        EXPECT_EQ(Bytes(path), before) << way;
    }
}

TEST_F(TwirlForm, OkWritesTheTwirledPicture)
{
    const QImage picture = DistinctPicture(50, 36);
    Write(path, MarkedBmp(picture));
    frmTwirl f;
    ASSERT_TRUE(f.Load(path));
    f.show();
    QSignalSpy ended(&f, &frmTwirl::Ended);
    // Value 170 is amount 70.
    f.HScroll1->setValue(170);
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(Pixels(path), ReferenceTwirl(picture, 70));
    // A successful write shows no message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TwirlForm, WhileRenderingTheBarMovesTheWindowRepaintsAndCloseIsIgnored)
{
    // A plain BMP large enough for the render to span many rings.
    Write(path, EncodeBMP24(DistinctPicture(300, 300)));
    frmTwirl f;
    ASSERT_TRUE(f.Load(path));
    f.EventIntervalMs = 0;  // an event pass after every ring
    f.show();
    QSignalSpy ended(&f, &frmTwirl::Ended);

    // Sees every event of the application during the click; it acts only while the form reports
    // Rendering() and never swallows an event.
    struct Watch : QObject {
        frmTwirl* f;
        QList<int> widths;
        int paints = 0, closesIgnored = 0;
        bool disabledThroughout = true;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!f->Rendering()) return false;
            // Each resize of the bar records its width and checks that the form and slider are
            // disabled and the bar's frame is shown.
            if (o == f->Progress && e->type() == QEvent::Resize) {
                widths << f->Progress->width();
                disabledThroughout &= !f->isEnabled() && !f->HScroll1->isEnabled() && f->ProgressB->isVisible();
                // At the fifth width it tries to close the form mid-render; a close that leaves it
                // visible and still rendering counts as ignored.
                if (widths.size() == 5) {
                    f->close();
                    closesIgnored += f->isVisible() && f->Rendering();
                }
            }
            // Paints during the render show that events keep being handled.
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } watch;
    watch.f = &f;
    qApp->installEventFilter(&watch);
    f.HScroll1->setValue(200);
    // The click returns only after the render and the write, so the filter can be removed at once
    // and the results checked.
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    qApp->removeEventFilter(&watch);

    // 1 at the start, then growing from 0 at the outermost ring.
    ASSERT_GT(watch.widths.size(), 20);
    EXPECT_EQ(watch.widths[0], 1);
    EXPECT_EQ(watch.widths[1], 0);
    EXPECT_TRUE(std::is_sorted(watch.widths.begin() + 1, watch.widths.end()));
    // The bar ends as wide as its frame's inside.
    EXPECT_EQ(watch.widths.back(), f.ProgressB->contentsRect().width());
    EXPECT_GT(watch.paints, 0);
    EXPECT_TRUE(watch.disabledThroughout);
    EXPECT_EQ(watch.closesIgnored, 1);
    EXPECT_EQ(ended.count(), 1);  // once, by OK after the render
    // Value 200 is amount 100.
    EXPECT_EQ(Pixels(path), ReferenceTwirl(DistinctPicture(300, 300), 100));
}

TEST_F(TwirlForm, UnreadableFileIsReportedAndLeftAlone)
{
    Write(path, "not a picture");
    frmTwirl f;
    EXPECT_FALSE(f.Load(path));
    // Exactly one message, naming the file without its folder.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "twirlfx");
    EXPECT_EQ(dialogs.messages[0].text, "exchange file.bmp 파일을 열 수 없습니다.\r\nBMP, GIF, JPEG, PNG 이미지 파일이 아닙니다.");
    EXPECT_EQ(Bytes(path), "not a picture");
}

TEST_F(TwirlForm, RenderTooLargeForMemoryIsRefusedBeforeAnythingChanges)
{
    const QByteArray before = MarkedBmp(DistinctPicture(100, 50));
    Write(path, before);
    // At 4 bytes a pixel this holds the 100 x 50 picture, 20000 bytes, but not its render, which
    // needs 13 x 51 = 663 bytes more.
    SetPictureMemoryBudgetForTesting(4 * 100 * 50);  // the picture, but not its render
    frmTwirl f;
    ASSERT_TRUE(f.Load(path));
    // Loading fits the budget; only the render is refused, with a message, and the file keeps its
    // bytes.
    EXPECT_FALSE(f.Render_Twirl(50));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("메모리가 부족합니다")) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(TwirlForm, PressSpecsForHeadlessRuns)
{
    // An ok spec takes an amount from -100 to 100, in any case and with a blank after the colon;
    // an amount out of range or not a number, an unknown word and an empty spec are not
    // understood.
    const struct { const char* spec; bool understood; } cases[] = {
        {"ok:40", true}, {"cancel", true}, {"OK: -100", true}, {"ok:101", false}, {"ok:x", false}, {"yes", false}, {"", false}};
    Write(path, MarkedBmp(DistinctPicture(8, 8)));
    for (const auto& c : cases) {
        frmTwirl f;
        ASSERT_TRUE(f.Load(path));
        EXPECT_EQ(f.PressWhenShown(QString::fromUtf8(c.spec)), c.understood) << c.spec;
    }
    // The arguments after the program's own name are joined with single blanks into one path.
    EXPECT_EQ(frmTwirl::PathFromArguments({"twirlfx", "/tmp/a", "b.bmp"}), "/tmp/a b.bmp");
    EXPECT_EQ(frmTwirl::PathFromArguments({"twirlfx"}), "");
}

// ---------------------------------------------------------------- processes

class TwirlProgram : public ::testing::Test {
protected:
    // Each test gets its own folder, removed with it.
    QTemporaryDir dir;
    QString In(const QString& name) { return dir.filePath(name); }
    // The child logs message boxes here; a test expecting none checks that the file was never
    // created.
    QString Log() { return dir.filePath(QStringLiteral("dialogs.log")); }
};

TEST_F(TwirlProgram, AmountZeroRewritesTheSamePixels)
{
    const QImage picture = DistinctPicture(45, 31);
    const QString path = In(QStringLiteral("pic.bmp"));
    Write(path, MarkedBmp(picture));
    // The press answers OK at amount 0 without a user.
    const TwirlRun run = RunTwirlfx({path}, QStringLiteral("ok:0"), Log());
    ASSERT_TRUE(run.finished);
    EXPECT_NE(Bytes(path), MarkedBmp(picture));  // written anew
    // Yet the pixels are unchanged: amount 0 twirls nothing.
    EXPECT_EQ(Pixels(path), picture);
    EXPECT_FALSE(QFile::exists(Log()));
}

TEST_F(TwirlProgram, WidePictureTwirlsOnlyInsideTheCircleOfItsHeight)
{
    const QImage picture = DistinctPicture(120, 40);
    const QString path = In(QStringLiteral("wide.bmp"));
    // A plain BMP, since only the pixels are compared.
    Write(path, EncodeBMP24(picture));
    ASSERT_TRUE(RunTwirlfx({path}, QStringLiteral("ok:100"), Log()).finished);
    const QImage got = Pixels(path);
    EXPECT_EQ(got, ReferenceTwirl(picture, 100));
    // With the centre at x 60 and radius 20, these columns lie 34 or more from it, outside the
    // twirl.
    for (int y = 0; y < 40; ++y)
        for (int x : {0, 10, 25, 94, 109, 119}) EXPECT_EQ(got.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    EXPECT_NE(got, picture);
}

TEST_F(TwirlProgram, CancelLeavesTheFileByteForByte)
{
    const QString path = In(QStringLiteral("pic.bmp"));
    const QByteArray before = MarkedBmp(DistinctPicture(30, 30));
    Write(path, before);
    // Cancel with an amount given still leaves the marked bytes in place.
    ASSERT_TRUE(RunTwirlfx({path}, QStringLiteral("cancel:80"), Log()).finished);
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(TwirlProgram, NoArgumentEndsWithoutAWindow)
{
    // With a window it would wait for a user that never comes.
    const TwirlRun run = RunTwirlfx({}, QString(), Log());
    // With no argument the program ends by itself within the minute RunTwirlfx waits.
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(Log()));
}

TEST_F(TwirlProgram, UnreadableFileShowsAMessageAndEnds)
{
    const QString path = In(QStringLiteral("broken.bmp"));
    // Starts like a BMP but holds no picture.
    Write(path, "BM not really");
    const TwirlRun run = RunTwirlfx({path}, QString(), Log());
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(Bytes(path), "BM not really");
    // Each log line is tab-separated: the kind, the title, then the text.
    const QList<QByteArray> lines = Bytes(Log()).split('\n');
    ASSERT_GE(lines.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(lines[0]).startsWith("message\ttwirlfx\tbroken.bmp 파일을 열 수 없습니다."))
        << lines[0].toStdString();
}

TEST_F(TwirlProgram, PathWithBlanksArrivesWholeAsOneArgumentOrSeveral)
{
    // A folder with a blank, and a double blank in the file's name.
    QDir(dir.path()).mkdir(QStringLiteral("my pictures"));
    const QString path = In(QStringLiteral("my pictures/a  b.bmp"));
    const QImage picture = DistinctPicture(24, 24);
    // Split on single blanks, "a  b.bmp" gives "a", "" and "b.bmp"; joining them with single
    // blanks brings the double blank back.
    for (const QStringList& args : {QStringList{path}, path.split(QLatin1Char(' '))}) {
        // Rewritten on each pass, since the first pass twirled it.
        Write(path, EncodeBMP24(picture));
        ASSERT_TRUE(RunTwirlfx(args, QStringLiteral("ok:-50"), Log()).finished);
        EXPECT_EQ(Pixels(path), ReferenceTwirl(picture, -50)) << args.join('|').toStdString();
    }
    EXPECT_FALSE(QFile::exists(Log()));
}

#ifdef VOPA_HAVE_XCB
namespace {

// The windows under root whose WM_TRANSIENT_FOR names owner.
std::vector<xcb_window_t> TransientsOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t owner)
{
    std::vector<xcb_window_t> out;
    // xcb allocates each reply and the caller frees it with free; a failed query yields no
    // windows.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // WM_TRANSIENT_FOR holds one window id of 4 bytes; only a child naming owner is kept.
        if (p && xcb_get_property_value_length(p) == 4 &&
            *static_cast<const xcb_window_t*>(xcb_get_property_value(p)) == owner)
            out.push_back(children[i]);
        // free does nothing on a null reply.
        std::free(p);
    }
    std::free(tree);
    return out;
}

}  // namespace

TEST_F(TwirlProgram, ToldOfVopasWindowItStaysAboveIt)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "needs Xvfb: the window ids are those of a real X server";
    // A private X server, which tells its display number on its output.
    QProcess server;
    // -displayfd 1 makes the server write its display number on standard output; tcp listening is
    // off.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.endsWith('\n') && server.waitForReadyRead(20000)) number += server.readAllStandardOutput();
    ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb gave no display";
    const QByteArray display = ":" + number.trimmed();
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // vopa's main window, as far as twirlfx can tell.
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_map_window(c, owner);
    xcb_flush(c);

    const QString path = In(QStringLiteral("pic.bmp"));
    Write(path, MarkedBmp(DistinctPicture(20, 20)));
    QProcess twirlfx;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The owner's id goes as a decimal number, which twirlfx is to keep its window above.
    env.insert("VOPA_MAIN_WINDOW", QString::number(owner));
    env.insert("VOPA_DIALOG_LOG", Log());
    env.remove("TWIRLFX_PRESS");  // it waits for a user
    twirlfx.setProcessEnvironment(env);
    twirlfx.setProcessChannelMode(QProcess::ForwardedChannels);
    twirlfx.start(TwirlfxPath(), {path});
    ASSERT_TRUE(twirlfx.waitForStarted());
    std::vector<xcb_window_t> transients;
    // Polls every 50 ms for up to 600 tries, 30 seconds, stopping once a transient appears or
    // twirlfx exits.
    for (int tries = 0; tries < 600 && transients.empty() && twirlfx.state() == QProcess::Running; ++tries) {
        QTest::qWait(50);
        transients = TransientsOf(c, screen->root, owner);
    }
    // With no press given the program stays open, so it is ended here.
    twirlfx.kill();
    twirlfx.waitForFinished();
    xcb_disconnect(c);
    server.kill();
    server.waitForFinished();
    // Exactly one window names the owner, and no message was logged.
    EXPECT_EQ(transients.size(), 1u);
    EXPECT_FALSE(QFile::exists(Log()));
}
#endif
