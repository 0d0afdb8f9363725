// A second start while the program runs shows the warning and ends; both
// starts are real processes.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QProcessEnvironment Env(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.remove("VOPA_DIALOG_LOG");
    return env;
}

}  // namespace

TEST(SingleInstance, SecondStartShowsTheWarningAndEnds)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = QStringLiteral(VOPA_BUILD_DIR "/vopa");

    QProcess first;
    first.setProcessEnvironment(Env(runtime.path()));
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString lockPath = runtime.path() + "/vopa.lock";
    // Wait until the first program holds its lock (no time is asserted).
    for (int i = 0; i < 600 && !QFile::exists(lockPath); ++i) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(lockPath));

    const QString log = runtime.path() + "/dialogs.log";
    QProcess second;
    QProcessEnvironment env = Env(runtime.path());
    env.insert("VOPA_DIALOG_LOG", log);
    env.insert("VOPA_DIALOG_ANSWERS", "ok");
    second.setProcessEnvironment(env);
    second.start(program, {});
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

    first.kill();
    first.waitForFinished();
}
