#pragma once
// The about window, opened from the Help menu while the main window is
// disabled. Made afresh at each opening; a click anywhere closes it, and
// its closing enables the main window again.
#include "app/ArtWindow.h"

#include <QPointer>

namespace vopa {

class frmAbout : public ArtWindow {
    Q_OBJECT
public:
    // A window above main, which is disabled while it is open.
    explicit frmAbout(QWidget* main);
    // Fades in (clicks meanwhile do nothing), then takes clicks.
    void Load();
    // Fades out, enables the main window, gives it the focus and goes.
    void Unload();

protected:
    // Esc and the window manager's close go the way of a click.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> main_;
};

// Opens a new about window above main (the Help item's job).
frmAbout* ShowAboutWindow(QWidget* main, int fadeDelayMs);

}  // namespace vopa
