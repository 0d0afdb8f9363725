#include "platform/ui/MainDialog.h"

#include "platform/ui/DialogLook.h"

#include <QCloseEvent>
#include <QScreen>

namespace vopa {

MainDialog::MainDialog(QWidget& main, const QString& title, Place place, bool white)
    : QDialog(nullptr), main_(main.window()), place_(place)
{
    SetDialogLook(*this, title, Qt::Dialog, white);
    KeepAbove(*this, *main_);
}

void MainDialog::ShowOverMain()
{
    if (main_) main_->setEnabled(false);
    PlaceWindow();
    show();
    // The frame is known once the window shows (at the first opening): place
    // the whole window, not its inside.
    PlaceWindow();
    raise();
    activateWindow();
}

void MainDialog::PlaceWindow()
{
    if (!main_) return;
    QRect area;
    if (place_ == Place::OnMain) {
        area = main_->frameGeometry();
    } else if (const QScreen* s = main_->screen()) {
        area = s->availableGeometry();
    }
    if (area.isEmpty()) return;
    QSize frame = frameGeometry().size();
    QPoint inside;  // from the frame's corner to where move() puts the window
    if (frameGeometry() == geometry()) {
        // Not framed yet (the first opening): the window manager will give it
        // a frame like the main window's, around the place asked for.
        const QRect mf = main_->frameGeometry(), mg = main_->geometry();
        inside = mg.topLeft() - mf.topLeft();
        frame += mf.size() - mg.size();
    }
    move(QPoint(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2) +
         inside);
}

void MainDialog::CloseToMain()
{
    if (main_) main_->setEnabled(true);
    hide();
    if (!main_) return;
    main_->activateWindow();
    main_->setFocus();
}

void MainDialog::closeEvent(QCloseEvent* e)
{
    e->ignore();  // stays loaded
    Cancel();
}

}  // namespace vopa
