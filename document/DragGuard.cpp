#include "document/DragGuard.h"

#include "document/frmPaint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vopa {

DragGuard::DragGuard(frmPaint& owner) : QObject(&owner), owner_(owner) {}

DragGuard::~DragGuard() { Stop(); }

void DragGuard::Start()
{
    if (on_) return;
    on_ = true;
    qApp->installEventFilter(this);
}

void DragGuard::Stop()
{
    if (!on_) return;
    on_ = false;
    qApp->removeEventFilter(this);
}

bool DragGuard::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Taken by the drag: no shortcut or menu letter sees the key, which
        // then comes as a key press and is ignored below.
        e->accept();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) owner_.CancelDrag();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    case QEvent::ApplicationDeactivate:
        owner_.EndDragWhereLastSeen();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // A mouse event goes to the window first, then to its widget: only
        // the widget's says where it went.
        if (!o->isWidgetType()) return false;
        const auto* m = static_cast<const QMouseEvent*>(e);
        bool lost;
        if (e->type() == QEvent::MouseMove)
            lost = !(m->buttons() & Qt::LeftButton);  // the button came up where the view did not see it
        else if (o == owner_.PaintArea)
            lost = false;
        else if (e->type() == QEvent::MouseButtonRelease)
            lost = m->button() == Qt::LeftButton;
        else
            lost = true;  // a press elsewhere: the view has lost the mouse
        if (lost) owner_.EndDragWhereLastSeen();
        return false;
    }
    default: return false;
    }
}

}  // namespace vopa
