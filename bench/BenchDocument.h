#pragma once
// A shown document window for the benchmarks, driven with real mouse
// events on its view, and the brush stroke of BM_BrushStroke.
#include "document/frmPaint.h"
#include "model/AppState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace vopa::bench {

// A w x h white image in a viewport of 1280 x 960 (or the size given).
inline std::unique_ptr<frmPaint> OpenDocument(int w, int h, QSize viewport = QSize(1280, 960))
{
    ResetApp();
    auto d = std::make_unique<frmPaint>();
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->resize(viewport.width() + d->VScroll->sizeHint().width(), viewport.height() + d->HScroll->sizeHint().height());
    d->InitImage(w, h, 0xFFFFFF);
    d->show();
    QApplication::processEvents();
    return d;
}

// A mouse event at an inner view position.
inline void Send(frmPaint& d, QEvent::Type type, QPoint inner, Qt::MouseButton button)
{
    const QPointF p(inner + QPoint(1, 1));
    QMouseEvent e(type, p, d.PaintArea->mapToGlobal(p), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    QApplication::sendEvent(d.PaintArea, &e);
}

// Ctrl+- steps times on the view (below 100 % from 100 %).
inline void ZoomOutKeys(frmPaint& d, int steps)
{
    for (int i = 0; i < steps; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier);
        QApplication::sendEvent(d.PaintArea, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Minus, Qt::ControlModifier);
        QApplication::sendEvent(d.PaintArea, &release);
    }
    QApplication::processEvents();
}

// One drag of 100 view pixels with a brush of width 10, press to release,
// each step followed by the repaint of the view, on rows 100 .. 100 +
// rows - 1 of the view.
inline void Stroke(frmPaint& d, int zoomClicks, benchmark::State& state, int rows = 300)
{
    App().tools.CurrentTool = ToolZoom;
    for (int i = 0; i < zoomClicks; ++i) {
        Send(d, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
        Send(d, QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton);
    }
    d.HScroll->setValue(0);
    d.VScroll->setValue(0);
    App().tools.CurrentTool = ToolBrush;
    App().tools.ToolOptions[BrushSize].Value = 10;
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        const int y = 100 + (row++ % rows);  // inside the smallest image
        Send(d, QEvent::MouseButtonPress, {100, y}, Qt::LeftButton);
        QApplication::processEvents();
        for (int x = 101; x <= 200; ++x) {
            Send(d, QEvent::MouseMove, {x, y}, Qt::NoButton);
            QApplication::processEvents();
        }
        Send(d, QEvent::MouseButtonRelease, {200, y}, Qt::LeftButton);
        QApplication::processEvents();
    }
}

}  // namespace vopa::bench
