#pragma once
// "이미지 크기": the new width and height of the active document's image,
// optionally in its proportions. Loaded once, then only shown and hidden.
#include "commands/CommandDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <optional>

namespace vopa {

class frmSize : public CommandDialog {
    Q_OBJECT
public:
    explicit frmSize(DocumentHost& host);

    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QLabel* Constrain;  // the chain, shown while proportions are kept
    QCheckBox* Check1;  // "적절한 비율로 맞춤"
    std::array<QPushButton*, 2> Command1;  // 0 Cancel, 1 OK

    // Shown by the Image menu with the active image's size.
    void Open();
    // The image's size when the dialog opened (the proportion's base).
    int W0() const;
    int H0() const;

private:
    // The number in a box, rounded half to even; 0 when it is empty or no
    // number; empty when it does not fit a box of ten characters.
    static std::optional<double> WholeIn(const QLineEdit* t);
    // With the proportion kept, the box to shows from's number in the
    // image's proportion other / base.
    void Follow(const QLineEdit* from, QLineEdit* to, int base, int other);
    // The box's new size for the image, or the old one where the box holds
    // no usable size (empty, no number, not positive).
    static int SizeIn(const QLineEdit* t, int old);
    void WidthEdited();
    void HeightEdited();
    void ProportionToggled();
    void Ok();
};

}  // namespace vopa
