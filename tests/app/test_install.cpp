// `cmake --install` into a temporary prefix: the layout, a menu entry that
// desktop-file-validate accepts, the icon at every size; the installed
// program finds its plug-ins and shipped swatches there, and what it writes
// goes to the user's folders.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "colours/SwatchFile.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/ProgramFolder.h"
#include "support/Sandbox.h"
#include "support/TwirlReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vopa::test {
namespace {

// Reads through Sandbox::ReadAll, so that every file in these tests is read the same way.
QByteArray ReadAll(const QString& path) { return Sandbox::ReadAll(path); }

// Puts an environment variable back when it goes.
class EnvironmentVariable {
public:
    // Records whether the variable was set, and its old value, before overwriting it. name_ keeps
    // the caller's pointer, so the name must outlive this object, as string literals do.
    EnvironmentVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    // Restores the old value if there was one; otherwise it removes the variable.
    ~EnvironmentVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The install runs once per suite, into a prefix that every test here shares.
class Installed : public ::testing::Test {
protected:
    // Runs cmake --install of the build folder into a fresh temporary prefix. installed_ is true
    // only if the install finished within 120 s, exited normally and returned 0. The merged output
    // is kept for the failure message.
    static void SetUpTestSuite()
    {
        prefix_ = new QTemporaryDir;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VOPA_CMAKE),
                      {"--install", QStringLiteral(VOPA_BUILD_DIR), "--prefix", prefix_->path()});
        installed_ = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit &&
                     install.exitCode() == 0;
        log_ = QString::fromLocal8Bit(install.readAll());
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the whole prefix.
        delete prefix_;
        prefix_ = nullptr;
    }
    // If the install failed, each test stops at once and reports the install output.
    void SetUp() override { ASSERT_TRUE(installed_) << log_.toStdString(); }

    static QString Bin() { return prefix_->filePath("bin"); }
    // Lib and Data are found from bin using relative paths fixed at build time. cleanPath folds
    // the ".." parts.
    static QString Lib() { return QDir::cleanPath(Bin() + "/" VOPA_BIN_TO_LIB); }
    static QString Data() { return QDir::cleanPath(Bin() + "/" VOPA_BIN_TO_DATA); }
    // The share folder is the parent of the data folder; it holds the menu entry and the icons.
    static QString Share() { return QDir::cleanPath(Data() + "/.."); }
    // The swatch file in the source tree, which the installed copy must match byte for byte.
    static QByteArray ShippedSwatches() { return ReadAll(QStringLiteral(VOPA_SOURCE_DIR "/resources/swatches/Default.swt")); }

    static QTemporaryDir* prefix_;
    static bool installed_;
    static QString log_;
};

QTemporaryDir* Installed::prefix_ = nullptr;
bool Installed::installed_ = false;
QString Installed::log_;

TEST_F(Installed, LayoutMenuEntryAndIcons)
{
    EXPECT_TRUE(QFileInfo(Bin() + "/vopa").isExecutable());
    EXPECT_TRUE(QFileInfo(Lib() + "/filters/twirlfx").isExecutable());
    EXPECT_EQ(ReadAll(Data() + "/swatches/Default.swt"), ShippedSwatches());

    const QString entry = Share() + "/applications/vopa.desktop";
    ASSERT_TRUE(QFile::exists(entry));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {entry});
    // The tool may be absent from the machine, so the test is skipped rather than failed.
    if (!validate.waitForStarted()) GTEST_SKIP() << "desktop-file-validate is missing (scripts/setup.sh installs it)";
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0);
    // Any output means a warning, so even an exit code of 0 is not enough.
    EXPECT_EQ(validate.readAll(), QByteArray()) << "no warnings either";
    const QStringList lines = QString::fromUtf8(ReadAll(entry)).split('\n');
    for (const char* line : {"Name=Tintaro", "Exec=vopa %F", "Icon=vopa",
                             "MimeType=image/bmp;image/gif;image/jpeg;image/png;"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // Each Korean key must exist, and its line must hold at least one Hangul syllable.
    for (const char* key : {"Name[ko]=", "Comment[ko]="}) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key); });
        ASSERT_NE(it, lines.end()) << key;
        EXPECT_TRUE(it->contains(QRegularExpression("[\\x{AC00}-\\x{D7A3}]"))) << it->toStdString();  // Hangul
    }

    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Each size n must load as a PNG of n × n pixels.
        const PictureResult icon = LoadPicture(Share() + QStringLiteral("/icons/hicolor/%1x%1/apps/vopa.png").arg(n));
        ASSERT_TRUE(icon.ok()) << n << ": " << icon.error.toStdString();
        EXPECT_EQ(icon.image.size(), QSize(n, n));
    }
    EXPECT_TRUE(QFile::exists(Share() + "/icons/hicolor/scalable/apps/vopa.svg"));
}

// Installed into the system, the desktop learns of the menu entry and the
// icons at once; a staging install (DESTDIR) leaves that to the package, and
// without the tools the install still succeeds.
TEST_F(Installed, DesktopDatabaseAndIconCacheAreRefreshed)
{
    // The suite's own install (not staged, with the tools on PATH) must have written both caches.
    EXPECT_TRUE(ReadAll(Share() + "/applications/mimeinfo.cache").contains("image/png=vopa.desktop"));
    EXPECT_TRUE(QFile::exists(Share() + "/icons/hicolor/icon-theme.cache"));

    QTemporaryDir noTools;
    // Two installs: one staged, with the normal PATH, and one with PATH set to an empty folder, so
    // that no tool can be found.
    struct Case { const char* what; bool staged; QString path; };
    for (const Case& c : {Case{"staged", true, qEnvironmentVariable("PATH")}, Case{"no tools", false, noTools.path()}}) {
        QTemporaryDir target;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", c.path);
        if (c.staged) env.insert("DESTDIR", target.path());
        QProcess install;
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        // The staged install names /opt/vopa as its prefix, and its files land under DESTDIR at
        // target + /opt/vopa.
        const QString prefix = c.staged ? QStringLiteral("/opt/vopa") : target.path();
        install.start(QStringLiteral(VOPA_CMAKE), {"--install", QStringLiteral(VOPA_BUILD_DIR), "--prefix", prefix});
        ASSERT_TRUE(install.waitForFinished(120000));
        EXPECT_EQ(install.exitCode(), 0) << c.what << ": " << install.readAll().toStdString();
        // For the staged case, the path is target + /opt/vopa + /bin/<bin-to-data>/..; otherwise
        // it is target + /bin/<bin-to-data>/.., since the prefix is the target itself.
        const QString share = QDir::cleanPath(target.path() + (c.staged ? prefix : QString()) + "/bin/" VOPA_BIN_TO_DATA "/..");
        EXPECT_TRUE(QFile::exists(share + "/applications/vopa.desktop")) << c.what;
        // The entry is installed in both cases, but neither case may write the caches.
        EXPECT_FALSE(QFile::exists(share + "/applications/mimeinfo.cache")) << c.what;
        EXPECT_FALSE(QFile::exists(share + "/icons/hicolor/icon-theme.cache")) << c.what;
    }
}

TEST_F(Installed, ProgramFindsItsPluginsAndSwatchesAndWritesToTheUsersFolders)
{
    QTemporaryDir home;
    // User data is redirected into the temporary home; the variable is restored when the test
    // ends.
    EnvironmentVariable data("XDG_DATA_HOME", home.filePath("data"));
    // The plug-in's exchange folder is expected under this runtime folder, in vopa.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString before = ProgramFolder();
    // The program folder is set as if the program had started from the prefix; it is put back at
    // the end.
    SetProgramFolderForTesting(Bin());  // the program as started from the prefix
    ScriptedDialogs dialogs;
    DialogSeam& previousDialogs = Dialogs();
    SetDialogs(&dialogs);
    // Clears the application state, so that the start-up below reads the swatches and plug-ins
    // afresh.
    ResetApp();
    const int shipped = int(ParseSwatches(ShippedSwatches()).size());
    {
        // The window lives only in this block, so it is gone before the user's swatch file is read
        // below.
        frmMain main;
        main.FadeDelayMs = 0;
        StartUp(main);
        // Exactly one plug-in was found in the prefix's library folder, and it is twirlfx.
        ASSERT_EQ(main.Plugins->Filter.size(), 1);
        EXPECT_EQ(main.Plugins->Filter[0]->text(), "Twirlfx");
        EXPECT_EQ(main.Swatches->SwatchCount(), shipped);
        EXPECT_TRUE(dialogs.messages.empty());

        // A plug-in run exchanges its picture in the user's runtime folder.
        frmPaint* d = main.AddDocument(QStringLiteral("제목 없음"), 30, 20, 0xFFFFFF);
        const QImage picture = DistinctPicture(30, 20);
        ASSERT_TRUE(d->InitPicture(picture));
        // The new document, the last sub-window, is made active, since the plug-in runs on the
        // active document.
        main.MDI->setActiveSubWindow(main.MDI->subWindowList().back());
        // 60 matches the amount given to ReferenceTwirl below.
        EnvironmentVariable press("TWIRLFX_PRESS", "ok:60");
        EnvironmentVariable log("VOPA_DIALOG_LOG", home.filePath("twirlfx.log"));
        emit main.mnuFilters->aboutToShow();
        main.Plugins->Filter[0]->trigger();
        EXPECT_EQ(d->Buffer().Image(), ReferenceTwirl(picture, 60));
        EXPECT_TRUE(QFileInfo(runtime + "/vopa").isDir());

        // A new swatch goes to the user's swatch file; the shipped one stays.
        main.Swatches->AddSwatch(RGB(1, 2, 3), QStringLiteral("새 색"));
        // Cleared so that the close below does not stop to ask about saving.
        d->SetDirtyFalse();
        main.close();
    }
    // The user's file holds the shipped swatches plus the new one.
    EXPECT_EQ(ParseSwatches(ReadAll(home.filePath("data/vopa/swatches/default.swt"))).size(), shipped + 1);
    // The shipped file in the prefix stays unchanged.
    EXPECT_EQ(ReadAll(Data() + "/swatches/Default.swt"), ShippedSwatches());
    {
        // The next start reads the user's file.
        ResetApp();
        // A second start, after a reset, must read the user's file and show the added swatch.
        frmMain main;
        main.FadeDelayMs = 0;
        StartUp(main);
        EXPECT_EQ(main.Swatches->SwatchCount(), shipped + 1);
        main.close();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // Nothing was written into the installation.
    EXPECT_FALSE(QFile::exists(Bin() + "/swatches"));
    EXPECT_FALSE(QFile::exists(Bin() + "/Temp"));
    SetDialogs(&previousDialogs);
    SetProgramFolderForTesting(before);
    ResetApp();
}

TEST_F(Installed, ProgramStartsFromThePrefixWithAFreshHome)
{
    QTemporaryDir home, runtime;
    // The runtime folder is owner-only (read, write and search).
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    // XDG_DATA_HOME is removed, so the user data folder falls back to one under the fresh HOME.
    // This is where the final check finds no swatch file.
    env.remove("XDG_DATA_HOME");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    // The offscreen platform lets the program run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString log = runtime.filePath("dialogs.log");
    env.insert("VOPA_DIALOG_LOG", log);
    QProcess vopa;
    vopa.setProcessEnvironment(env);
    // A file it cannot read: its message comes once start-up is over.
    vopa.start(Bin() + "/vopa", {home.filePath("missing.png")});
    // The file named on the command line does not exist, so the program must report it through the
    // dialog log.
    ASSERT_TRUE(vopa.waitForStarted());
    QString boxes;
    // Polls every 50 ms, at most 1200 times (60 s), until the log mentions the file.
    for (int i = 0; i < 1200 && !boxes.contains("missing.png"); ++i) {
        QTest::qWait(50);
        boxes = QString::fromUtf8(ReadAll(log));
    }
    // The message does not end the program; it is still running when it is killed.
    EXPECT_EQ(vopa.state(), QProcess::Running);
    vopa.kill();
    vopa.waitForFinished();
    // Only that message: the shipped swatches were found (a missing swatch
    // file would have been reported first).
    const QStringList lines = boxes.split('\n', Qt::SkipEmptyParts);
    // A single line means no other box came first, such as one about a missing swatch file.
    ASSERT_EQ(lines.size(), 1) << boxes.toStdString();
    EXPECT_TRUE(lines[0].contains("missing.png 파일을 열 수 없습니다.")) << boxes.toStdString();
    // Reading the shipped swatches wrote nothing into the user's data folder.
    EXPECT_FALSE(QFile::exists(home.filePath(".local/share/vopa"))) << "no swatch file written";
}

}  // namespace
}  // namespace vopa::test
