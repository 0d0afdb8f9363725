/*
 * Runs the dialog that names a new swatch: a box showing the tool colour, a name box and OK and
 * Cancel. Both buttons and Enter in the name box lead to ApplyNewSwatch, which passes the tool
 * colour and the name to the SwatchGrid given at construction.
 */
#include "colours/frmNewSwatch.h"

#include "colours/SwatchGrid.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"

#include <QLabel>

namespace vopa {

frmNewSwatch::frmNewSwatch(SwatchGrid& grid, QWidget* main)
    : MainDialog(*main, QStringLiteral("색상 저장")), grid_(grid)
{
    setFixedSize(255, 75);
    SwatchColor = new ColourBox(this, QRect(8, 8, 39, 37));
    auto* label = new QLabel(QStringLiteral("저장할 색상의 이름 :"), this);
    label->setGeometry(56, 6, 190, 17);
    txtSwatch = new QLineEdit(this);
    txtSwatch->setGeometry(56, 24, 191, 20);
    Command1 = {new QPushButton(QStringLiteral("확인(O)"), this), new QPushButton(QStringLiteral("취소(&C)"), this)};
    Command1[0]->setGeometry(103, 49, 70, 22);
    Command1[1]->setGeometry(177, 49, 70, 22);
    for (int i = 0; i < 2; ++i) {
        // Enter belongs to the name box alone, so it never adds twice.
        Command1[i]->setAutoDefault(false);
        // Index 0 is OK and index 1 is Cancel, matching Cancel()'s override.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { ApplyNewSwatch(i); });
    }
    connect(txtSwatch, &QLineEdit::returnPressed, this, [this] { ApplyNewSwatch(0); });
}

void frmNewSwatch::Open()
{
    // The box shows the tool colour as it is at opening. AddSwatch later reads the tool colour
    // again rather than this box.
    SwatchColor->SetBackColor(App().colours.ToolColour());
    txtSwatch->clear();
    ShowOverMain();
    txtSwatch->setFocus();
}

void frmNewSwatch::ApplyNewSwatch(int i)
{
    if (i == 0) {
        // An empty name shows a message and leaves the dialog open. A name of only spaces is not
        // empty and is accepted.
        if (txtSwatch->text().isEmpty()) {
            MsgBox(QStringLiteral("색상 견본에 대한 이름을 입력 하십시오."), vbOKOnly | vbExclamation,
                   QStringLiteral("오류"));
            return;
        }
        grid_.AddSwatch(App().colours.ToolColour(), txtSwatch->text());
    }
    CloseToMain();
}

}  // namespace vopa
