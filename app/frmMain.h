#pragma once
// The main window: the multiple-document frame that holds every document window.
#include "document/frmPaint.h"

#include <QMainWindow>
#include <QMdiArea>

namespace vopa {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* MDI = nullptr;

    // The active document window, or null.
    frmPaint* ActiveDocument() const;
    // Opens a new document window holding a w x h image of colour back.
    frmPaint* AddDocument(const QString& name, int w, int h, Colour back);
};

}  // namespace vopa
