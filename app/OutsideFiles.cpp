#include "app/OutsideFiles.h"

#include "app/Instance.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace vopa {

OutsideFiles::OutsideFiles(QWidget& window, std::function<void(const QStringList&)> open)
    : QObject(&window), window_(window), open_(std::move(open))
{
    window_.setAcceptDrops(true);
    // Drops reach whichever widget lies under the pointer (a typing box
    // takes them as text): they are looked at before it sees them.
    qApp->installEventFilter(this);
    waitingTimer_.setSingleShot(true);
    waitingTimer_.setInterval(250);
    connect(&waitingTimer_, &QTimer::timeout, this, &OutsideFiles::OpenWaiting);
}

OutsideFiles::~OutsideFiles() { qApp->removeEventFilter(this); }

void OutsideFiles::Open(const QStringList& paths)
{
    if (exiting_ || paths.isEmpty()) return;
    waiting_ += paths;
    OpenWaiting();
}

bool OutsideFiles::Busy() const { return !window_.isEnabled() || QApplication::activeModalWidget(); }

void OutsideFiles::OpenWaiting()
{
    if (waiting_.isEmpty() || exiting_) return;
    // A document must not appear under a dialog that works on the active
    // one, nor while a box waits for an answer: look again a little later.
    if (Busy()) {
        waitingTimer_.start();
        return;
    }
    open_(std::exchange(waiting_, {}));
}

void OutsideFiles::HandedOver(const QStringList& paths)
{
    Open(paths);
    QWidget* front = &window_;
    if (Busy()) {
        // The dialog that keeps the window busy comes to the front instead,
        // and keeps the keyboard.
        front = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!front && w != &window_ && w->isVisible() && qobject_cast<QDialog*>(w)) front = w;
        if (!front) return;
    }
    if (front->isMinimized()) front->showNormal();
    front->show();
    front->raise();
    front->activateWindow();
}

void OutsideFiles::Serve(InstanceServer& server)
{
    server_ = &server;
    server.SetExiting(exiting_);
    connect(&server, &InstanceServer::FilesHandedOver, this, &OutsideFiles::HandedOver);
}

void OutsideFiles::ExitBegins()
{
    exiting_ = true;
    if (server_) server_->SetExiting(true);
}

void OutsideFiles::ExitCancelled()
{
    exiting_ = false;
    if (server_) server_->SetExiting(false);
    OpenWaiting();
}

QStringList OutsideFiles::DroppedFiles(const QMimeData& data)
{
    QStringList files;
    if (!data.hasUrls()) return files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
    return files;
}

bool OutsideFiles::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != &window_) return false;
    auto* drop = static_cast<QDropEvent*>(e);
    const QStringList files = DroppedFiles(*drop->mimeData());
    if (files.isEmpty()) {
        // Other data is no business of the main window itself; a typing box
        // still takes its text.
        if (w != &window_) return false;
        e->ignore();
        return true;
    }
    drop->acceptProposedAction();
    // Opened after the drop has ended, so that no message box holds up the
    // program the files came from.
    if (type == QEvent::Drop) QMetaObject::invokeMethod(this, [this, files] { Open(files); }, Qt::QueuedConnection);
    return true;
}

}  // namespace vopa
