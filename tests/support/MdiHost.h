/*
 * A QMainWindow whose QMdiArea hosts frmPaint windows through the DocumentHost interface:
 * ShowDocument wraps a document in a 400 x 300 subwindow and activates it, ActiveDocument and
 * Documents read back only frmPaint subwindows, and progress calls are recorded for checking.
 */
#pragma once
// A main window of document windows for the command tests: a QMdiArea
// frame with a menu bar, as the program's own main window has.
#include "document/DocumentHost.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <vector>

namespace vopa::test {

class MdiHost : public QMainWindow, public DocumentHost {
public:
    MdiHost()
    {
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        resize(900, 700);
    }
    QMdiArea* mdi;
    QWidget* Window() override { return this; }
    // Null when no subwindow is active or the active one holds something other than a frmPaint.
    frmPaint* ActiveDocument() override
    {
        QMdiSubWindow* s = mdi->activeSubWindow();
        return s ? qobject_cast<frmPaint*>(s->widget()) : nullptr;
    }
    QList<frmPaint*> Documents() override
    {
        QList<frmPaint*> out;
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (auto* d = qobject_cast<frmPaint*>(s->widget())) out << d;
        return out;
    }
    void ShowDocument(frmPaint* doc) override
    {
        doc->SetClosePolicy(DocumentClosePolicy());
        QMdiSubWindow* s = mdi->addSubWindow(doc);
        s->resize(400, 300);
        doc->show();
        mdi->setActiveSubWindow(s);
    }
    // Closes through the subwindow, so its close handling runs; a document not found counts as
    // closed.
    bool CloseDocument(frmPaint* doc) override
    {
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (s->widget() == doc) return s->close();
        return true;
    }
    void FocusLeftBar() override {}
    // Showing the bar starts a fresh list of steps; hiding it keeps them to be inspected.
    void ShowProgress(bool shown) override
    {
        progressShown = shown;
        if (shown) progressSteps.clear();
    }
    void SetProgress(double fraction) override { progressSteps.push_back(fraction); }
    bool progressShown = false;
    std::vector<double> progressSteps;
};

}  // namespace vopa::test
