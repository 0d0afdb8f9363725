/*
 * Sets window opacity and runs paced alpha loops that call back once per step and process events
 * so the window repaints between steps.
 */
#include "app/Fade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

namespace vopa {

void SetWindowAlpha(QWidget* form, int alpha, bool on)
{
    // Platforms without window translucency (the headless ones) show the
    // window opaque throughout.
    static const bool translucent = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                    QGuiApplication::platformName() != QLatin1String("minimal");
    if (!form || !translucent) return;
    if (!on) {
        form->setWindowOpacity(1.0);
        return;
    }
    if (alpha < 0 || alpha > 255) return;
    form->setWindowOpacity(alpha / 255.0);
}

void FadeSteps(int from, int to, int step, int delayMs, const std::function<void(int alpha)>& apply)
{
    // A zero step would never pass the target, so nothing is applied.
    if (step == 0) return;
    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    for (int alpha = from; step > 0 ? alpha <= to : alpha >= to; alpha += step) {
        apply(alpha);
        QCoreApplication::processEvents();
        if (delayMs <= 0) continue;
        // Deadlines add up from the start, so a slow step shortens later pauses. With 4 ms steps,
        // a first step taking 6 ms gets no pause, and the second, due at 8 ms, sleeps only what is
        // left.
        due += delayMs;
        const qint64 left = due - clock.elapsed();
        if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
    }
}

}  // namespace vopa
