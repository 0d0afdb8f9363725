#pragma once
// A dialog of the main window: a top-level window that the window system
// keeps above the main window (not its child: the main window is disabled
// while the dialog is open), shown modeless, placed afresh at every opening,
// and only hidden when it closes, so it keeps its values. Esc and the
// title-bar close act as its Cancel.
#include <QDialog>
#include <QPointer>

namespace vopa {

class MainDialog : public QDialog {
    Q_OBJECT
public:
    enum class Place {
        ScreenCentre,  // centred on the main window's screen
        OnMain,        // centred on the main window
    };
    // A white dialog paints its background white.
    MainDialog(QWidget& main, const QString& title, Place place = Place::ScreenCentre, bool white = false);

    QWidget* MainWindow() const { return main_; }

    // Disables the main window and shows the dialog at its place.
    void ShowOverMain();
    // Moves the window, its frame included, to its place.
    void PlaceWindow();

protected:
    // Hides the dialog and gives the main window back its input and focus.
    void CloseToMain();
    // What Esc and the title-bar close do.
    virtual void Cancel() { CloseToMain(); }

    void reject() override { Cancel(); }
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> main_;
    Place place_;
};

}  // namespace vopa
