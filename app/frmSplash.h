#pragma once
// The splash window: in front of the disabled main window while start-up
// runs, it tells what is being loaded.
#include "app/ArtWindow.h"

namespace vopa {

class frmSplash : public ArtWindow {
    Q_OBJECT
public:
    // A window above owner (the main window), so that it stays in front of
    // it even when a message box comes up during start-up.
    explicit frmSplash(QWidget* owner = nullptr);
    // Fades in, showing "Lumisheer™ Technology 초기화 중...".
    void Load();
    // Fades out and hides; start-up never shows it again.
    void Unload();

protected:
    // Only start-up removes the splash window.
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace vopa
