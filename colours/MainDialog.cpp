/*
 * Gives the program's dialogs their modeless-over-a-disabled-main behaviour. ShowOverMain and
 * CloseToMain must be paired, since only CloseToMain enables the main window again.
 */
#include "colours/MainDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace vopa {

MainDialog::MainDialog(QWidget* main, const QString& title, int w, int h)
    : QDialog(nullptr), main_(main ? main->window() : nullptr)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(w, h);
}

void MainDialog::ShowOverMain()
{
    if (main_) main_->setEnabled(false);
    // winId creates the native window, so windowHandle is not null for setTransientParent, which
    // keeps the dialog above the main window.
    if (!windowHandle()) winId();
    if (main_ && main_->windowHandle()) windowHandle()->setTransientParent(main_->windowHandle());
    const QScreen* screen = main_ && main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
    // Only a hidden dialog is centred; showing it while visible leaves it where it is.
    if (screen && !isVisible()) move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void MainDialog::CloseToMain()
{
    hide();
    if (!main_) return;
    main_->setEnabled(true);
    main_->activateWindow();
    main_->setFocus();
}

void MainDialog::closeEvent(QCloseEvent* e)
{
    e->ignore();  // stays loaded
    Cancel();
}

}  // namespace vopa
