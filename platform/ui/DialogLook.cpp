#include "platform/ui/DialogLook.h"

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
    dialog.winId();
    if (QWindow* main = owner.windowHandle()) dialog.windowHandle()->setTransientParent(main);
}

}  // namespace vopa
