#pragma once
// The main window's document windows in its frame: where a new one is
// placed, which one is active (and stays so when a dialog or a pop-up hands
// the focus around), the Window menu's arrangements and its list, and
// closing, with the close policy handed to each window.
#include "document/frmPaint.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

namespace vopa {

class DocumentWindows : public QObject {
    Q_OBJECT
public:
    // The document windows of mdi, inside the main window window.
    DocumentWindows(QWidget& window, QMdiArea& mdi);

    // The active document window: while the main window is disabled, the
    // one the user made active last.
    frmPaint* Active() const;
    QList<frmPaint*> All() const;
    // Puts a new document window into the frame at the next cascade place,
    // sized to show its whole view where there is room, shows and activates it.
    void Show(frmPaint* doc);
    // Closes one document window (its close policy asks first); false when
    // it stays open.
    bool Close(frmPaint* doc);
    // What each window shown from now on asks before it closes.
    void SetClosePolicy(frmPaint::ClosePolicy policy) { closePolicy_ = std::move(policy); }

    // "계단식 창 배열(&S)" and "세로 정렬(&H)": the windows stacked one
    // above the other (horizontal) or side by side.
    void TileStacked(bool horizontal);
    // "가로 정렬(&W)": the windows overlap by a title bar each, every one
    // large enough to show its image or a good part of the frame.
    void Cascade();
    // The Window menu after its fixed items: the open image windows, the
    // active one checked; choosing one activates it.
    void FillWindowMenu(QMenu* menu, const QList<QAction*>& fixed);

    // The document window the user made active last. Disabling the main
    // window for a dialog, or hiding a pop-up that had the keyboard, would
    // let Qt hand the focus, and with it the activation, to the first
    // document window; it goes back to this one instead. Called when the
    // main window is enabled again or activated.
    void KeepActive();

private:
    // The offset between two cascaded windows: a title bar.
    int CascadeStep() const;
    // A sub-window's size that shows doc's whole view, at most room.
    static QSize WindowSize(QMdiSubWindow* sub, frmPaint* doc, QSize room);
    QList<QMdiSubWindow*> Arrangeable() const;

    QWidget& window_;
    QMdiArea& mdi_;
    QPointer<QMdiSubWindow> lastActive_;
    frmPaint::ClosePolicy closePolicy_;
};

}  // namespace vopa
