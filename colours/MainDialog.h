#pragma once
// A dialog of the main window: shown modeless while the main window is
// disabled, hidden (never destroyed) when it closes, so it keeps its values.
// Esc and the title-bar close act as the dialog's Cancel.
#include <QDialog>
#include <QPointer>

namespace vopa {

class MainDialog : public QDialog {
    Q_OBJECT
public:
    // A fixed w x h client area. The dialog is no child of main, which is
    // disabled while it is open; the window system keeps it above main.
    MainDialog(QWidget* main, const QString& title, int w, int h);

    QWidget* MainWindow() const { return main_; }

protected:
    // Disables the main window and shows the dialog centred on the screen.
    void ShowOverMain();
    // Hides the dialog and gives the main window back its input and focus.
    void CloseToMain();
    // What Esc and the title-bar close do.
    virtual void Cancel() = 0;

    void reject() override { Cancel(); }
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> main_;
};

}  // namespace vopa
