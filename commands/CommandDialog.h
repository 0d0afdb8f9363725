#pragma once
// A dialog of the document commands (new image, image size): a dialog of
// the main window, centred on the screen at every opening.
#include "platform/ui/MainDialog.h"

class QLineEdit;

namespace vopa {

class DocumentHost;

class CommandDialog : public MainDialog {
    Q_OBJECT
public:
    CommandDialog(DocumentHost& host, const QString& title);

    // The box's value, when it holds a number.
    static bool NumberIn(const QLineEdit* t, double& v);
    // The message for a size that does not fit in memory.
    static void ReportTooLarge(const QString& width, const QString& height);

protected:
    void CloseDialog() { CloseToMain(); }

    DocumentHost& host_;
};

}  // namespace vopa
