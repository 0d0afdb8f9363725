/*
 * Keeps which dialog seam the program asks: the current one if set, else the first one ever
 * installed, else a built-in scripted fallback that answers every box with its default button.
 * MsgBox splits a classic style number into a request for that seam, and ScriptedDialogs records
 * each request and answers from its queues.
 */
#include "platform/Dialogs.h"

namespace vopa {

namespace {
DialogSeam* g_installed = nullptr;
DialogSeam* g_current = nullptr;
ScriptedDialogs g_fallback;  // before the program installs its real seam
}  // namespace

DialogSeam& Dialogs()
{
    if (g_current) return *g_current;
    return g_installed ? *g_installed : g_fallback;
}

void SetDialogs(DialogSeam* seam)
{
    // Only the first non-null seam becomes the installed one; later calls change just the current
    // seam, so passing nullptr falls back to that first seam.
    if (!g_installed) g_installed = seam;
    g_current = seam;
}

MsgResult MsgBox(const QString& text, int style, const QString& title)
{
    MessageRequest r;
    r.text = text;
    // Style bits split by mask, e.g. vbYesNo | vbCritical | vbDefaultButton2 = 4 + 16 + 256 = 276
    // gives buttons 4, icon 16 and defaultButton 1.
    r.buttons = style & 7;
    r.icon = style & 0x70;
    r.defaultButton = (style & vbDefaultButton2) ? 1 : 0;
    r.title = title;
    return Dialogs().MessageBox(r);
}

static MsgResult DefaultButton(const MessageRequest& r)
{
    const bool second = r.defaultButton == 1;
    switch (r.buttons) {
    case vbOKCancel: return second ? vbCancel : vbOK;
    case vbAbortRetryIgnore: return second ? vbRetry : vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return second ? vbNo : vbYes;
    case vbRetryCancel: return second ? vbCancel : vbRetry;
    // vbOKOnly and any unknown button value answer vbOK.
    default: return vbOK;
    }
}

MsgResult ScriptedDialogs::MessageBox(const MessageRequest& r)
{
    messages.push_back(r);
    if (answers.empty()) return DefaultButton(r);
    MsgResult a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedDialogs::FileDialog(const FileRequest& r)
{
    fileRequests.push_back(r);
    if (files.empty()) return QString();
    QString f = files.front();
    files.pop_front();
    return f;
}

}  // namespace vopa
