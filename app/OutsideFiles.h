#pragma once
// Picture files that reach the running program from outside the File menu:
// named on the command line, handed over by a later start, dropped anywhere
// on the main window (a document window and its typing box included). They
// open as Open opens them, in order. While the window is disabled (start-up,
// a dialog, a plug-in run) or a box waits for an answer, they wait and open
// afterwards.
//
// The exit policy: from the moment an exit begins (before its first
// question) until the program ends, later starts are told that the program
// is exiting and keep their files; if the exit is cancelled they are heard
// again.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMimeData;
class QWidget;

namespace vopa {

class InstanceServer;

class OutsideFiles : public QObject {
    Q_OBJECT
public:
    // Files for window; open opens a list of files as Open does.
    OutsideFiles(QWidget& window, std::function<void(const QStringList&)> open);
    ~OutsideFiles() override;

    // Opens the files now or, while the window is busy, once it is free.
    // Nothing opens once an exit goes on.
    void Open(const QStringList& paths);
    // Files a later start handed over: they open as Open(paths) opens them,
    // and the window comes to the front, unless a dialog is open: that one
    // keeps the keyboard, and the files open when it has closed.
    void HandedOver(const QStringList& paths);
    // Takes the hand-overs that reach server.
    void Serve(InstanceServer& server);

    // The exit policy, told by the main window's close.
    void ExitBegins();
    void ExitCancelled();
    bool Exiting() const { return exiting_; }

    // The local files of dropped data; nothing for other data.
    static QStringList DroppedFiles(const QMimeData& data);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Busy() const;
    void OpenWaiting();
    QWidget& window_;
    std::function<void(const QStringList&)> open_;
    QPointer<InstanceServer> server_;
    QStringList waiting_;
    QTimer waitingTimer_;
    bool exiting_ = false;
};

}  // namespace vopa
