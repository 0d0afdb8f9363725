#include "app/DocumentWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace vopa {

DocumentWindows::DocumentWindows(QWidget& window, QMdiArea& mdi) : QObject(&mdi), window_(window), mdi_(mdi)
{
    connect(&mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub && window_.isEnabled()) lastActive_ = sub;
    });
}

frmPaint* DocumentWindows::Active() const
{
    // While the main window is disabled (a dialog is open, or a command is
    // at work), Qt may have handed the activation to another document
    // window: the one the user made active is the one meant.
    QMdiSubWindow* sub = mdi_.activeSubWindow();
    if (!window_.isEnabled() && lastActive_ && mdi_.subWindowList().contains(lastActive_.data())) sub = lastActive_;
    return sub ? qobject_cast<frmPaint*>(sub->widget()) : nullptr;
}

QList<frmPaint*> DocumentWindows::All() const
{
    QList<frmPaint*> out;
    for (QMdiSubWindow* s : mdi_.subWindowList())
        if (auto* d = qobject_cast<frmPaint*>(s->widget())) out << d;
    return out;
}

int DocumentWindows::CascadeStep() const
{
    const QStyle* style = mdi_.style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
}

QSize DocumentWindows::WindowSize(QMdiSubWindow* sub, frmPaint* doc, QSize room)
{
    const QMargins m = sub->contentsMargins();
    const QSize whole = doc->WholeViewSize() + QSize(m.left() + m.right(), m.top() + m.bottom());
    return whole.boundedTo(room).expandedTo(sub->minimumSizeHint().boundedTo(room));
}

void DocumentWindows::Show(frmPaint* doc)
{
    doc->SetClosePolicy(closePolicy_);
    // The next cascade place after the windows already shown, starting again
    // at the top left where a window would no longer show whole.
    int shown = 0;
    for (QMdiSubWindow* s : mdi_.subWindowList())
        if (s->isVisible() && !s->isMinimized() && !s->isMaximized()) ++shown;
    QMdiSubWindow* sub = mdi_.addSubWindow(doc);
    // The window's own Close takes Ctrl+W (and its other items their keys)
    // from the main window's menus: the menus keep them.
    if (QMenu* system = sub->systemMenu())
        for (QAction* a : system->actions()) a->setShortcuts({});
    const QSize area = mdi_.viewport()->size();
    const int step = CascadeStep();
    const QSize minimum = sub->minimumSizeHint().expandedTo(QSize(200, 150)).boundedTo(area);
    const int places = std::max(1, std::min(area.width() - minimum.width(), area.height() - minimum.height()) / step + 1);
    const int offset = (shown % places) * step;
    const QSize room = area - QSize(offset, offset);
    sub->setGeometry(QRect(QPoint(offset, offset), WindowSize(sub, doc, room)));
    doc->show();
    // A new window is the user's active one, even when it comes while the
    // main window is disabled.
    lastActive_ = sub;
    mdi_.setActiveSubWindow(sub);
}

bool DocumentWindows::Close(frmPaint* doc)
{
    for (QMdiSubWindow* s : mdi_.subWindowList())
        if (s->widget() == doc) return s->close();
    return true;
}

QList<QMdiSubWindow*> DocumentWindows::Arrangeable() const
{
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : mdi_.subWindowList())
        if (s->isVisible() && !s->isMinimized()) subs << s;
    return subs;
}

void DocumentWindows::TileStacked(bool horizontal)
{
    const QList<QMdiSubWindow*> subs = Arrangeable();
    if (subs.isEmpty()) return;
    const QRect area = mdi_.viewport()->rect();
    const int n = int(subs.size());
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* s = subs[k];
        if (s->isMaximized()) s->showNormal();
        if (horizontal) {
            const int top = area.height() * k / n, bottom = area.height() * (k + 1) / n;
            s->setGeometry(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * k / n, right = area.width() * (k + 1) / n;
            s->setGeometry(left, 0, right - left, area.height());
        }
    }
}

void DocumentWindows::Cascade()
{
    const QList<QMdiSubWindow*> subs = Arrangeable();
    if (subs.isEmpty()) return;
    const QSize area = mdi_.viewport()->size();
    const int n = int(subs.size()), step = CascadeStep();
    // One size for all: the frame less the steps, but never under two thirds
    // of it; the steps start again at the top left once they would push a
    // window out of the frame.
    const QSize size(std::max(area.width() * 2 / 3, area.width() - (n - 1) * step),
                     std::max(area.height() * 2 / 3, area.height() - (n - 1) * step));
    const int places = std::max(1, std::min(area.width() - size.width(), area.height() - size.height()) / step + 1);
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* s = subs[k];
        if (s->isMaximized()) s->showNormal();
        const int offset = (k % places) * step;
        auto* doc = qobject_cast<frmPaint*>(s->widget());
        const QSize own = doc ? WindowSize(s, doc, size) : size;
        s->setGeometry(QRect(QPoint(offset, offset), own));
        s->raise();
    }
    mdi_.setActiveSubWindow(subs.back());
}

void DocumentWindows::FillWindowMenu(QMenu* menu, const QList<QAction*>& fixed)
{
    const QList<QAction*> items = menu->actions();
    for (QAction* a : items)
        if (!fixed.contains(a)) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> subs = mdi_.subWindowList();
    if (subs.isEmpty()) return;
    menu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        const QString text = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle())
                                    : QStringLiteral("%1 %2").arg(n).arg(sub->windowTitle());
        QAction* a = menu->addAction(text);
        a->setCheckable(true);
        a->setChecked(sub == mdi_.activeSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdi_.setActiveSubWindow(target);
        });
    }
}

void DocumentWindows::KeepActive()
{
    QMdiSubWindow* sub = lastActive_;
    if (!sub || !window_.isEnabled()) return;
    if (mdi_.activeSubWindow() != sub) mdi_.setActiveSubWindow(sub);
    // The window's focus stays in the document unless the user put it
    // elsewhere in the window (outside every document window).
    QWidget* f = window_.focusWidget();
    const bool inOtherDocument = f && f != sub && !sub->isAncestorOf(f) && mdi_.isAncestorOf(f);
    if (!f || inOtherDocument)
        if (auto* doc = qobject_cast<frmPaint*>(sub->widget())) doc->PaintArea->setFocus();
}

}  // namespace vopa
