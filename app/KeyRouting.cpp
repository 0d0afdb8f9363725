#include "app/KeyRouting.h"

#include "document/frmPaint.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vopa {

bool KeyRouting::Route(QObject* o, QKeyEvent* k)
{
    // A key travels from the focus widget up to its window: look at it once,
    // where it arrives first, and only inside this window while it is active.
    QWidget* focus = QApplication::focusWidget();
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !window_.isActiveWindow() || (focus ? w != focus : w != &window_)) return false;
    // An open menu reads its own letters.
    if (QApplication::activePopupWidget()) return false;
    if (w != &window_ && !window_.isAncestorOf(w)) return false;
    frmPaint* doc = activeDocument_();
    // The document handles the keys that reach it itself; text fields keep
    // their letters.
    if (!doc || doc == w || doc->isAncestorOf(w)) return false;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return false;
    doc->HandleKey(*k);
    // Left with Esc, the menu bar keeps the keyboard and would read a tool
    // letter as a menu letter: the letter goes to the document instead.
    if (qobject_cast<QMenuBar*>(w) && k->type() == QEvent::KeyPress && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z &&
        !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        doc->PaintArea->setFocus();
        return true;
    }
    return false;
}

}  // namespace vopa
