/*
 * Takes the about window through its short life. It is made disabled, Load fades it in and enables
 * it, and Unload runs once for a click, Esc or a window close. Unload fades it out, gives the main
 * window back its input and focus, and deletes it later.
 */
#include "app/frmAbout.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vopa {

frmAbout::frmAbout(QWidget* main) : ArtWindow(main), main_(main)
{
    setWindowTitle(QStringLiteral("Tintaro 정보"));
    // Closing never deletes the window itself; closeEvent ignores the close, and Unload deletes it
    // with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setEnabled(false);
    connect(MainImage, &PictureButton::Click, this, &frmAbout::Unload);
}

void frmAbout::Load()
{
    FadeIn(QStringLiteral("이 창을 닫으시려면 아무곳이나 클릭 하십시오."));
    setEnabled(true);
    activateWindow();
    setFocus();
}

void frmAbout::Unload()
{
    if (!isEnabled()) return;  // fading in or already on its way out
    setEnabled(false);
    FadeOut();
    if (main_) {
        main_->setEnabled(true);
        main_->activateWindow();
        main_->setFocus();
    }
    // deleteLater, because Unload can be running inside this window's own click or key handler.
    deleteLater();
}

void frmAbout::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        Unload();
    else
        ArtWindow::keyPressEvent(e);
}

void frmAbout::closeEvent(QCloseEvent* e)
{
    // Ignored, so the window closes only by way of Unload's fade-out and deletion.
    e->ignore();
    Unload();
}

frmAbout* ShowAboutWindow(QWidget* main, int fadeDelayMs)
{
    auto* about = new frmAbout(main);
    about->FadeDelayMs = fadeDelayMs;
    about->Load();
    return about;
}

}  // namespace vopa
