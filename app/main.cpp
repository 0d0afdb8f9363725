// Entry point of vopa.
#include "app/ProgramFace.h"
#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vopa"));
    // The interface is Korean whatever the system's language: Qt's own
    // dialogs and buttons too.
    vopa::InstallKoreanQtTexts();
    vopa::InstallQtDialogs();

    QLockFile lock(vopa::InstanceLockPath());
    if (vopa::PreviousInstance(lock)) {
        vopa::ShowAlreadyRunning();
        return 0;
    }

    QApplication::setFont(vopa::ProgramFace(9));

    vopa::frmMain main;
    vopa::StartUp(main);
    return app.exec();
}
