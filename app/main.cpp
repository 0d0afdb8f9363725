// Entry point of vopa.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFont>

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

    // The Windows face by its name where it exists, else the Korean face the
    // setup installs (its Latin letters are as narrow as the strips need).
    QFont font;
    font.setFamilies({QStringLiteral("맑은 고딕"), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    QApplication::setFont(font);

    vopa::frmMain main;
    vopa::StartUp(main);
    return app.exec();
}
