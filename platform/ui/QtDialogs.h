#pragma once
// The dialogs seam backed by Qt's message boxes and file dialogs. With the
// environment variable VOPA_DIALOG_LOG set to a file path, no box is shown:
// each request is appended to that file as one line and answered from
// VOPA_DIALOG_ANSWERS (comma-separated: ok, cancel, yes, no, abort, retry,
// ignore, dismiss (Esc), or a file path), else with the box's default button
// or cancel. The logged buttons carry vbDefaultButton2 when the second is the
// default. It
// lets a test drive a second process; the variable has no other effect.
#include "platform/Dialogs.h"

#include <QMessageBox>
#include <QPointer>

namespace vopa {

class QtDialogs : public DialogSeam {
public:
    MsgResult MessageBox(const MessageRequest& r) override;
    QString FileDialog(const FileRequest& r) override;
    void CloseOpenMessageBox() override;

private:
    QPointer<QMessageBox> open_;  // the box that waits for an answer
};

class LoggingDialogs : public DialogSeam {
public:
    LoggingDialogs(QString logPath, QStringList answers);
    MsgResult MessageBox(const MessageRequest& r) override;
    QString FileDialog(const FileRequest& r) override;

private:
    void Log(const QString& line);
    QString NextAnswer();
    QString log_;
    QStringList answers_;
};

// Installs the seam the environment asks for.
void InstallQtDialogs();

// With the environment variable VOPA_WINDOW_LOG set to a file path, every
// window the program shows is appended to that file as "window\t<title>":
// its own windows and dialogs and the document windows in the main window's
// frame (menus, tooltips and other pop-ups aside). It lets a test see what a
// second process showed; the variable has no other effect.
void InstallWindowLog();

// Qt's own dialogs and buttons in Korean, whatever the system's language.
void InstallKoreanQtTexts();

}  // namespace vopa
