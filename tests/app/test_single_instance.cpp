// One program per user, with real processes: a second start without files
// shows the warning and ends; one with files hands them to the running
// program and ends quietly; files on the command line open as Open opens
// them; a lock and a socket left by a killed program do not block a start.
//
// The programs answer and log their message boxes (VOPA_DIALOG_LOG). A
// damaged file that can still be read says so in a box right after its
// window opened, which shows in the log which program opened it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#include "platform/Picture.h"

namespace {

const QString kProgram = QStringLiteral(VOPA_BUILD_DIR "/vopa");

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.isValid());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(files_.isValid());
    }
    void TearDown() override
    {
        for (QProcess* p : {&first_, &second_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    QString Runtime(const QString& name) const { return runtime_.filePath(name); }
    QString File(const QString& name) const { return files_.filePath(name); }

    // Starts vopa; its boxes are answered and logged to log (none: no log).
    void Start(QProcess& p, const QStringList& args, const QString& log = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.remove("VOPA_DIALOG_LOG");
        if (!log.isEmpty()) {
            env.insert("VOPA_DIALOG_LOG", log);
            env.insert("VOPA_DIALOG_ANSWERS", "ok,ok,ok,ok");
        }
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(files_.path());
        p.start(kProgram, args);
        ASSERT_TRUE(p.waitForStarted());
    }
    // Waits until the running program holds its lock and listens.
    void WaitUntilRunning()
    {
        for (int i = 0; i < 1200 && !(QFile::exists(Runtime("vopa.lock")) && QFile::exists(Runtime("vopa.socket"))); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(QFile::exists(Runtime("vopa.lock")));
        ASSERT_TRUE(QFile::exists(Runtime("vopa.socket")));
    }
    // The logged boxes: title and text (line breaks as "\r\n").
    static QList<QStringList> Boxes(const QString& log)
    {
        QFile f(log);
        QList<QStringList> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
            if (fields.size() >= 3 && fields[0] == "message") out << QStringList{fields[1], fields[2]};
        }
        return out;
    }
    // Waits until the log holds n boxes.
    static QList<QStringList> WaitForBoxes(const QString& log, int n)
    {
        for (int i = 0; i < 1200 && Boxes(log).size() < n; ++i) QTest::qWait(50);
        return Boxes(log);
    }

    // A picture file cut short: it opens with a warning.
    QString DamagedBitmap(const QString& name)
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(qRgb(10, 120, 230));
        QByteArray bmp = vopa::EncodeBMP24(img);
        bmp.chop(300);
        QFile f(File(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bmp) == bmp.size());
        return File(name);
    }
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
    static bool IsDamageWarning(const QStringList& box, const QString& fileName)
    {
        return box.value(0) == "열기" && box.value(1).startsWith(fileName + " 파일의 일부가 손상되어 있습니다.");
    }

    QTemporaryDir runtime_, files_;
    QProcess first_, second_;
};

TEST_F(SingleInstance, SecondStartShowsTheWarningAndEnds)
{
    Start(first_, {});
    WaitUntilRunning();

    const QString log = Runtime("dialogs.log");
    Start(second_, {}, log);
    ASSERT_TRUE(second_.waitForFinished(60000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);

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
    DamagedBitmap("first.bmp");
    DamagedPng("second.png");
    const QString log = Runtime("first.log");
    Start(first_, {"first.bmp", File("second.png")}, log);  // relative to its folder, and whole
    const QList<QStringList> boxes = WaitForBoxes(log, 2);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(IsDamageWarning(boxes[0], "first.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_TRUE(IsDamageWarning(boxes[1], "second.png")) << boxes[1].join(": ").toStdString();
    QTest::qWait(300);
    EXPECT_EQ(Boxes(log).size(), 2);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(SingleInstance, ASecondStartHandsItsFileToTheFirstAndEndsWithoutAWindow)
{
    const QString firstLog = Runtime("first.log"), secondLog = Runtime("second.log");
    Start(first_, {}, firstLog);
    WaitUntilRunning();
    DamagedBitmap("handed.bmp");
    Start(second_, {"handed.bmp"}, secondLog);
    ASSERT_TRUE(second_.waitForFinished(60000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_TRUE(Boxes(secondLog).isEmpty());  // no warning, nothing opened there
    const QList<QStringList> boxes = WaitForBoxes(firstLog, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(IsDamageWarning(boxes[0], "handed.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(SingleInstance, AnUnreadableFileIsReportedAndOpensNothing)
{
    QFile junk(File("junk.gif"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a, but nothing more");
    junk.close();
    const QString log = Runtime("first.log");
    Start(first_, {"junk.gif"}, log);
    const QList<QStringList> boxes = WaitForBoxes(log, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0][0], "열기");
    EXPECT_TRUE(boxes[0][1].startsWith("junk.gif 파일을 열 수 없습니다.")) << boxes[0][1].toStdString();
    EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(SingleInstance, ALockAndSocketLeftByAKilledProgramDoNotBlockAStart)
{
    Start(first_, {});
    WaitUntilRunning();
    first_.kill();
    ASSERT_TRUE(first_.waitForFinished());
    ASSERT_TRUE(QFile::exists(Runtime("vopa.lock")));
    ASSERT_TRUE(QFile::exists(Runtime("vopa.socket")));

    DamagedBitmap("after.bmp");
    const QString log = Runtime("second.log");
    Start(second_, {"after.bmp"}, log);
    const QList<QStringList> boxes = WaitForBoxes(log, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(IsDamageWarning(boxes[0], "after.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_EQ(second_.state(), QProcess::Running);
}

}  // namespace
