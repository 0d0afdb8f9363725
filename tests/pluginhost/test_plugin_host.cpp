// The plug-in host: finding the plug-ins, the Filters menu, and the exchange
// with real plug-in processes (twirlfx and small scripts).
#include "PluginHostFixture.h"
#include "platform/Picture.h"
#include "platform/ui/QtDialogs.h"
#include "support/TwirlReference.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

using namespace vopa;
using namespace vopa::test;

namespace {

// Deep copy of the surface's image, so a comparison sees the pixels as they were at the call and
// not what later writes to the surface put there.
QImage ImageOf(Surface& s) { return s.Image().copy(); }

// The whole contents of the file, or an empty array when it cannot be opened, so a missing file
// never equals expected non-empty contents.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PluginList, CaptionsAndListing)
{
    // The expected captions show the rules: a lowercase .exe suffix is dropped, even before a
    // further suffix such as .old; an upper-case .EXE is kept; a lowercase first letter is raised.
    const struct { const char* file; const char* caption; } captions[] = {
        {"twirlfx", "Twirlfx"}, {"filter.exe", "Filter"}, {"blur.exe.old", "Blur"}, {"Sharp.EXE", "Sharp.EXE"},
        {"1st.exe", "1st"},     {"흐림.exe", "흐림"},      {"x", "X"}};
    for (const auto& c : captions)
        EXPECT_EQ(PluginCaption(QString::fromUtf8(c.file)), QString::fromUtf8(c.caption)) << c.file;

    TemporaryProgramFolder folder;
    // A filters folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(ListPlugins(folder.File("filters")).isEmpty());  // no folder
    for (const char* name : {"zeta", "alpha.exe", "Beta.EXE", ".hidden", "m&m"})
        ASSERT_TRUE(folder.Install(QStringLiteral(VOPA_TEST_PLUGINS "/nothing.sh"), QString::fromUtf8(name)));
    // readme.exe is installed with false as the last argument, and the expected listing leaves it
    // out, together with .hidden and the folder.exe directory.
    ASSERT_TRUE(folder.Install(QStringLiteral(VOPA_TEST_PLUGINS "/nothing.sh"), "readme.exe", false));
    QDir(folder.File("filters")).mkdir("folder.exe");
    QStringList tags, shown;
    for (const PluginEntry& e : ListPlugins(folder.File("filters"))) {
        tags << e.Tag;
        shown << e.Caption;
    }
    // Tags are the file names in order without regard to case (alpha, Beta, m&m, zeta), and each
    // caption is made from its tag by the rules above.
    EXPECT_EQ(tags, (QStringList{"alpha.exe", "Beta.EXE", "m&m", "zeta"}));
    EXPECT_EQ(shown, (QStringList{"Alpha", "Beta.EXE", "M&m", "Zeta"}));
}

TEST_F(PluginHostTest, MenuListsThePluginsAndFollowsTheActiveDocument)
{
    // Before any plug-in: the one entry saying there is none.
    api->LoadPlugins();
    // With no plug-ins, Filter holds a single placeholder action whose data is empty, unlike every
    // real entry, which carries its file name.
    ASSERT_EQ(api->Filter.size(), 1);
    EXPECT_EQ(api->Filter[0]->text(), "존재하지 않습니다.");
    EXPECT_TRUE(api->Filter[0]->data().toString().isEmpty());

    // With a second argument, InstallScript puts the named script in under another file name.
    for (const char* name : {"twirlfx", "blur.exe", "m&m"}) ASSERT_TRUE(folder.InstallScript("nothing", name));
    api->LoadPlugins();
    QStringList texts, tags;
    for (QAction* a : api->Filter) {
        texts << a->text();
        tags << a->data().toString();
    }
    // The text doubles the ampersand to M&&m, so Qt shows a literal & rather than making m a
    // mnemonic; the data keeps the raw file name.
    EXPECT_EQ(texts, (QStringList{"Blur", "M&&m", "Twirlfx"}));
    EXPECT_EQ(tags, (QStringList{"blur.exe", "m&m", "twirlfx"}));
    // The PluginFilters submenu holds exactly the Filter actions, in the same order.
    EXPECT_EQ(api->PluginFilters->actions(), api->Filter);

    // The menu: disabled effect submenus, the custom effect item, the plug-ins.
    QStringList items;
    // Each item is written as its text, '-' for a separator, plus ' (off)' when disabled, so order
    // and enablement are checked in one comparison.
    for (QAction* a : api->Filters->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(items, (QStringList{"부드러운 효과 (off)", "날카로운 효과 (off)", "특별한 효과 (off)", "-",
                                  "사용자 정의 효과(&C)", "-", "플러그인 필터"}));
    EXPECT_EQ(api->CustomMakeEffect->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));

    // Emitting aboutToShow by hand runs the enabling that opening the menu would run: with no
    // document every plug-in entry is off, and after Open every one is on.
    emit api->Filters->aboutToShow();
    for (QAction* a : api->Filter) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    Open(DistinctPicture(8, 8));
    emit api->Filters->aboutToShow();
    for (QAction* a : api->Filter) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(PluginHostTest, ChoosingTheEntryThatSaysThereIsNoneChangesNothing)
{
    api->LoadPlugins();
    frmPaint* d = Open(DistinctPicture(16, 12));
    // Choosing the placeholder keeps the pixels and Dirty as they were and shows nothing, yet a
    // Temp folder exists afterwards with no exchange file in it.
    Choose(0);
    EXPECT_EQ(ImageOf(d->Buffer()), DistinctPicture(16, 12));
    EXPECT_EQ(d->Doc().Dirty, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(QFileInfo(folder.File("Temp")).isDir());
    EXPECT_FALSE(ExchangeFileExists());
}

TEST_F(PluginHostTest, TwirlfxRoundTripsTheImage)
{
    ASSERT_TRUE(folder.InstallTwirlfx());
    api->LoadPlugins();
    const QImage picture = DistinctPicture(64, 48);
    frmPaint* d = Open(picture);
    // TWIRLFX_PRESS tells the twirlfx process which button to press and a value, and the same
    // value 60 goes to ReferenceTwirl for the expected pixels.
    qputenv("TWIRLFX_PRESS", "ok:60");
    Choose(0);
    EXPECT_EQ(ImageOf(d->Buffer()), ReferenceTwirl(picture, 60));
    // Dirty is -1 after an applied filter, against 0 when nothing changed.
    EXPECT_EQ(d->Doc().Dirty, -1);
    EXPECT_EQ(d->Doc().UndoOf(d->Buffer()).ToImage(), picture);  // the undo copy holds the image as it was
    // After the run the host window is enabled again, no override cursor is left, the exchange
    // file is gone and no twirlfx.log was written.
    EXPECT_TRUE(host->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ExchangeFileExists());
    EXPECT_TRUE(QFileInfo(folder.File("Temp")).isDir());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFile::exists(logDir.filePath("twirlfx.log")));

    // Cancelled: nothing changes, the earlier undo copy stays.
    const QImage twirled = ImageOf(d->Buffer());
    // Dirty is cleared first so the cancel can be shown to leave it at 0, and the undo copy must
    // still hold the original picture, not the twirled one.
    d->SetDirtyFalse();
    qputenv("TWIRLFX_PRESS", "cancel:30");
    Choose(0);
    EXPECT_EQ(ImageOf(d->Buffer()), twirled);
    EXPECT_EQ(d->Doc().Dirty, 0);
    EXPECT_EQ(d->Doc().UndoOf(d->Buffer()).ToImage(), picture);
    EXPECT_FALSE(ExchangeFileExists());
}

TEST_F(PluginHostTest, TwirlfxRoundTripsTheSelection)
{
    ASSERT_TRUE(folder.InstallTwirlfx());
    api->LoadPlugins();
    const QImage picture = DistinctPicture(80, 60);
    frmPaint* d = Open(picture);
    // A floating selection of 30 x 20 at (10, 15) with pixels of its own.
    Document& doc = d->Doc();
    // A mirrored pattern, so the selection's pixels differ from the image beneath it and a filter
    // applied to the wrong one shows.
    const QImage lifted = DistinctPicture(30, 20).mirrored(true, false);
    // The floating selection is set up directly: its size, its pixels written over its full
    // bounds, its position (10, 15) and a matching SelectArea.
    doc.BufferSelected.SetScaleSize(30, 20);
    QRect all = doc.BufferSelected.Bounds();
    doc.BufferSelected.BeginWrite(all) = lifted;
    doc.BufferSelected.Left = 10;
    doc.BufferSelected.Top = 15;
    doc.SelectArea = {true, 10, 15, 30, 20};
    const QRect place(10, 15, 30, 20);

    // A negative value, checked against ReferenceTwirl of the lifted pixels alone, so only the
    // selection may go through the filter.
    qputenv("TWIRLFX_PRESS", "ok:-80");
    Choose(0);
    const QImage expected = ReferenceTwirl(lifted, -80);
    EXPECT_EQ(ImageOf(doc.BufferSelected), expected);
    EXPECT_EQ(doc.UndoOf(doc.BufferSelected).ToImage(), lifted);
    // Stamped into the image at its place; the rest of the image as it was.
    const QImage image = ImageOf(doc.Buffer);
    EXPECT_EQ(image.copy(place), expected);
    // Every pixel outside the 30 x 20 rectangle is compared with the original 80 x 60 picture;
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (!place.contains(x, y)) ASSERT_EQ(image.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(doc.Dirty, -1);
    EXPECT_FALSE(ExchangeFileExists());
}

TEST_F(PluginHostTest, FailingPluginsLeaveTheImageAsItWas)
{
    folder.MakeFilters();
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    // A 3 x 2 small.bmp, the size that the othersize message reports.
    ASSERT_TRUE(SavePicture(small, folder.File("filters/small.bmp")));
    // Each script is paired with the exact text the host must show, lines split by \r\n; the 32 x
    // 24 in the othersize text is the picture opened below.
    const struct { const char* script; const char* message; } cases[] = {
        {"crash", "crash 필터가 비정상적으로 끝났습니다.\r\n이미지는 바뀌지 않았습니다."},
        {"garbage", "garbage 필터가 돌려준 파일을 읽을 수 없습니다.\r\nBMP, GIF, JPEG, PNG 이미지 파일이 아닙니다.\r\n"
                    "이미지는 바뀌지 않았습니다."},
        {"deletes", "deletes 필터가 돌려준 파일을 읽을 수 없습니다.\r\n파일을 찾을 수 없습니다.\r\n이미지는 바뀌지 않았습니다."},
        {"truncated", "truncated 필터가 돌려준 파일을 읽을 수 없습니다.\r\n파일이 손상되었습니다.\r\n이미지는 바뀌지 않았습니다."},
        {"othersize", "othersize 필터가 크기가 다른 이미지(3 x 2)를 돌려주었습니다. 보낸 이미지는 32 x 24입니다.\r\n"
                      "이미지는 바뀌지 않았습니다."},
        {"unstartable", "unstartable 필터를 실행할 수 없습니다.\r\n이미지는 바뀌지 않았습니다."},
        {"notext", "notext 필터를 실행할 수 없습니다.\r\n이미지는 바뀌지 않았습니다."},
        {"nothing", nullptr},  // cancelled: normal use, nothing said
    };
    for (const auto& c : cases) ASSERT_TRUE(folder.InstallScript(QString::fromUtf8(c.script)));
    // Temp is made by hand because RunPlugin does not make it, as the next test shows.
    QDir(folder.Path()).mkdir("Temp");
    const QImage picture = DistinctPicture(32, 24);
    frmPaint* d = Open(picture);
    // One document serves every case, so each case also shows the failures before it left the
    // image, Dirty and the undo history alone; messages are cleared each time so a count of one is
    // exact.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        dialogs.messages.clear();
        api->RunPlugin(QString::fromUtf8(c.script));
        EXPECT_EQ(ImageOf(d->Buffer()), picture);
        EXPECT_EQ(d->Doc().Dirty, 0);
        EXPECT_FALSE(d->Doc().CanUndo());  // an opened picture: nothing to undo
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text.toStdString(), c.message);
            EXPECT_EQ(dialogs.messages[0].title, "플러그인 필터");
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        EXPECT_FALSE(ExchangeFileExists());
        EXPECT_TRUE(host->isEnabled());
    }
}

TEST_F(PluginHostTest, OnlyAnExecutableFileIsStartedAndOnlyWithTheExchangeFileWritten)
{
    frmPaint* d = Open(DistinctPicture(10, 10));
    const QString ran = folder.File("filters/ran");
    // The window item's "filter.exe" that is not there, and a file that is
    // no program: nothing happens, not even the export.
    api->RunPlugin(QStringLiteral("filter.exe"));
    ASSERT_TRUE(folder.Install(QStringLiteral(VOPA_TEST_PLUGINS "/marks.sh"), "data.exe", false));
    api->RunPlugin(QStringLiteral("data.exe"));
    // The ran file is where marks.sh writes its arguments (see below), so its absence shows
    // nothing was started.
    EXPECT_FALSE(QFile::exists(ran));
    EXPECT_FALSE(QFile::exists(folder.File("Temp")));
    EXPECT_TRUE(dialogs.messages.empty());

    // A program, but no Temp folder (the window item does not make one):
    // the picture cannot be handed over, so the program is not started.
    ASSERT_TRUE(folder.InstallScript("marks", "filter.exe"));
    api->RunPlugin(QStringLiteral("filter.exe"));
    EXPECT_FALSE(QFile::exists(ran));
    // Exactly one message; only its start is compared, so the reason after it may vary.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("filter.exe 필터에 넘길 이미지를 저장하지 못했습니다."));
    EXPECT_EQ(ImageOf(d->Buffer()), DistinctPicture(10, 10));

    // With the folder it runs, with the exchange path as its one argument,
    // and told the main window's id.
    QDir(folder.Path()).mkdir("Temp");
    api->RunPlugin(QStringLiteral("filter.exe"));
    // ran holds the exchange path Temp/filter.bmp, then the host window's id, one per line.
    EXPECT_EQ(Bytes(ran), folder.File("Temp/filter.bmp").toLocal8Bit() + "\n" + QByteArray::number(host->winId()) + "\n");
    // Still one message: the run itself adds none to the earlier failure.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PluginHostTest, APluginRemovedAfterStartUpIsReportedAndTheExchangeFolderIsPrivate)
{
    ASSERT_TRUE(folder.InstallScript("nothing"));
    api->LoadPlugins();
    frmPaint* d = Open(DistinctPicture(10, 10));
    // Removed after LoadPlugins, so the menu still offers the entry but starting it fails.
    ASSERT_TRUE(QFile::remove(folder.File("filters/nothing")));
    Choose(0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "nothing 필터를 실행할 수 없습니다.\r\n이미지는 바뀌지 않았습니다.");
    EXPECT_EQ(dialogs.messages[0].title, "플러그인 필터");
    EXPECT_EQ(ImageOf(d->Buffer()), DistinctPicture(10, 10));
    // The folder that receives the user's pictures was made for the user alone.
    struct stat st;
    // stat rather than QFileInfo to get the raw mode; masking with 07777 keeps the permission,
    // setuid, setgid and sticky bits, which must be exactly 0700.
    ASSERT_EQ(::stat(QFile::encodeName(folder.File("Temp")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(PluginHostTest, ALinkAtTheExchangePathIsReplacedNotFollowed)
{
    ASSERT_TRUE(folder.InstallScript("nothing"));
    api->LoadPlugins();
    QDir(folder.Path()).mkdir("Temp");
    const QString victim = logDir.filePath("victim.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    // A symbolic link at the exchange path, pointing to a file outside Temp; writing through it
    // would change victim.txt, so its unchanged contents show the link was replaced.
    ASSERT_TRUE(QFile::link(victim, folder.File("Temp/filter.bmp")));
    Open(DistinctPicture(12, 12));
    Choose(0);
    EXPECT_EQ(Bytes(victim), "keep me");
    EXPECT_FALSE(ExchangeFileExists());
}

TEST_F(PluginHostTest, HostKeepsProcessingEventsWhileThePluginRuns)
{
    ASSERT_TRUE(folder.InstallScript("sleeps"));
    api->LoadPlugins();
    Open(DistinctPicture(12, 12));
    // 0.6 in VOPA_TEST_SLEEP, with a 50 ms timer, leaves room for at least four ticks while a
    // plug-in runs.
    qputenv("VOPA_TEST_SLEEP", "0.6");
    int ticks = 0, disabled = 0, busy = 0;
    QTimer timer;
    // The timer fires only if the event loop keeps turning during Choose; each tick during a run
    // checks that the window is disabled and the wait cursor is shown.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!api->Running()) return;
        ++ticks;
        disabled += !host->isEnabled();
        busy += QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    timer.start(50);
    Choose(0);
    qunsetenv("VOPA_TEST_SLEEP");
    EXPECT_GE(ticks, 4);
    // Every counted tick saw the disabled window and the wait cursor, not just some of them.
    EXPECT_EQ(disabled, ticks);
    EXPECT_EQ(busy, ticks);
    EXPECT_TRUE(host->isEnabled());
    EXPECT_FALSE(api->Running());
}

namespace {

// Whether a process still runs: there, and not a zombie waiting to be reaped.
bool Alive(qint64 pid)
{
    // A missing stat file means the process is gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The line reads 'pid (comm) state ...', and comm may contain ')' or spaces, so the state
    // letter is found two bytes past the last ')': in '42 (waits.sh) S' it is the 'S'.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line[close + 2] != 'Z';
}

// The process ids waits.sh wrote (its own, which is its group's, and its
// child's); empty until it has written them.
QList<qint64> WaitingPids(const TemporaryProgramFolder& folder)
{
    QList<qint64> out;
    // The numbers are separated by spaces; empty pieces are skipped, so a missing file gives an
    // empty list.
    for (const QByteArray& n : Bytes(folder.File("filters/pids")).trimmed().split(' '))
        if (!n.isEmpty()) out << n.toLongLong();
    return out;
}

}  // namespace

TEST_F(PluginHostTest, EscAndTheMainWindowsCloseAskToStopAHangingPlugin)
{
    ASSERT_TRUE(folder.InstallScript("waits"));
    api->LoadPlugins();
    const QImage picture = DistinctPicture(20, 16);
    frmPaint* d = Open(picture);
    // The recorded answers in order: No for the Esc, dismissed for the first close, Yes for the
    // second close.
    dialogs.answers = {vbNo, vbDismissed, vbYes};
    QList<qint64> pids;
    bool waitingAfterNo = false, waitingAfterDismiss = false, groupOwn = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The checks run once, while a plug-in runs and before the ids were read; with fewer than
        // two ids it tries again on the next tick.
        if (!api->Running() || !pids.isEmpty()) return;
        pids = WaitingPids(folder);
        if (pids.size() != 2) {
            pids.clear();
            return;
        }
        // The script leads its own process group, its child is in that group and the test process
        // is not, so the group can be signalled without reaching the host.
        groupOwn = ::getpgid(pid_t(pids[0])) == pid_t(pids[0]) && ::getpgid(pid_t(pids[1])) == pid_t(pids[0]) &&
                   ::getpgid(0) != pid_t(pids[0]);
        QTest::keyClick(host.get(), Qt::Key_Escape);  // No: it goes on
        waitingAfterNo = api->Running() && Alive(pids[0]) && Alive(pids[1]);
        host->close();  // the box's own close: it goes on
        // Dismissing the question must not let the close go through and hide the main window.
        waitingAfterDismiss = api->Running() && Alive(pids[0]) && host->isVisible();
        host->close();  // Yes: stopped
    });
    timer.start(20);
    Choose(0);
    timer.stop();

    ASSERT_EQ(pids.size(), 2);
    EXPECT_TRUE(groupOwn);
    EXPECT_TRUE(waitingAfterNo);
    EXPECT_TRUE(waitingAfterDismiss);
    // Three questions, one for each Esc or close, and no failure report after the stop.
    ASSERT_EQ(dialogs.messages.size(), 3u);  // no message after the stop
    for (const MessageRequest& m : dialogs.messages) {
        EXPECT_EQ(m.text, "플러그인 실행을 중지하시겠습니까?");
        EXPECT_EQ(m.title, "플러그인 필터");
        EXPECT_EQ(m.buttons, vbYesNo);
        EXPECT_EQ(m.defaultButton, 1);  // No
    }
    // The whole group is gone, the child too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(pids[0]) && !Alive(pids[1]); }));
    EXPECT_EQ(ImageOf(d->Buffer()), picture);
    EXPECT_EQ(d->Doc().Dirty, 0);
    EXPECT_FALSE(ExchangeFileExists());
    // The window whose close asked the question stays shown: Yes stops the plug-in, not the
    // window.
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(host->isEnabled());
    EXPECT_FALSE(api->Running());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PluginHostTest, APluginEndingWhileTheStopQuestionIsOpenClosesItAndIsReadBack)
{
    // Qt's own box this time: it must close by itself.
    QtDialogs qtBoxes;
    // A real QMessageBox through QtDialogs in place of the recording dialogs.
    SetDialogs(&qtBoxes);
    ASSERT_TRUE(folder.InstallScript("waits"));
    api->LoadPlugins();
    const QImage answer = DistinctPicture(20, 16).mirrored(true, true);
    ASSERT_TRUE(SavePicture(answer, folder.File("filters/result.bmp")));
    frmPaint* d = Open(DistinctPicture(20, 16));
    bool asked = false;
    QString text, title;
    bool noByDefault = false;
    QTimer timer;
    // Esc once both ids are written; keyClick does not return until the modal box has closed.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!api->Running() || asked || WaitingPids(folder).size() != 2) return;
        asked = true;
        QTest::keyClick(host.get(), Qt::Key_Escape);  // returns once the box has gone
    });
    QTimer box;
    // This timer still fires inside the box's modal loop: it reads the text, title and default
    // button, then creates filters/go to end the waiting script.
    QObject::connect(&box, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m || !text.isEmpty()) return;
        text = m->text();
        title = m->windowTitle();
        // defaultButton returns a QPushButton, so it is compared with the No button as a
        // QAbstractButton.
        noByDefault = m->defaultButton() && static_cast<QAbstractButton*>(m->defaultButton()) == m->button(QMessageBox::No);
        QFile go(folder.File("filters/go"));  // the plug-in ends now
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    });
    timer.start(20);
    box.start(20);
    Choose(0);
    timer.stop();
    box.stop();

    EXPECT_TRUE(asked);
    EXPECT_EQ(text, "플러그인 실행을 중지하시겠습니까?");
    EXPECT_EQ(title, "플러그인 필터");
    EXPECT_TRUE(noByDefault);
    // No modal widget is left, though no answer was given.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ImageOf(d->Buffer()), answer);  // read back as usual
    // The result was applied, so Dirty is -1 as after a normal run.
    EXPECT_EQ(d->Doc().Dirty, -1);
    EXPECT_FALSE(ExchangeFileExists());
    EXPECT_TRUE(host->isEnabled());
}
