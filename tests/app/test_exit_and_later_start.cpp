// A later start during an Exit: from the moment the exit begins until the
// program ends, the running program tells later starts that it is exiting;
// they keep their files and wait without a window. Here the running program
// is this test's main window with the lock and the socket of a runtime
// folder of its own; the later start is a real vopa.
#include "app/Instance.h"
#include "app/LaterStart.h"
#include "app/MainFixture.h"

#include <QLockFile>

namespace vopa::test {
namespace {

// Answers "이미지 변경" through a step of the test's own, the rest as
// the scripted seam does.
class QuestionDuringExit : public ScriptedDialogs {
public:
    std::function<MsgResult()> onChangedQuestion;
    MsgResult MessageBox(const MessageRequest& r) override
    {
        if (r.title == "이미지 변경" && onChangedQuestion) {
            messages.push_back(r);
            return onChangedQuestion();
        }
        return ScriptedDialogs::MessageBox(r);
    }
};

class ExitWithALaterStart : public MainTest {
protected:
    VopaProcesses vopa;
    QuestionDuringExit seam;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<InstanceServer> server;
    bool toldExiting = false;

    void SetUp() override
    {
        MainTest::SetUp();
        SetDialogs(&seam);
        lock = std::make_unique<QLockFile>(vopa.Runtime("vopa.lock"));
        ASSERT_TRUE(lock->tryLock(0));
        server = std::make_unique<InstanceServer>();
        ASSERT_TRUE(server->Listen(vopa.Runtime("vopa.socket")));
        QObject::connect(server.get(), &InstanceServer::ToldExiting, [this] { toldExiting = true; });
        main->Outside->Serve(*server);
    }
    void TearDown() override
    {
        server.reset();
        lock.reset();
        MainTest::TearDown();
    }
    // Exit with a changed document; while its question is open, a later
    // start names a file and is told that the program is exiting. The
    // question then gets answer.
    QProcess* ExitWhileALaterStartComes(MsgResult answer)
    {
        frmPaint* doc = OpenDocument();
        doc->Doc().Dirty = -1;
        vopa.DamagedBitmap("later.bmp");
        QProcess* later = nullptr;
        seam.onChangedQuestion = [&]() {
            QProcessEnvironment env;
            env.insert("VOPA_WINDOW_LOG", vopa.Runtime("later.windows"));
            later = &vopa.Start({"later.bmp"}, vopa.Runtime("later.log"), env);
            EXPECT_TRUE(QTest::qWaitFor([&] { return toldExiting; }, 60000));
            // It waits, and has shown nothing.
            EXPECT_EQ(later->state(), QProcess::Running);
            EXPECT_TRUE(VopaProcesses::Windows(vopa.Runtime("later.windows")).isEmpty());
            return answer;
        };
        main->Files->Exit->trigger();
        seam.onChangedQuestion = nullptr;
        EXPECT_TRUE(later);
        return later;
    }
    QString LaterLog() const { return vopa.Runtime("later.log"); }
    QStringList LaterWindows() const { return VopaProcesses::Windows(vopa.Runtime("later.windows")); }
};

TEST_F(ExitWithALaterStart, AnsweredNoTheLaterStartOpensItsFileAsTheNewProgram)
{
    QProcess* later = ExitWhileALaterStartComes(vbNo);
    ASSERT_TRUE(later);
    EXPECT_FALSE(main->isVisible());  // the exit went on
    EXPECT_TRUE(main->Documents().isEmpty());
    // Until this program has ended, the later start keeps asking and is
    // told to wait.
    toldExiting = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return toldExiting; }, 60000));
    EXPECT_TRUE(LaterWindows().isEmpty());
    // This program ends: its socket goes and its lock is free.
    server.reset();
    lock.reset();
    const QList<QStringList> boxes = VopaProcesses::WaitForBoxes(LaterLog(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(VopaProcesses::IsDamageWarning(boxes[0], "later.bmp")) << boxes[0].join(": ").toStdString();
    EXPECT_TRUE(LaterWindows().contains("Korvane Tintaro"));
    EXPECT_TRUE(LaterWindows().contains(vopa.File("later.bmp") + " - 100%")) << LaterWindows().join(" | ").toStdString();
    EXPECT_EQ(later->state(), QProcess::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(vopa.Runtime("vopa.socket")); }, 10000));
}

TEST_F(ExitWithALaterStart, CancelledWithEscTheFileOpensInTheRunningProgram)
{
    QProcess* later = ExitWhileALaterStartComes(vbDismissed);
    ASSERT_TRUE(later);
    EXPECT_TRUE(main->isVisible());  // the exit was cancelled
    // The later start hands its file over again; this program takes it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return later->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->Documents().size() == 2; }, 10000));
    ASSERT_EQ(main->Documents().size(), 2);
    EXPECT_EQ(main->Documents()[1]->Buffer().Tag, vopa.File("later.bmp"));
    EXPECT_TRUE(VopaProcesses::Boxes(LaterLog()).isEmpty());
    EXPECT_TRUE(LaterWindows().isEmpty()) << LaterWindows().join(" | ").toStdString();
}

}  // namespace
}  // namespace vopa::test
