#include "platform/Dialogs.h"

#include <algorithm>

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
    if (!g_installed) g_installed = seam;
    g_current = seam;
}

MsgResult MsgBox(const QString& text, int style, const QString& title, const QRect& beside)
{
    MessageRequest r;
    r.text = text;
    r.buttons = style & 7;
    r.icon = style & 0x70;
    r.defaultButton = (style & vbDefaultButton2) ? 1 : 0;
    r.title = title;
    r.beside = beside;
    return Dialogs().MessageBox(r);
}

QPoint PlaceBeside(const QRect& keep, QSize box, const QRect& screen)
{
    constexpr int gap = 8;
    // The room on each side of keep, on the screen.
    const int left = keep.left() - screen.left(), right = screen.right() - keep.right();
    const int above = keep.top() - screen.top(), below = screen.bottom() - keep.bottom();
    const int most = std::max({left, right, above, below});
    QPoint at;
    if (most == right || most == left) {
        at.setX(most == right ? keep.right() + 1 + gap : keep.left() - gap - box.width());
        at.setY(keep.center().y() - box.height() / 2);
    } else {
        at.setX(keep.center().x() - box.width() / 2);
        at.setY(most == below ? keep.bottom() + 1 + gap : keep.top() - gap - box.height());
    }
    // Inside the screen, its top-left corner first.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - box.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - box.height())));
    return at;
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
