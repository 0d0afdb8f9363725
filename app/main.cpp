// Entry point of vopa.
#include "app/frmMain.h"
#include "platform/ui/QtDialogs.h"
#include "tools/AppContext.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vopa::InstallQtDialogs();
    vopa::App().tools.BrushType = 0;
    vopa::App().tools.CurrentTool = vopa::ToolBrush;
    vopa::frmMain main;
    main.show();
    main.AddDocument(QStringLiteral("제목 없음"), 640, 480, 0xFFFFFF);
    return app.exec();
}
