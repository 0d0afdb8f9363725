#pragma once
// The seam for message boxes and file dialogs. The program asks Dialogs();
// the real implementation (platform/ui) shows Qt's boxes, tests install a
// scripted one that records every request and answers from a queue, so no
// test ever blocks on a modal box.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace vopa {

// Buttons and answers, with the values of the classic message box calls.
// Buttons and icons add up to a message box style, e.g. vbYesNo | vbCritical.
inline constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
                     vbRetryCancel = 5;
inline constexpr int vbNoIcon = 0, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
// The second button is the default one (Enter), e.g. No in vbYesNo.
inline constexpr int vbDefaultButton2 = 256;
// vbDismissed: a Yes/No box left with Esc or its title-bar close, which is
// neither answer; each caller decides what it means.
enum MsgResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7, vbDismissed = 100 };

struct MessageRequest {
    QString title;
    QString text;
    int buttons = vbOKOnly;
    int icon = vbNoIcon;
    int defaultButton = 0;  // 0 the first button, 1 the second
};

struct FileRequest {
    bool save = false;
    QString title;
    QStringList filters;  // "Name (*.a *.b)" entries
    QString directory;
    QString fileName;
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual MsgResult MessageBox(const MessageRequest& r) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString FileDialog(const FileRequest& r) = 0;
    // Closes the message box that waits for an answer, if one does, as if
    // Esc had been pressed on it (something it asked about went away).
    virtual void CloseOpenMessageBox() {}
};

DialogSeam& Dialogs();
// Installs a seam (not owned); nullptr restores the one installed at start.
void SetDialogs(DialogSeam* seam);

// Convenience: MsgBox(text, buttons + icon, title).
MsgResult MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// Answers from a queue and records every request. An empty queue answers
// message boxes with their default button (the first one, OK or Yes, Abort,
// Retry, unless vbDefaultButton2 says the second) and file dialogs with
// cancel.
class ScriptedDialogs : public DialogSeam {
public:
    std::deque<MsgResult> answers;
    std::deque<QString> files;
    std::vector<MessageRequest> messages;
    std::vector<FileRequest> fileRequests;
    MsgResult MessageBox(const MessageRequest& r) override;
    QString FileDialog(const FileRequest& r) override;
};

}  // namespace vopa
