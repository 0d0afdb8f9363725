#pragma once
// A drag on a document's view lasts from a left press until its release.
// Meanwhile nothing else may run: installed on the application for the
// drag's duration, this filter ignores every key, shortcut and menu letter
// (Esc cancels the drag), and a drag whose release went elsewhere (another
// window or a menu took the mouse) ends as a release at the last position
// the view saw.
#include <QObject>

namespace vopa {

class frmPaint;

class DragGuard : public QObject {
public:
    explicit DragGuard(frmPaint& owner);
    ~DragGuard() override;
    void Start();
    void Stop();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    frmPaint& owner_;
    bool on_ = false;
};

}  // namespace vopa
