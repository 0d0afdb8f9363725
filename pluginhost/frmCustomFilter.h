#pragma once
// The custom effect dialog: a 7 x 7 kernel grid with its weight, name,
// automatic weight option and example list, all shown read-only. Only
// Cancel (Esc, the title-bar close) works; it hides the dialog, which keeps
// its content for the next opening.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace vopa {

class DocumentHost;

class frmCustomFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomFilter(DocumentHost& host, QWidget* parent = nullptr);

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

    // Disables the main window and shows the dialog.
    void Open();
    void Cancel();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void BaseOnChanged(int index);
    void ShadeCell(QLineEdit* cell);
    DocumentHost& host_;
    bool placed_ = false;
};

}  // namespace vopa
