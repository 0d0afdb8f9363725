// The splash window during start-up and the about window of the Help menu:
// their texts, their fades with the shadow, and what start-up shows on the
// splash while it loads.
#include "app/MainFixture.h"

#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "platform/Dialogs.h"

#include <QFontInfo>
#include <QScreen>
#include <QDialog>
#include <QTimer>

using namespace vopa;
using vopa::test::MainTest;

namespace {

const QStringList kStartUpTexts{
    "Lumisheer™ Technology 초기화 중...",
    "색상 견본을 불러 오고 있습니다...",
    "글꼴 목록을 불러 오고 있습니다...",
    "글꼴 형태를 불러 오고 있습니다...",
    "플러그-인(Plug-in) 필터를 불러 오고 있습니다...",
    "GUI를 구성하고 있습니다...",
    "색상 견본을 불러 오고 있습니다...",
};

// Start-up on a fresh main window without fade pauses, with a splash the
// test watches.
class StartUpTest : public ::testing::Test {
protected:
    std::unique_ptr<frmMain> main;
    std::unique_ptr<frmSplash> splash;
    QStringList shown;

    void SetUp() override
    {
        ResetApp();
        shown.clear();
        splash.reset();
        main = std::make_unique<frmMain>();
        main->FadeDelayMs = 0;
        splash = std::make_unique<frmSplash>(main.get());
        QObject::connect(splash.get(), &frmSplash::StatusShown, [this](const QString& t) { shown << t; });
    }
    void TearDown() override
    {
        splash.reset();
        main.reset();
        ResetApp();
    }
};

// Calls probe at every pass of the event loop while a fade runs.
struct Probe {
    QTimer timer;
    explicit Probe(std::function<void()> probe)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, std::move(probe));
        timer.start();
    }
};

frmAbout* OpenAbout(frmMain& m)
{
    m.mnuAbout->trigger();
    return m.findChild<frmAbout*>();
}

}  // namespace

TEST_F(StartUpTest, SplashShowsTheStepsInOrderAndGoesAfterTheSwatches)
{
    struct { bool called = false, splashShown = false, mainEnabled = true; QString file, status; } swatches;
    main->LoadSwatches = [&](const QString& file) {
        swatches = {true, splash->isVisible(), main->isEnabled(), file, splash->lblStatus->text()};
    };
    // Never an enabled main window behind the splash, fades included.
    int passes = 0, enabledBehindSplash = 0;
    Probe probe([&] {
        ++passes;
        if (splash->isVisible() && main->isEnabled()) ++enabledBehindSplash;
    });
    StartUp(*main, *splash);
    probe.timer.stop();
    EXPECT_GT(passes, 100);
    EXPECT_EQ(enabledBehindSplash, 0);

    EXPECT_EQ(shown, kStartUpTexts);
    ASSERT_TRUE(swatches.called);
    EXPECT_EQ(swatches.file, "Default.swt");
    EXPECT_EQ(swatches.status, kStartUpTexts.last());
    // While the swatches load the splash is up and the main window takes no input.
    EXPECT_TRUE(swatches.splashShown);
    EXPECT_FALSE(swatches.mainEnabled);
    // Afterwards the splash is gone, its shadow released, and the main window enabled.
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->Shadow(), nullptr);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(App().tools.CurrentTool, 0);
}

TEST_F(StartUpTest, TheProgramsOwnSplashStaysInFrontOfTheMainWindow)
{
    // Owned by the main window, the splash stays above it also when a
    // message box comes up while the swatches load.
    splash.reset();
    QPointer<frmSplash> seen;
    bool shownAsWindow = false;
    main->LoadSwatches = [&](const QString&) {
        seen = main->findChild<frmSplash*>();
        shownAsWindow = seen && seen->isWindow() && seen->isVisible();
    };
    StartUp(*main);
    EXPECT_TRUE(shownAsWindow);
    EXPECT_TRUE(seen.isNull());  // made for start-up and gone with it
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(StartUpTest, StartUpFinishesWhateverTheSwatchLoadingDoes)
{
    // Nothing behind the swatch step, or a loader that finds no file and
    // says so in a message box (answered by the dialogs seam).
    ScriptedDialogs answers;
    DialogSeam& before = Dialogs();
    SetDialogs(&answers);
    for (bool loader : {false, true}) {
        SetUp();
        if (loader)
            main->LoadSwatches = [](const QString& file) { MsgBox(file + " 파일이 없습니다.", vbOKOnly + vbExclamation); };
        else
            main->LoadSwatches = nullptr;
        StartUp(*main, *splash);
        EXPECT_FALSE(splash->isVisible()) << loader;
        EXPECT_TRUE(main->isEnabled()) << loader;
        EXPECT_EQ(shown, kStartUpTexts) << loader;
        TearDown();
    }
    SetDialogs(&before);
    EXPECT_EQ(answers.messages.size(), 1u);
}

TEST_F(StartUpTest, TheMainWindowTakesNoInputUntilStartUpEnds)
{
    // Ctrl+N and Ctrl+O at every pass of the event loop from the main
    // window's first show on, the fade in included: nothing opens.
    ScriptedDialogs answers;
    DialogSeam& before = Dialogs();
    SetDialogs(&answers);
    int visiblePasses = 0, enabledPasses = 0;
    bool done = false;
    Probe probe([&] {
        if (done || !main->isVisible()) return;
        ++visiblePasses;
        if (main->isEnabled()) ++enabledPasses;
        QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(main.get(), Qt::Key_O, Qt::ControlModifier);
    });
    StartUp(*main, *splash);
    done = true;
    EXPECT_GT(visiblePasses, 50);
    EXPECT_EQ(enabledPasses, 0);
    EXPECT_TRUE(answers.fileRequests.empty());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->isVisible()) << w->windowTitle().toStdString();
    EXPECT_TRUE(main->isEnabled());
    SetDialogs(&before);
}

TEST_F(StartUpTest, SplashLayoutTextsAndFace)
{
    StartUp(*main, *splash);
    EXPECT_EQ(splash->size(), QSize(450, 250));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = splash->screen()->geometry();
    EXPECT_EQ(splash->pos(), QPoint(screen.x() + (screen.width() - 450) / 2, screen.y() + (screen.height() - 250) / 2));
    EXPECT_EQ(splash->MainImage->geometry(), QRect(0, 0, 450, 250));
    EXPECT_EQ(splash->lblStatus->geometry(), QRect(21, 144, 389, 17));
    EXPECT_EQ(splash->lblVersionInfo->geometry(), QRect(21, 177, 389, 17));
    EXPECT_EQ(splash->lblVersionInfo->text(), "Version : 1.1.84 (Beta)");
    for (QLabel* l : {splash->lblStatus, splash->lblVersionInfo}) {
        EXPECT_EQ(l->font().families().value(0), "맑은 고딕");
        EXPECT_EQ(l->font().pointSize(), 9);
        EXPECT_TRUE(l->font().bold());
        // The face actually used draws Korean.
        EXPECT_TRUE(QFontMetrics(l->font()).inFont(QChar(0xAE00)));
    }
}

TEST_F(MainTest, AboutOpensFromHelpAndAClickClosesIt)
{
    for (int opening = 0; opening < 2; ++opening) {
        QPointer<frmAbout> about = OpenAbout(*main);
        ASSERT_TRUE(about);
        EXPECT_TRUE(about->isVisible());
        EXPECT_TRUE(about->isEnabled());
        EXPECT_FALSE(main->isEnabled());
        EXPECT_EQ(about->size(), QSize(450, 250));
        EXPECT_EQ(about->lblStatus->text(), "이 창을 닫으시려면 아무곳이나 클릭 하십시오.");
        EXPECT_EQ(about->lblVersionInfo->text(), "Version : 1.1.84 (Beta)");
        EXPECT_EQ(about->Alpha(), 255);

        // A click anywhere, on the picture or on its labels.
        QWidget* target = opening == 0 ? static_cast<QWidget*>(about->MainImage) : about->lblStatus;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(main->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Made afresh at the next opening.
        EXPECT_TRUE(about.isNull());
    }
}

TEST_F(MainTest, AboutIgnoresClicksWhileItFadesIn)
{
    int clicks = 0;
    bool sawDisabled = false;
    Probe probe([&] {
        frmAbout* about = main->findChild<frmAbout*>();
        if (!about || about->Alpha() >= 255 || clicks > 3) return;
        sawDisabled = sawDisabled || !about->isEnabled();
        QTest::mouseClick(about->MainImage, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        ++clicks;
    });
    frmAbout* about = OpenAbout(*main);
    probe.timer.stop();
    ASSERT_GT(clicks, 0);
    EXPECT_TRUE(sawDisabled);
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(main->isEnabled());
    // After the fade-in the same click closes it.
    QTest::mouseClick(about->MainImage, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MainTest, AboutClosesOnEscapeAndOnTheWindowClose)
{
    for (bool escape : {true, false}) {
        frmAbout* about = OpenAbout(*main);
        ASSERT_TRUE(about);
        if (escape)
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
        EXPECT_FALSE(about->isVisible()) << escape;
        EXPECT_TRUE(main->isEnabled()) << escape;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainTest, ShadowFollowsTheFadesUpTo150)
{
    // Shadows forced on for this test only.
    struct Forced {
        Forced() { clsShadow::ForceAvailable(true); }
        ~Forced() { clsShadow::ForceAvailable(std::nullopt); }
    } forced;
    std::vector<std::pair<int, int>> steps;  // window alpha, shadow opacity
    bool shadowShown = false;
    Probe probe([&] {
        frmAbout* about = main->findChild<frmAbout*>();
        if (!about || !about->isVisible() || !about->Shadow()) return;
        steps.emplace_back(about->Alpha(), about->Shadow()->Transparency());
        shadowShown = shadowShown || (about->Shadow()->Window(ShadowSide::Right) &&
                                      about->Shadow()->Window(ShadowSide::Right)->isVisible());
    });
    frmAbout* about = OpenAbout(*main);
    ASSERT_TRUE(about && about->Shadow());
    EXPECT_EQ(about->Shadow()->Depth(), 10);
    EXPECT_EQ(about->Shadow()->Transparency(), 150);
    const std::size_t fadeIn = steps.size();
    QTest::mouseClick(about->MainImage, Qt::LeftButton);
    probe.timer.stop();

    EXPECT_TRUE(shadowShown);
    ASSERT_GT(fadeIn, 10u);
    ASSERT_GT(steps.size(), fadeIn + 10);
    for (auto [alpha, opacity] : steps) {
        EXPECT_EQ(alpha % 3, 0);
        EXPECT_EQ(opacity, std::min(alpha, 150)) << alpha;
    }
    EXPECT_EQ(steps.front().first, 0);
    EXPECT_EQ(steps[fadeIn - 1].first, 255);
    EXPECT_EQ(steps.back().first, 0);
    EXPECT_EQ(about->Shadow(), nullptr);
}
