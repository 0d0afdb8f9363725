/*
 * Sets up the program's dialog windows (title, a fixed-size frame with only a title bar and close
 * button, modeless, optionally a white background) and ties a window to an owner as its transient
 * parent. The owner is either a widget of this program or, on X11, another program's window given
 * by its decimal native id.
 */
#include "platform/ui/DialogLook.h"

#include <QGuiApplication>
#include <QWindow>

namespace vopa {

void SetDialogLook(QDialog& dialog, const QString& title, Qt::WindowType kind, bool white)
{
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setModal(false);
    if (!white) return;
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(pal);
    dialog.setAutoFillBackground(true);
}

void KeepAbove(QWidget& dialog, QWidget& owner)
{
    // winId() forces the native window into being, so windowHandle() is not null below; if the
    // owner has no native window yet, no link is made.
    dialog.winId();
    if (QWindow* main = owner.windowHandle()) dialog.windowHandle()->setTransientParent(main);
}

bool KeepAboveWindowId(QWidget& window, const QString& id)
{
    bool ok = false;
    const qulonglong n = id.trimmed().toULongLong(&ok);
    // A failed parse or an id of 0 counts as no window.
    if (!ok || n == 0) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    QWindow* owner = QWindow::fromWinId(WId(n));
    if (!owner) return false;
    window.winId();
    // Parenting the wrapped foreign QWindow to the window makes it go when the window is deleted.
    owner->QObject::setParent(&window);  // goes with the window
    window.windowHandle()->setTransientParent(owner);
    return true;
}

}  // namespace vopa
