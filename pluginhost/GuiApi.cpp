/*
 * Drives the Filters menu and the run of one external plug-in program. BuildMenu and LoadPlugins
 * fill the Filter actions, each carrying a file name as data. FilterClick checks the choice, and
 * RunPlugin writes the exchange picture, starts the process, and waits in a nested event loop with
 * the main window disabled. While it waits, eventFilter swallows keys on the main window and turns
 * Esc or a close into AskToStop, which can kill the plug-in's process group. After the run,
 * ReadBackAnswer loads the file and reports every outcome other than Changed or Unchanged. The
 * flags running_, asking_ and stopped_ and the pointer process_ are shared by these steps and are
 * valid only during one run.
 */
#include "pluginhost/GuiApi.h"

#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DialogLook.h"
#include "pluginhost/Exchange.h"
#include "pluginhost/PluginWindows.h"
#include "pluginhost/frmCustomFilter.h"
#include "tools/Engine.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <csignal>
#include <unistd.h>

namespace vopa {

namespace {
const QString kNone = QStringLiteral("존재하지 않습니다.");
const QString kTitle = QStringLiteral("플러그인 필터");
const QString kUnchanged = QStringLiteral("이미지는 바뀌지 않았습니다.");
}  // namespace

// Only the first case-sensitive ".exe" ends the caption: "blur.exe" gives "Blur" and "a.exe.txt"
// gives "A". A name without ".exe" is kept whole.
QString PluginCaption(const QString& fileName)
{
    const int exe = fileName.indexOf(QStringLiteral(".exe"), 0, Qt::CaseSensitive);
    QString caption = exe >= 0 ? fileName.left(exe) : fileName;
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

QList<PluginEntry> ListPlugins(const QString& folder)
{
    QList<PluginEntry> out;
    const QDir dir(folder);
    // QDir::Hidden is not requested, so hidden files never appear in the list.
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Executable | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files)
        if (f.isFile() && f.isExecutable()) out.append({f.fileName(), PluginCaption(f.fileName())});
    return out;
}

GuiApi::GuiApi(DocumentHost& host, QObject* parent) : QObject(parent), host_(host) {}

GuiApi::~GuiApi() { delete custom_; }

QString GuiApi::ExchangePath() { return Folders().exchange + QStringLiteral("/filter.bmp"); }

void GuiApi::BuildMenu(QMenu* filters)
{
    Filters = filters;
    QMenu* soft = filters->addMenu(QStringLiteral("부드러운 효과"));
    soft->addAction(QStringLiteral("부드럽게"));
    soft->addAction(QStringLiteral("더욱 부드럽게"));
    soft->addSeparator();
    soft->addAction(QStringLiteral("흐리게"));
    soft->addAction(QStringLiteral("더욱 흐리게"));
    QMenu* sharp = filters->addMenu(QStringLiteral("날카로운 효과"));
    sharp->addAction(QStringLiteral("2"));
    QMenu* special = filters->addMenu(QStringLiteral("특별한 효과"));
    special->addAction(QStringLiteral("3"));
    // Disabled as widgets, so that enabling the window again (after start-up,
    // a dialog or a plug-in run) does not enable them with it.
    for (QMenu* m : {soft, sharp, special}) m->setEnabled(false);
    filters->addSeparator();
    CustomMakeEffect = filters->addAction(QStringLiteral("사용자 정의 효과(&C)"), QKeySequence(Qt::SHIFT | Qt::Key_F2),
                                          this, &GuiApi::OpenCustomFilter);
    filters->addSeparator();
    PluginFilters = filters->addMenu(QStringLiteral("플러그인 필터"));
    QAction* none = PluginFilters->addAction(kNone);
    // Entry 0 has no data until LoadPlugins fills it, so choosing it gives an empty name, and
    // RunPlugin returns without doing anything.
    connect(none, &QAction::triggered, this, [this] { FilterClick(0); });
    Filter = {none};
    connect(filters, &QMenu::aboutToShow, this, &GuiApi::UpdateMenu);
    UpdateMenu();
}

void GuiApi::LoadPlugins()
{
    if (!PluginFilters) return;
    const QList<PluginEntry> found = ListPlugins(Folders().plugins);
    if (found.isEmpty()) return;  // Filter(0) keeps saying there is none
    for (int i = 0; i < found.size(); ++i) {
        // Existing actions are reused, starting with entry 0, so the "none" entry becomes the
        // first plug-in. New actions are added only beyond the current list.
        if (i >= Filter.size()) {
            QAction* a = PluginFilters->addAction(QString());
            connect(a, &QAction::triggered, this, [this, i] { FilterClick(i); });
            Filter.append(a);
        }
        QString caption = found[i].Caption;
        // A literal '&' would otherwise mark a mnemonic: "A&B" becomes "A&&B".
        Filter[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        Filter[i]->setData(found[i].Tag);
        Filter[i]->setVisible(true);
    }
    UpdateMenu();
}

void GuiApi::UpdateMenu()
{
    const bool doc = host_.ActiveDocument() != nullptr;
    // Every plug-in entry is enabled only while a document is active.
    for (QAction* a : Filter) a->setEnabled(doc);
}

void GuiApi::FilterClick(int i)
{
    // An index outside Filter, such as a stale one, is ignored.
    if (i < 0 || i >= Filter.size()) return;
    const QString temp = Folders().exchange;
    // Nothing is created where a symlink of that name exists, even a dangling one.
    if (!QFileInfo::exists(temp) && !QFileInfo(temp).isSymLink()) {
        // The pictures handed to plug-ins are the user's own: a private folder.
        QDir().mkpath(QFileInfo(temp).absolutePath());
        // Owner-only permissions apply to the last folder only. The parents are made by mkpath
        // with default permissions.
        QDir().mkdir(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString name = Filter[i]->data().toString();
    const QFileInfo program(QDir(Folders().plugins).filePath(name));
    // The empty name of the "none" entry skips this message and reaches RunPlugin, which returns.
    if (!name.isEmpty() && host_.ActiveDocument() && (!program.isFile() || !program.isExecutable())) {
        // Listed at start-up, gone or changed since.
        MsgBox(QStringLiteral("%1 필터를 실행할 수 없습니다.\r\n%2").arg(name, kUnchanged), vbOKOnly | vbExclamation,
               kTitle);
        return;
    }
    RunPlugin(name);
}

int GuiApi::WaitForProcess(QProcess& process)
{
    // A process that never started or has already ended gives its exit code at once, without
    // entering the loop.
    if (process.state() != QProcess::NotRunning) {
        // The end is signalled through the event loop, which sleeps until
        // something happens: the window repaints, no core spins.
        QEventLoop loop;
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return process.exitCode();
}

void GuiApi::RunPlugin(const QString& name)
{
    // The nested event loop below can deliver another menu choice; this guard keeps runs from
    // nesting.
    if (running_) return;
    frmPaint* doc = host_.ActiveDocument();
    if (!doc || name.isEmpty()) return;
    const QString program = QDir(Folders().plugins).filePath(name);
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return;

    const QString path = ExchangePath();
    QString error;
    if (!SavePictureOwnedPath(ExchangeSurface(doc->Doc()).Image(), path, &error)) {
        MsgBox(QStringLiteral("%1 필터에 넘길 이미지를 저장하지 못했습니다.\r\n%2").arg(name, error),
               vbOKOnly | vbExclamation, kTitle);
        return;
    }

    // The document may be closed while the loop runs. The QPointer becomes null then, so no
    // readback or refresh touches it.
    QPointer<frmPaint> alive(doc);
    QWidget* window = host_.Window();
    running_ = true;
    stopped_ = false;
    window->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QProcess process;
    StartProcess(process, info.absoluteFilePath(), path);
    // This blocks until the start either succeeds or fails.
    const bool started = process.waitForStarted(-1);
    if (started) {
        // The plug-in sees end of input if it reads its standard input.
        process.closeWriteChannel();
        process_ = &process;
        // The filter is installed on the whole application, and only for the wait, so it sees
        // every widget's events.
        qApp->installEventFilter(this);
        // Ending while the stop question is open: the question goes, the
        // answer is read back as usual.
        connect(&process, &QProcess::finished, this, [this] {
            if (asking_) Dialogs().CloseOpenMessageBox();
        });
        WaitForProcess(process);
        qApp->removeEventFilter(this);
        // This is cleared before the local QProcess is destroyed, so AskToStop and eventFilter
        // never use a dead object.
        process_ = nullptr;
    }
    QGuiApplication::restoreOverrideCursor();
    window->setEnabled(true);
    running_ = false;

    if (!started)
        MsgBox(QStringLiteral("%1 필터를 실행할 수 없습니다.\r\n%2").arg(name, kUnchanged), vbOKOnly | vbExclamation,
               kTitle);
    // A stopped run, or one whose document has gone, reads nothing back.
    if (started && alive && !stopped_) {
        if (process.exitStatus() == QProcess::CrashExit)
            MsgBox(QStringLiteral("%1 필터가 비정상적으로 끝났습니다.\r\n%2").arg(name, kUnchanged), vbOKOnly | vbExclamation,
                   kTitle);
        else
            ReadBackAnswer(*alive, name);
    }
    // The exchange file is removed whether or not the run started.
    QFile::remove(path);
    window->activateWindow();
    window->setFocus();
    if (alive) RefreshCanvas(alive->Doc(), alive->Doc().Zoom);
}

void GuiApi::StartProcess(QProcess& process, const QString& program, const QString& path)
{
    process.setProgram(program);
    process.setArguments({path});  // a list: no shell, blanks need no quotes
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The window id is passed as a decimal string.
    env.insert(QString::fromLatin1(kMainWindowVariable), QString::number(host_.Window()->winId()));
    process.setProcessEnvironment(env);
    // A group of its own: stopping the plug-in ends whatever it started too.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
}

void GuiApi::AskToStop()
{
    if (!process_ || asking_ || stopped_) return;
    asking_ = true;
    const MsgResult answer = MsgBox(QStringLiteral("플러그인 실행을 중지하시겠습니까?"),
                                    vbYesNo | vbQuestion | vbDefaultButton2, kTitle);
    asking_ = false;
    // The check is repeated after the question, because the process may have ended, or process_
    // been cleared, while it was open.
    if (answer != vbYes || !process_ || process_->state() == QProcess::NotRunning) return;
    stopped_ = true;
    const pid_t group = pid_t(process_->processId());
    // The negative pid signals the whole group. If that fails, only the plug-in's own pid is
    // killed.
    if (::kill(-group, SIGKILL) != 0) ::kill(group, SIGKILL);
}

bool GuiApi::eventFilter(QObject* o, QEvent* e)
{
    QWidget* main = host_.Window();
    auto* w = qobject_cast<QWidget*>(o);
    // Only widgets inside the main window are affected; the plug-in and the dialogs of this
    // process pass untouched.
    if (!process_ || !w || w->window() != main) return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        e->accept();  // no shortcut either: the key comes as a key and goes nowhere
        return true;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeat is ignored, so holding Esc does not ask again as soon as a question has been
        // answered.
        if (k->key() == Qt::Key_Escape && !k->isAutoRepeat()) AskToStop();
        return true;
    }
    case QEvent::KeyRelease: return true;
    case QEvent::Close:
        // A close sent to a child widget of the main window passes on as usual.
        if (w != main) return false;
        e->ignore();  // the main window stays, whatever the answer
        AskToStop();
        return true;
    case QEvent::WindowActivate:
        if (w == main) RaiseWindowsOfGroup(process_->processId());
        return false;
    default: return false;
    }
}

void GuiApi::ReadBackAnswer(frmPaint& doc, const QString& name)
{
    Surface& target = ExchangeSurface(doc.Doc());
    const PictureResult answer = LoadPicture(ExchangePath());
    switch (ReadBackPicture(doc.Doc(), target, answer)) {
    case ReadBack::Unchanged:
    case ReadBack::Changed: return;
    case ReadBack::Unreadable: {
        // An answer that loaded but carries a warning is reported as a damaged file; a failed load
        // gives the loader's own text.
        const QString why = answer.ok() ? QStringLiteral("파일이 손상되었습니다.") : PictureProblemText(answer);
        MsgBox(QStringLiteral("%1 필터가 돌려준 파일을 읽을 수 없습니다.\r\n%2\r\n%3").arg(name, why, kUnchanged),
               vbOKOnly | vbExclamation, kTitle);
        return;
    }
    case ReadBack::OtherSize:
        MsgBox(QStringLiteral("%1 필터가 크기가 다른 이미지(%2 x %3)를 돌려주었습니다. 보낸 이미지는 %4 x %5입니다.\r\n%6")
                   .arg(name)
                   .arg(answer.image.width())
                   .arg(answer.image.height())
                   .arg(target.ScaleWidth())
                   .arg(target.ScaleHeight())
                   .arg(kUnchanged),
               vbOKOnly | vbExclamation, kTitle);
        return;
    }
}

frmCustomFilter* GuiApi::CustomFilterDialog()
{
    // Created on first use, owned by GuiApi and deleted in its destructor.
    if (!custom_) custom_ = new frmCustomFilter(host_);
    return custom_;
}

void GuiApi::OpenCustomFilter() { CustomFilterDialog()->Open(); }

}  // namespace vopa
