#pragma once
// The custom effect dialog: a 7 x 7 kernel grid with its weight, name,
// automatic weight option and example list, all shown read-only. Only
// Cancel (Esc, the title-bar close) works; it hides the dialog, which keeps
// its content for the next opening.
#include "platform/ui/MainDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace vopa {

class DocumentHost;

class frmCustomFilter : public MainDialog {
    Q_OBJECT
public:
    explicit frmCustomFilter(DocumentHost& host);

    QLabel* lblName = nullptr;
    QComboBox* cboName = nullptr;
    std::array<QLineEdit*, 49> txtValue{};  // row i / 7, column i % 7
    QLabel* lblWeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QCheckBox* chkAuto = nullptr;
    QLabel* lblBase = nullptr;
    QComboBox* cboBaseOn = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Disables the main window and shows the dialog centred on it.
    void Open() { ShowOverMain(); }
    using MainDialog::Cancel;

private:
    void BaseOnChanged(int index);
    void ShadeCell(QLineEdit* cell);
};

}  // namespace vopa
