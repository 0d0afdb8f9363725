#include "pluginhost/frmCustomFilter.h"

#include "document/DocumentHost.h"

#include <QApplication>

namespace vopa {

namespace {

// Places are given in twips, 15 to a pixel.
QPoint At(int x, int y) { return QPoint(x / 15, y / 15); }

// The data of each example chooses what BaseOnChanged does: -1 leaves the grid as it is, and any
// other value resets it.
const struct { const char* text; int data; } kExamples[] = {
    {"<none>", -1}, {"<reset>", -2},  {"Blur", 1},    {"Blur More", 2},
    {"Soften", 3},  {"Soften More", 4}, {"Sharpen", 5}, {"Sharpen More", 6}};

}  // namespace

frmCustomFilter::frmCustomFilter(DocumentHost& host)
    : MainDialog(*host.Window(), QStringLiteral("사용자 정의 효과"), Place::OnMain, true)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    lblName = new QLabel(QStringLiteral("이름 :"), this);
    lblName->move(At(60, 120));
    cboName = new QComboBox(this);
    cboName->setEditable(true);
    cboName->setEditText(QStringLiteral("새로운 효과"));
    cboName->setGeometry(QRect(At(540, 60), QSize(6435 / 15, cboName->sizeHint().height())));
    // Cell i lies at column i % 7 and row i / 7. For example, i = 24 is row 3, column 3, the
    // centre, which starts at "1". Its x is 60 + 480 * 3 = 1500 twips, that is 100 pixels.
    for (int i = 0; i < 49; ++i) {
        auto* cell = new QLineEdit(i == 24 ? QStringLiteral("1") : QStringLiteral("0"), this);
        cell->setAlignment(Qt::AlignCenter);
        cell->setMaxLength(3);
        cell->setGeometry(QRect(At(60 + 480 * (i % 7), 480 + 360 * (i / 7)), QSize(435 / 15, 315 / 15)));
        connect(cell, &QLineEdit::textChanged, this, [this, cell] { ShadeCell(cell); });
        txtValue[i] = cell;
    }
    lblWeight = new QLabel(QStringLiteral(" 크기 :"), this);
    lblWeight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWeight->setGeometry(QRect(At(3540, 1320), QSize(720 / 15, 195 / 15)));
    txtWeight = new QLineEdit(QStringLiteral("1"), this);
    txtWeight->setMaxLength(3);
    txtWeight->setGeometry(QRect(At(4320, 1260), QSize(435 / 15, 315 / 15)));
    chkAuto = new QCheckBox(QStringLiteral("자동 계산(&A)"), this);
    chkAuto->move(At(4320, 1610));
    lblBase = new QLabel(QStringLiteral("예제 :"), this);
    lblBase->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBase->setGeometry(QRect(At(3540, 1980), QSize(720 / 15, 195 / 15)));
    cboBaseOn = new QComboBox(this);
    cboBaseOn->setGeometry(QRect(At(4320, 1920), QSize(2655 / 15, cboBaseOn->sizeHint().height())));
    cmdOK = new QPushButton(QStringLiteral("확인(&O)"), this);
    cmdOK->setGeometry(QRect(At(4200, 3120), QSize(1335 / 15, 375 / 15)));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("취소(&C)"), this);
    cmdCancel->setGeometry(QRect(At(5640, 3120), QSize(1335 / 15, 375 / 15)));
    cmdCancel->setAutoDefault(false);
    // 7095 / 15 and 3615 / 15 give 473 by 241 pixels.
    setFixedSize(7095 / 15, 3615 / 15);

    connect(cboBaseOn, &QComboBox::currentIndexChanged, this, &frmCustomFilter::BaseOnChanged);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });

    // Everything but Cancel is shown read-only.
    for (QWidget* w : std::initializer_list<QWidget*>{lblName, cboName, lblWeight, txtWeight, chkAuto, lblBase,
                                                      cboBaseOn, cmdOK})
        w->setEnabled(false);
    for (QLineEdit* cell : txtValue) {
        cell->setEnabled(false);
        // The shading is applied here by hand, since the text set in the constructor came before
        // the textChanged connection.
        ShadeCell(cell);
    }

    for (const auto& e : kExamples) cboBaseOn->addItem(QString::fromLatin1(e.text), e.data);
    cboBaseOn->setCurrentIndex(1);  // "<reset>": the neutral kernel
    cboBaseOn->setCurrentIndex(0);  // "<none>" shows, changing nothing
}

void frmCustomFilter::BaseOnChanged(int index)
{
    // An index of -1 comes from an emptied combo box.
    if (index < 0 || cboBaseOn->itemData(index).toInt() == -1) return;
    for (int i = 0; i < 49; ++i) txtValue[i]->setText(i == 24 ? QStringLiteral("1") : QStringLiteral("0"));
    txtWeight->setText(QStringLiteral("1"));
}

void frmCustomFilter::ShadeCell(QLineEdit* cell)
{
    bool number = false;
    const int v = cell->text().trimmed().toInt(&number);
    // A cell holding no number keeps its previous colour.
    if (!number) return;
    // The kernel's non-zero entries stand out on the window colour.
    const QPalette app = QApplication::palette();
    // Non-zero cells take the Base colour and zero cells the Button colour of the application
    // palette.
    const QColor back = v != 0 ? app.color(QPalette::Active, QPalette::Base) : app.color(QPalette::Active, QPalette::Button);
    QPalette pal = cell->palette();
    // All three groups are set, because disabled cells paint with the Disabled group.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(g, QPalette::Base, back);
    cell->setPalette(pal);
}

}  // namespace vopa
