#pragma once
// A dialog of the document commands (new image, image size): a top-level
// window kept above the main window, shown modeless while the main window
// is disabled, centred on the screen at every opening, and only hidden when
// it closes, so it keeps its values. Esc and the title-bar close act as its
// Cancel.
#include <QDialog>

class QLineEdit;

namespace vopa {

class DocumentHost;

class CommandDialog : public QDialog {
    Q_OBJECT
public:
    CommandDialog(DocumentHost& host, const QString& title);

    // Disables the main window and shows the dialog centred on the screen.
    void ShowOverMain();
    // Centres the window, frame included, on the main window's screen.
    void CentreOnScreen();

    // The box's value, when it holds a number.
    static bool NumberIn(const QLineEdit* t, double& v);
    // The message for a size that does not fit in memory.
    static void ReportTooLarge(const QString& width, const QString& height);

protected:
    // Hides the dialog and gives the main window back its input and focus.
    void CloseDialog();
    virtual void Cancel() { CloseDialog(); }
    void closeEvent(QCloseEvent* e) override;
    void reject() override { Cancel(); }  // Esc

    DocumentHost& host_;
};

}  // namespace vopa
