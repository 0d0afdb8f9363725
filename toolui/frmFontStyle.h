#pragma once
// "폰트 특징": the borderless pop-up under the text tool's style button, four
// rows for regular, bold, italic and bold italic. A click on a row sets the
// strip's style label and the active document's text font.
#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>

namespace vopa {

class frmControls;

class frmFontStyle : public QWidget {
    Q_OBJECT
public:
    // A child of the main window's client area, hidden; building it names
    // the first row in the strip's lblFontStyle.
    frmFontStyle(QWidget* parent, frmControls& controls);

    QWidget* StyleBg = nullptr;
    std::array<QLabel*, 4> lblStyle{};
    int HoverIndex = -1;  // the row shown highlighted; -1 none

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void StyleClick(int i);
    frmControls& controls_;
};

}  // namespace vopa
