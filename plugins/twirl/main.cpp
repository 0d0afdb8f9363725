// twirlfx: twirls the bitmap named on its command line around its centre.
// Without an argument it ends at once.
#include "platform/ui/DialogLook.h"
#include "platform/ui/QtDialogs.h"
#include "plugins/twirl/frmTwirl.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("twirlfx"));
    const QString path = vopa::frmTwirl::PathFromArguments(QApplication::arguments());
    if (path.isEmpty()) return 0;
    vopa::InstallKoreanQtTexts();
    vopa::InstallQtDialogs();

    vopa::frmTwirl form;
    if (!form.Load(path)) return 0;
    QObject::connect(&form, &vopa::frmTwirl::Ended, &app, &QApplication::quit, Qt::QueuedConnection);
    // Started by vopa: the window stays above vopa's main window.
    vopa::KeepAboveWindowId(form, qEnvironmentVariable(vopa::kMainWindowVariable));
    form.show();
    // Headless runs press a button themselves (tests).
    form.PressWhenShown(qEnvironmentVariable("TWIRLFX_PRESS"));
    return app.exec();
}
