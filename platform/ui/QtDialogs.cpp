/*
 * Shows the program's message boxes and file dialogs with Qt widgets. When VOPA_DIALOG_LOG is set,
 * it instead logs each request as one tab-separated line and answers from the comma-separated list
 * in VOPA_DIALOG_ANSWERS. InstallQtDialogs hands one of the two static implementations to
 * SetDialogs. An optional event filter logs the title of each window shown, and Korean Qt texts
 * can be installed.
 */
#include "platform/ui/QtDialogs.h"

#include <QPushButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTextStream>
#include <QTranslator>
#include <utility>

namespace vopa {

MsgResult QtDialogs::MessageBox(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title.isEmpty() ? QApplication::applicationName() : r.title);
    box.setText(r.text);
    switch (r.icon) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Each Qt button is paired with the answer it returns; defaultButton indexes this order.
    struct B { QMessageBox::StandardButton b; MsgResult r; };
    std::vector<B> buttons;
    switch (r.buttons) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : buttons) all |= b.b;
    box.setStandardButtons(all);
    // A defaultButton out of range falls back to the first button: -1 becomes a huge size_t, and 2
    // on OK/Cancel exceeds its two buttons.
    box.setDefaultButton(buttons[std::size_t(r.defaultButton) < buttons.size() ? std::size_t(r.defaultButton) : 0].b);
    // Qt would make No the escape button of a Yes/No box; Esc and the
    // title-bar close answer neither there, through a hidden button.
    QAbstractButton* dismiss = nullptr;
    if (r.buttons == vbYesNo) {
        dismiss = box.addButton(QMessageBox::Cancel);
        dismiss->hide();
        box.setEscapeButton(dismiss);
    }
    // open_ points at this box while it runs so CloseOpenMessageBox can reject it; restoring the
    // previous value afterwards hands control back to an outer box when boxes are nested.
    const QPointer<QMessageBox> outer = std::exchange(open_, &box);
    box.exec();
    open_ = outer;
    QAbstractButton* clicked = box.clickedButton();
    // In a Yes/No box, Esc, the close button or no click at all give vbDismissed.
    if (dismiss && (clicked == dismiss || !clicked)) return vbDismissed;
    for (const B& b : buttons)
        if (clicked && box.standardButton(clicked) == b.b) return b.r;
    // Closed with the window's close button: the cancelling answer.
    return r.buttons == vbOKOnly ? vbOK : vbCancel;
}

void QtDialogs::CloseOpenMessageBox()
{
    // QPointer turns null when the box is destroyed, so with no box open this does nothing.
    if (open_) open_->reject();
}

QString QtDialogs::FileDialog(const FileRequest& r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.directory);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilters(r.filters);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
    // Cancelling or an empty selection gives an empty string; otherwise the first selected file.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().front();
}

LoggingDialogs::LoggingDialogs(QString logPath, QStringList answers) : log_(std::move(logPath)), answers_(std::move(answers)) {}

void LoggingDialogs::Log(const QString& line)
{
    // The file is opened afresh for each line; if it cannot be opened, the line is dropped without
    // notice.
    QFile f(log_);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&f) << line << '\n';
}

// Answers are taken in order and trimmed; once they run out, each call gets an empty string.
QString LoggingDialogs::NextAnswer() { return answers_.isEmpty() ? QString() : answers_.takeFirst().trimmed(); }

MsgResult LoggingDialogs::MessageBox(const MessageRequest& r)
{
    QString text = r.text;
    // Escaping newlines keeps each request on one log line.
    text.replace('\n', QStringLiteral("\\n"));
    // Only a defaultButton of 1 is recorded, by or-ing vbDefaultButton2 into the button code.
    const int buttons = r.buttons | (r.defaultButton == 1 ? vbDefaultButton2 : 0);
    Log(QStringLiteral("message\t%1\t%2\t%3\t%4").arg(r.title, text).arg(buttons).arg(r.icon));
    // Matching ignores case; any other answer, including an empty or exhausted one, is passed to a
    // ScriptedDialogs for the reply.
    const QString a = NextAnswer().toLower();
    static const std::pair<const char*, MsgResult> names[] = {{"ok", vbOK}, {"cancel", vbCancel}, {"abort", vbAbort},
                                                              {"retry", vbRetry}, {"ignore", vbIgnore}, {"yes", vbYes},
                                                              {"no", vbNo}, {"dismiss", vbDismissed}};
    for (const auto& [n, v] : names)
        if (a == QLatin1String(n)) return v;
    ScriptedDialogs first;
    return first.MessageBox(r);
}

QString LoggingDialogs::FileDialog(const FileRequest& r)
{
    // The next answer is returned as the chosen path, possibly empty.
    Log(QStringLiteral("file\t%1\t%2").arg(r.title, r.filters.join(QStringLiteral(";;"))));
    return NextAnswer();
}

void InstallQtDialogs()
{
    // Function statics keep the pointer given to SetDialogs valid for the program's run. The
    // logging one is built, and its answers read, only on the first call that sees
    // VOPA_DIALOG_LOG; "ok,,no" gives two answers.
    static QtDialogs qt;
    const QString log = qEnvironmentVariable("VOPA_DIALOG_LOG");
    if (!log.isEmpty()) {
        static LoggingDialogs logging(log, qEnvironmentVariable("VOPA_DIALOG_ANSWERS").split(',', Qt::SkipEmptyParts));
        SetDialogs(&logging);
        return;
    }
    SetDialogs(&qt);
}

namespace {

class WindowLog : public QObject {
public:
    // Parented to qApp, so it is deleted with the application.
    explicit WindowLog(QString path) : QObject(qApp), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Every path returns false, so the filter only watches and never stops an event.
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType type = w->windowType();
        // Tool windows and popups are left out; only top-level windows, dialogs and MDI subwindows
        // are logged.
        if ((w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) || qobject_cast<QMdiSubWindow*>(w)) {
            QFile f(path_);
            if (f.open(QIODevice::Append | QIODevice::Text)) QTextStream(&f) << "window\t" << w->windowTitle() << '\n';
        }
        return false;
    }

private:
    QString path_;
};

}  // namespace

void InstallWindowLog()
{
    const QString log = qEnvironmentVariable("VOPA_WINDOW_LOG");
    if (!log.isEmpty()) qApp->installEventFilter(new WindowLog(log));
}

void InstallKoreanQtTexts()
{
    static QTranslator qtKorean;
    // If the Korean qtbase translation is not in Qt's translations folder, nothing is installed;
    // the static translator outlives its installation.
    if (qtKorean.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtKorean);
}

}  // namespace vopa
