// Entry point of vopa: `vopa [file...]`.
#include "app/Instance.h"
#include "app/ProgramFace.h"
#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QThread>

int main(int argc, char** argv)
{
    vopa::SettleRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vopa"));
    // The interface is Korean whatever the system's language: Qt's own
    // dialogs and buttons too.
    vopa::InstallKoreanQtTexts();
    vopa::InstallQtDialogs();
    vopa::InstallWindowLog();
    const QStringList files = vopa::CommandLineFiles(QApplication::arguments());

    QLockFile lock(vopa::InstanceLockPath());
    vopa::InstanceLock state;
    bool exiting = false;
    while ((state = vopa::TakeInstanceLock(lock)) == vopa::InstanceLock::HeldByAnother) {
        // The running program opens the files; without files, or when it
        // does not take them, the warning.
        if (files.isEmpty()) {
            vopa::ShowAlreadyRunning();
            return 0;
        }
        const vopa::HandOver answer = vopa::HandOverFiles(vopa::InstanceSocketPath(), files, exiting ? 200 : 5000);
        if (answer == vopa::HandOver::Taken) return 0;
        if (answer == vopa::HandOver::Exiting) {
            exiting = true;
        } else if (!exiting) {
            vopa::ShowAlreadyRunning();
            return 0;
        }
        // The running program is exiting: wait, without a window, until it
        // has ended (its lock is free) or takes the files after all.
        QThread::msleep(200);
    }
    vopa::InstanceServer server;
    if (state == vopa::InstanceLock::Mine) server.Listen(vopa::InstanceSocketPath());

    QApplication::setFont(vopa::ProgramFace(9));

    vopa::frmMain main;
    main.Outside->Serve(server);
    vopa::StartUp(main);
    main.OpenFiles(files);
    return app.exec();
}
