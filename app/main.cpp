// Entry point of vopa: `vopa [file...]`.
#include "app/Instance.h"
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
    const QStringList files = vopa::CommandLineFiles(QApplication::arguments());

    QLockFile lock(vopa::InstanceLockPath());
    if (vopa::PreviousInstance(lock)) {
        // The running program opens the files; without files, or when it
        // does not take them, the warning.
        if (!files.isEmpty() && vopa::HandOverFiles(vopa::InstanceSocketPath(), files)) return 0;
        vopa::ShowAlreadyRunning();
        return 0;
    }
    vopa::InstanceServer server;
    server.Listen(vopa::InstanceSocketPath());

    QApplication::setFont(vopa::ProgramFace(9));

    vopa::frmMain main;
    main.Outside->Serve(server);
    vopa::StartUp(main);
    main.OpenFiles(files);
    return app.exec();
}
