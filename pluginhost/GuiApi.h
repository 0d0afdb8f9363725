#pragma once
// The Filters menu and the plug-in programs in filters/ beside the program:
// finding them at start-up, and the exchange with one of them. The host
// writes the image (or the floating selection) to Temp/filter.bmp, starts
// the plug-in with that path as its one argument, waits for its end while
// the window keeps repainting, and reads the file back into the image.
//
// A plug-in runs in a process group of its own and is told the main
// window's native id in VOPA_MAIN_WINDOW, so that it can keep its windows
// above it. While it runs, the main window takes no keys; Esc on it, or its
// title-bar close, asks whether to stop the plug-in, and activating it
// raises the plug-in's windows where the window system lets us.
#include "document/DocumentHost.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QProcess>

namespace vopa {

class frmCustomFilter;

struct PluginEntry {
    QString Tag;      // the file name
    QString Caption;  // as the menu shows it
};

// The caption for a plug-in file: the name up to ".exe" where it has one,
// with its first character in upper case.
QString PluginCaption(const QString& fileName);
// The plug-ins in a folder: executable regular files, hidden ones skipped,
// sorted by name. Empty when the folder is missing.
QList<PluginEntry> ListPlugins(const QString& folder);

class GuiApi : public QObject {
    Q_OBJECT
public:
    explicit GuiApi(DocumentHost& host, QObject* parent = nullptr);
    ~GuiApi() override;

    // Fills the "필터(&F)" menu: the disabled effect submenus, the custom
    // effect item and the plug-in submenu with the entry saying there is none.
    void BuildMenu(QMenu* filters);

    QMenu* Filters = nullptr;
    QAction* CustomMakeEffect = nullptr;
    QMenu* PluginFilters = nullptr;  // "플러그인 필터"
    QList<QAction*> Filter;          // one per plug-in; data() is the Tag

    // Lists the plug-ins of filters/ as the Filter entries.
    void LoadPlugins();
    // The Filters menu opens: the plug-in entries follow the active document.
    void UpdateMenu();
    // A Filter entry chosen: makes Temp/ where nothing of that name exists,
    // then runs the plug-in.
    void FilterClick(int i);
    // The exchange with the plug-in file name in filters/ on the active
    // document. Does nothing when there is no document or the name is no
    // executable file.
    void RunPlugin(const QString& name);
    // Returns when the process has ended, processing window events
    // meanwhile without spinning; the result is its exit code.
    static int WaitForProcess(QProcess& process);
    // A plug-in runs: the main window is disabled and stays so.
    bool Running() const { return running_; }
    // Asks whether to stop the running plug-in; Yes ends its process group
    // and the image stays as it was. Does nothing when none runs or the
    // question is already open.
    void AskToStop();

    // The custom effect dialog, loaded at its first opening.
    frmCustomFilter* CustomFilterDialog();
    void OpenCustomFilter();

    // Temp/filter.bmp in the program folder.
    static QString ExchangePath();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ReadBackAnswer(frmPaint& doc, const QString& name);
    // Starts the run's process, told the main window, in a group of its own.
    void StartProcess(QProcess& process, const QString& program, const QString& path);
    DocumentHost& host_;
    frmCustomFilter* custom_ = nullptr;
    bool running_ = false;
    QProcess* process_ = nullptr;  // the running plug-in
    bool asking_ = false;          // the stop question is open
    bool stopped_ = false;         // the user stopped the running plug-in
};

}  // namespace vopa
