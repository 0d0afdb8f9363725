#pragma once
// The program's dialogs: shown modeless while they keep the main window
// disabled, with a title bar and a close button only, at a fixed size.
#include <QDialog>

namespace vopa {

// kind: Qt::Dialog, or Qt::Tool for a small tool window. A white dialog
// paints its background white.
void SetDialogLook(QDialog& dialog, const QString& title, Qt::WindowType kind = Qt::Dialog, bool white = false);

// A top-level dialog that the window system keeps above owner, without being
// its child (a child would be disabled with it).
void KeepAbove(QWidget& dialog, QWidget& owner);

// The environment variable in which vopa tells a plug-in its main window:
// the native window id as a decimal number.
inline constexpr char kMainWindowVariable[] = "VOPA_MAIN_WINDOW";

// A top-level window that the window system keeps above another program's
// window, given by its native id as decimal text (X11 only: other window
// systems share no ids between programs). False, changing nothing, when the
// text is no id or the platform has no such windows.
bool KeepAboveWindowId(QWidget& window, const QString& id);

}  // namespace vopa
