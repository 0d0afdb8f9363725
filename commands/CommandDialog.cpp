#include "commands/CommandDialog.h"

#include "document/DocumentHost.h"
#include "platform/Dialogs.h"
#include "platform/ui/DialogLook.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScreen>

namespace vopa {

CommandDialog::CommandDialog(DocumentHost& host, const QString& title) : QDialog(nullptr), host_(host)
{
    SetDialogLook(*this, title);
    // Not a child of the main window, which is disabled while the dialog is
    // open; the window system keeps it above the main window.
    KeepAbove(*this, *host_.Window());
}

void CommandDialog::ShowOverMain()
{
    host_.Window()->setEnabled(false);
    CentreOnScreen();
    show();
    // The window frame is known once shown: centre the frame, not the inside.
    CentreOnScreen();
    raise();
    activateWindow();
}

void CommandDialog::CentreOnScreen()
{
    const QScreen* s = host_.Window()->screen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(avail.x() + (avail.width() - frame.width()) / 2, avail.y() + (avail.height() - frame.height()) / 2);
}

void CommandDialog::CloseDialog()
{
    QWidget* main = host_.Window();
    main->setEnabled(true);
    hide();
    main->activateWindow();
}

bool CommandDialog::NumberIn(const QLineEdit* t, double& v)
{
    bool ok = false;
    v = t->text().trimmed().toDouble(&ok);
    return ok;
}

void CommandDialog::ReportTooLarge(const QString& width, const QString& height)
{
    MsgBox(QStringLiteral("%1 x %2 크기의 이미지를 만들 수 없습니다.\r\n메모리가 부족합니다. 더 작은 크기를 입력 하십시오.")
               .arg(width, height),
           vbOKOnly | vbCritical, QStringLiteral("이미지 크기"));
}

void CommandDialog::closeEvent(QCloseEvent* e)
{
    e->ignore();  // stays loaded
    Cancel();
}

}  // namespace vopa
