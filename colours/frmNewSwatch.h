#pragma once
// "색상 저장": adds the tool colour to the swatch grid under a name.
#include "platform/ui/MainDialog.h"
#include "colours/ColourBars.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace vopa {

class SwatchGrid;

class frmNewSwatch : public MainDialog {
    Q_OBJECT
public:
    frmNewSwatch(SwatchGrid& grid, QWidget* main);

    ColourBox* SwatchColor = nullptr;  // shows the tool colour
    QLineEdit* txtSwatch = nullptr;
    std::array<QPushButton*, 2> Command1{};  // 0 OK, 1 Cancel

    // Disables the main window and shows the dialog afresh: the tool colour
    // and an empty name.
    void Open();
    // 0: adds the swatch unless the name is empty, then closes; any other
    // index only closes.
    void ApplyNewSwatch(int i);

protected:
    void Cancel() override { ApplyNewSwatch(1); }

private:
    SwatchGrid& grid_;
};

}  // namespace vopa
