#include "app/frmMain.h"

#include <QMdiSubWindow>

namespace vopa {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Korvane Tintaro"));
    MDI = new QMdiArea(this);
    MDI->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(MDI);
    resize(1024, 768);
}

frmPaint* frmMain::ActiveDocument() const
{
    QMdiSubWindow* sub = MDI->activeSubWindow();
    return sub ? qobject_cast<frmPaint*>(sub->widget()) : nullptr;
}

frmPaint* frmMain::AddDocument(const QString& name, int w, int h, Colour back)
{
    auto* doc = new frmPaint;
    if (!doc->InitImage(w, h, back)) {
        delete doc;
        return nullptr;
    }
    doc->Tag = name;
    doc->UpdateCaption();
    QMdiSubWindow* sub = MDI->addSubWindow(doc);
    sub->resize(std::min(w + 40, 900), std::min(h + 60, 700));
    doc->show();
    return doc;
}

}  // namespace vopa
