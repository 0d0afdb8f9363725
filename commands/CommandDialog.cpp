/*
 * The shared base of the document command dialogs: it keeps the host, whose window is the dialogs'
 * main window, and offers number reading and the message for a size too large for memory.
 */
#include "commands/CommandDialog.h"

#include "document/DocumentHost.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

namespace vopa {

CommandDialog::CommandDialog(DocumentHost& host, const QString& title)
    : MainDialog(*host.Window(), title), host_(host)
{
}

bool CommandDialog::NumberIn(const QLineEdit* t, double& v)
{
    bool ok = false;
    // Surrounding spaces are trimmed first; on text that is not a number, ok stays false and v is
    // 0.
    v = t->text().trimmed().toDouble(&ok);
    return ok;
}

void CommandDialog::ReportTooLarge(const QString& width, const QString& height)
{
    MsgBox(QStringLiteral("%1 x %2 크기의 이미지를 만들 수 없습니다.\r\n메모리가 부족합니다. 더 작은 크기를 입력 하십시오.")
               .arg(width, height),
           vbOKOnly | vbCritical, QStringLiteral("이미지 크기"));
}

}  // namespace vopa
