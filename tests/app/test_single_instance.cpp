// One program per user, with real processes: a second start without files
// shows the warning and ends; one with files hands them to the running
// program and ends quietly; files on the command line open as Open opens
// them; a lock and a socket left by a killed program do not block a start;
// the lock and the socket live only in a folder of the user's own, and
// nothing is handed to another user.
//
// The programs answer and log their message boxes (VOPA_DIALOG_LOG) and the
// windows they show (VOPA_WINDOW_LOG). A damaged file that can still be read
// says so in a box right after its window opened, which shows in the log
// which program opened it.
#include "app/LaterStart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace vopa::test {
namespace {

class SingleInstance : public ::testing::Test {
protected:
    VopaProcesses vopa;

    QString Runtime(const QString& name) const { return vopa.Runtime(name); }
    QString File(const QString& name) const { return vopa.File(name); }
    // Starts vopa logging its boxes and windows to <name>.log and <name>.windows.
    QProcess& Start(const QStringList& args, const QString& name, QProcessEnvironment extra = QProcessEnvironment())
    {
        extra.insert("VOPA_WINDOW_LOG", Runtime(name + ".windows"));
        return vopa.Start(args, Runtime(name + ".log"), extra);
    }
    QList<QStringList> Boxes(const QString& name) const { return VopaProcesses::Boxes(Runtime(name + ".log")); }
    QList<QStringList> WaitForBoxes(const QString& name, int n) const
    {
        return VopaProcesses::WaitForBoxes(Runtime(name + ".log"), n);
    }
    QStringList Windows(const QString& name) const { return VopaProcesses::Windows(Runtime(name + ".windows")); }

    QString DamagedPng(const QString& name)
    {
        QImage img(64, 64, QImage::Format_RGB32);
        std::mt19937 rng(1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rng() | 0xFF000000u);
        EXPECT_TRUE(img.save(File(name), "PNG"));
        QFile f(File(name));
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() * 2 / 3));
        return File(name);
    }
};

TEST_F(SingleInstance, SecondStartShowsTheWarningAndEnds)
{
    QProcess& first = vopa.Start({});
    vopa.WaitUntilRunning();

    const QString log = Runtime("dialogs.log");
    QProcess& second = vopa.Start({}, log);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines[0].split('\t');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0], "message");
    EXPECT_EQ(fields[1], "프로그램 실행 중");
    const QStringList text = fields[2].split("\r\\n");
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text[0], "이미 Tintaro 가 실행 중 입니다.");
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[2], "프로그램에 문제가 생겼다면, 작업 관리자에서 Tintaro 의 프로세스를 종료 하신 뒤 이 프로그램을 "
                       "다시 실행 하십시오.");
    EXPECT_EQ(text[3], "");
    EXPECT_EQ(text[4], "그래도 해결이 되지 않으신다면, Korvane® 고객지원 센터에 연락 주십시오.");
    EXPECT_TRUE(text[5].contains('@'));
    EXPECT_EQ(fields[3], "0");   // OK only
    EXPECT_EQ(fields[4], "48");  // warning icon
}

TEST_F(SingleInstance, TwoFilesOnTheCommandLineOpenTwoDocuments)
{
    vopa.DamagedBitmap("first.bmp");
    DamagedPng("second.png");
    QProcess& first = Start({"first.bmp", File("second.png")}, "first");  // relative to its folder, and whole
    const QList<QStringList> boxes = WaitForBoxes("first", 2);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[0], "first.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[1], "second.png")) << boxes[1].join(": ").toStdString();
    QTest::qWait(300);
    EXPECT_EQ(Boxes("first").size(), 2);
    EXPECT_EQ(first.state(), QProcess::Running);
    const QStringList windows = Windows("first");
    EXPECT_TRUE(windows.contains(File("first.bmp") + " - 100%")) << windows.join(" | ").toStdString();
    EXPECT_TRUE(windows.contains(File("second.png") + " - 100%")) << windows.join(" | ").toStdString();
}

TEST_F(SingleInstance, ASecondStartHandsItsFileToTheFirstAndEndsWithoutAWindow)
{
    QProcess& first = Start({}, "first");
    vopa.WaitUntilRunning();
    vopa.DamagedBitmap("handed.bmp");
    QProcess& second = Start({"handed.bmp"}, "second");
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(Boxes("second").isEmpty());  // no warning, nothing opened there
    EXPECT_TRUE(Windows("second").isEmpty()) << Windows("second").join(" | ").toStdString();
    const QList<QStringList> boxes = WaitForBoxes("first", 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[0], "handed.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_TRUE(Windows("first").contains(File("handed.bmp") + " - 100%")) << Windows("first").join(" | ").toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleInstance, AnUnreadableFileIsReportedAndOpensNothing)
{
    QFile junk(File("junk.gif"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a, but nothing more");
    junk.close();
    QProcess& first = Start({"junk.gif"}, "first");
    const QList<QStringList> boxes = WaitForBoxes("first", 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0][0], "열기");
    EXPECT_TRUE(boxes[0][1].startsWith("junk.gif 파일을 열 수 없습니다.")) << boxes[0][1].toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    // The main window and the splash window, and no document window.
    const QStringList windows = Windows("first");
    EXPECT_TRUE(windows.contains("Korvane Tintaro")) << windows.join(" | ").toStdString();
    for (const QString& w : windows) EXPECT_FALSE(w.contains("junk.gif") || w.endsWith("%")) << w.toStdString();
}

TEST_F(SingleInstance, ALockAndSocketLeftByAKilledProgramDoNotBlockAStart)
{
    QProcess& first = vopa.Start({});
    vopa.WaitUntilRunning();
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_TRUE(QFile::exists(Runtime("vopa.lock")));
    ASSERT_TRUE(QFile::exists(Runtime("vopa.socket")));

    vopa.DamagedBitmap("after.bmp");
    QProcess& second = Start({"after.bmp"}, "second");
    const QList<QStringList> boxes = WaitForBoxes("second", 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[0], "after.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
}

// ---------------------------------------------------------------- privacy

TEST_F(SingleInstance, WithoutARuntimeFolderOfItsOwnTheLockGoesToAPrivateCacheFolder)
{
    QTemporaryDir shared, cache;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));  // everybody's
    for (const QString& runtime : {QString(), shared.path()}) {
        QProcessEnvironment env;
        env.insert("XDG_CACHE_HOME", cache.path());
        env.insert("XDG_RUNTIME_DIR", runtime);
        QProcess& p = Start({}, "first", env);
        const QString folder = cache.filePath("vopa");
        for (int i = 0; i < 1200 && !QFile::exists(folder + "/vopa.socket"); ++i) QTest::qWait(50);
        EXPECT_TRUE(QFile::exists(folder + "/vopa.lock"));
        EXPECT_TRUE(QFile::exists(folder + "/vopa.socket"));
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_TRUE(QDir(shared.path()).isEmpty());
        p.kill();
        p.waitForFinished();
        // and Qt, told the same folder, has nothing to warn about it
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_FALSE(said.contains("QStandardPaths")) << said.toStdString();
    }
}

// The other user of the machine: made for the test when it runs as root.
uid_t OtherUser(gid_t& gid)
{
    const char* const name = "vopa-other";
    if (!getpwnam(name)) QProcess::execute("useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", name});
    const passwd* pw = getpwnam(name);
    if (!pw) return 0;
    gid = pw->pw_gid;
    return pw->pw_uid;
}

// A process of user uid that listens at path (in a folder that user may
// write) and writes the number of bytes it was sent to count once the
// sender has gone.
pid_t ListenAs(uid_t uid, gid_t gid, const QByteArray& path, const QByteArray& count)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 4) != 0) _exit(3);
    const int c = accept(s, nullptr, nullptr);
    long total = 0;
    char buf[4096];
    for (ssize_t n; (n = read(c, buf, sizeof buf)) > 0;) total += n;
    // The count in decimal, without the allocator (this is a forked copy
    // of a threaded process).
    char text[24];
    int at = sizeof text;
    do text[--at] = char('0' + total % 10); while ((total /= 10) > 0);
    const int out = open(count.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || write(out, text + at, size_t(int(sizeof text) - at)) != int(sizeof text) - at) _exit(4);
    _exit(0);
}

TEST_F(SingleInstance, NothingOfAnotherUserIsUsedAndNoFileNameReachesThem)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make a second user and give files to it";
    gid_t otherGid = 0;
    const uid_t other = OtherUser(otherGid);
    if (other == 0) GTEST_SKIP() << "useradd could not make a second user";
    const QString file = vopa.DamagedBitmap("secret name.bmp");

    // A lock of the other user's: not read, not replaced; the start runs
    // alone and opens its file itself.
    {
        QFile lock(Runtime("vopa.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(qlonglong(getpid())) + "\nvopa\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        ASSERT_EQ(chown(QFile::encodeName(lock.fileName()).constData(), other, otherGid), 0);
        QProcess& p = Start({"secret name.bmp"}, "alone");
        const QList<QStringList> boxes = WaitForBoxes("alone", 1);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[0], "secret name.bmp"));
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(Runtime("vopa.lock")).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, other);
        EXPECT_FALSE(QFile::exists(Runtime("vopa.socket")));
        p.kill();
        p.waitForFinished();
        QFile::remove(Runtime("vopa.lock"));
    }

    // The lock is held by a program of the user's; at the socket listens
    // another user: by a socket file of theirs, or by one handed to the
    // user's name. Nothing is sent; the later start warns and ends.
    QLockFile held(Runtime("vopa.lock"));
    ASSERT_TRUE(held.tryLock(0));
    QTemporaryDir theirs;
    ASSERT_EQ(chown(QFile::encodeName(theirs.path()).constData(), other, otherGid), 0);
    for (const bool handedToUser : {false, true}) {
        const QString at = theirs.filePath("listening"), count = theirs.filePath(handedToUser ? "count2" : "count1");
        const pid_t listener = ListenAs(other, otherGid, QFile::encodeName(at), QFile::encodeName(count));
        for (int i = 0; i < 200 && !QFile::exists(at); ++i) QTest::qWait(20);
        ASSERT_TRUE(QFile::rename(at, Runtime("vopa.socket")));
        if (handedToUser) ASSERT_EQ(chown(QFile::encodeName(Runtime("vopa.socket")).constData(), 0, 0), 0);
        const QString name = handedToUser ? "handed" : "foreign";
        QProcess& later = Start({"secret name.bmp"}, name);
        ASSERT_TRUE(later.waitForFinished(60000));
        const QList<QStringList> boxes = Boxes(name);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0][0], "프로그램 실행 중");
        // The listener gets nothing: an aborted connection, or none at all.
        QLocalSocket poke;
        poke.connectToServer(Runtime("vopa.socket"));
        poke.waitForConnected(2000);
        poke.disconnectFromServer();
        int status = 0;
        waitpid(listener, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        QFile counted(count);
        EXPECT_TRUE(counted.open(QIODevice::ReadOnly));
        EXPECT_EQ(counted.readAll(), "0") << (handedToUser ? "socket given to the user" : "socket of theirs");
        QFile::remove(Runtime("vopa.socket"));
    }
}

}  // namespace
}  // namespace vopa::test
