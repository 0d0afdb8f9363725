#pragma once
// A shown document window on the offscreen platform and the mouse events
// the benchmarks send it.
#include "document/frmPaint.h"
#include "model/AppState.h"

#include <QApplication>
#include <QMouseEvent>
#include <memory>

inline std::unique_ptr<vopa::frmPaint> OpenDocument(int w, int h)
{
    vopa::ResetApp();
    auto d = std::make_unique<vopa::frmPaint>();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // A 1280 x 960 viewport.
    d->resize(1280 + d->VScroll->sizeHint().width(), 960 + d->HScroll->sizeHint().height());
    d->InitImage(w, h, 0xFFFFFF);
    d->show();
    QApplication::processEvents();
    return d;
}

// A mouse event at an inner view position.
inline void Send(vopa::frmPaint& d, QEvent::Type type, QPoint inner, Qt::MouseButton button)
{
    const QPointF p(inner + QPoint(1, 1));
    QMouseEvent e(type, p, d.PaintArea->mapToGlobal(p), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    QApplication::sendEvent(d.PaintArea, &e);
}
