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

}  // namespace vopa
