#pragma once
// Where the keys typed in the main window go. The active document handles
// the keys that reach it itself; tool letters and Ctrl typed while the focus
// is elsewhere in the window (a bar, a button, the menu bar left with Esc)
// reach the active document too. Text fields and number boxes keep their
// letters, an open menu reads its own.
#include <functional>

class QObject;
class QKeyEvent;
class QWidget;

namespace vopa {

class frmPaint;

class KeyRouting {
public:
    KeyRouting(QWidget& window, std::function<frmPaint*()> activeDocument)
        : window_(window), activeDocument_(std::move(activeDocument))
    {
    }
    // Called for every key press and release the program sees, addressed
    // to o; true when the key was used up and goes no further.
    bool Route(QObject* o, QKeyEvent* k);

private:
    QWidget& window_;
    std::function<frmPaint*()> activeDocument_;
};

}  // namespace vopa
