#pragma once
// The new-image dialog: name, size with its scroll bars and three presets,
// and the background. Loaded once, then only shown and hidden, so it keeps
// its values between openings.
#include "platform/Numeric.h"

#include "commands/CommandDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>

namespace vopa {

class frmNew : public CommandDialog {
    Q_OBJECT
public:
    explicit frmNew(DocumentHost& host);

    QLineEdit* txtName;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QScrollBar* scrWidth;
    QScrollBar* scrHeight;
    QPushButton* Size1Button;
    QPushButton* Size2Button;
    QPushButton* Size3Button;
    std::array<QRadioButton*, 3> Option;
    std::array<QPushButton*, 2> SystemButton;

    // Shown by the New command: disables the main window, resets the name.
    void Open();

private:
    void TextChanged(QLineEdit* t, QScrollBar* s);
    void ScrollChanged(QLineEdit* t, QScrollBar* s);
    void SetSize(int w, int h);
    void Ok();
    Colour ChosenBackground() const;
};

}  // namespace vopa
