/*
 * Builds the new-image dialog and creates the document when it is confirmed. Each size box is
 * paired with a scroll bar, and the two follow each other. A typed number follows into the bar, a
 * moved bar writes its value back, and a number above the bar's maximum disables the bar and pins
 * it there. Ok checks the rounded size against PictureFits, builds a frmPaint filled with the
 * chosen background, hands it to the host and hides the dialog.
 */
#include "commands/frmNew.h"

#include "document/DocumentHost.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/ui/DialogLook.h"
#include "model/AppState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vopa {

namespace {
const QString kUntitled = QStringLiteral("제목 없음");
}  // namespace

frmNew::frmNew(DocumentHost& host) : CommandDialog(host, QStringLiteral("새로 만들기"))
{

    txtName = new QLineEdit(kUntitled);
    txtWidth = new QLineEdit;
    txtHeight = new QLineEdit;
    scrWidth = new QScrollBar(Qt::Horizontal);
    scrHeight = new QScrollBar(Qt::Horizontal);
    // The maximums equal the largest preset; larger sizes can still be typed, with the bar then
    // disabled.
    scrWidth->setRange(0, 1024);
    scrHeight->setRange(0, 768);
    for (QScrollBar* s : {scrWidth, scrHeight}) {
        s->setMinimumWidth(160);
        s->setPageStep(10);
    }
    Size1Button = new QPushButton(QStringLiteral("640 x 480"));
    Size2Button = new QPushButton(QStringLiteral("800 x 600"));
    Size3Button = new QPushButton(QStringLiteral("1024 x 768"));
    Option = {new QRadioButton(QStringLiteral("흰색")), new QRadioButton(QStringLiteral("도구 색상")),
              new QRadioButton(QStringLiteral("배경 색상"))};
    Option[0]->setChecked(true);
    SystemButton = {new QPushButton(QStringLiteral("확인(&O)")), new QPushButton(QStringLiteral("취소(&C)"))};
    SystemButton[0]->setDefault(true);
    SystemButton[0]->setAutoDefault(true);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("이름 :")));
    nameRow->addWidget(txtName, 1);

    auto* sizeBox = new QGroupBox(QStringLiteral("크기 설정"));
    auto* grid = new QGridLayout(sizeBox);
    grid->addWidget(new QLabel(QStringLiteral("가로:")), 0, 0);
    grid->addWidget(txtWidth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel")), 0, 2);
    grid->addWidget(scrWidth, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("세로:")), 1, 0);
    grid->addWidget(txtHeight, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel")), 1, 2);
    grid->addWidget(scrHeight, 1, 3);
    auto* presets = new QHBoxLayout;
    for (QPushButton* b : {Size1Button, Size2Button, Size3Button}) {
        b->setAutoDefault(false);
        presets->addWidget(b);
    }
    grid->addLayout(presets, 2, 0, 1, 4);

    auto* backBox = new QGroupBox(QStringLiteral("배경 색상"));
    auto* backRow = new QHBoxLayout(backBox);
    for (QRadioButton* o : Option) backRow->addWidget(o);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SystemButton[1]->setAutoDefault(false);
    buttons->addWidget(SystemButton[0]);
    buttons->addWidget(SystemButton[1]);

    auto* root = new QVBoxLayout(this);
    root->addLayout(nameRow);
    root->addWidget(sizeBox);
    root->addWidget(backBox);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Text and bar trigger each other: typing 300 sets the bar to 300, and ScrollChanged then
    // finds the text already "300" and writes nothing, which ends the round trip.
    connect(txtWidth, &QLineEdit::textChanged, this, [this] { TextChanged(txtWidth, scrWidth); });
    connect(txtHeight, &QLineEdit::textChanged, this, [this] { TextChanged(txtHeight, scrHeight); });
    connect(scrWidth, &QScrollBar::valueChanged, this, [this] { ScrollChanged(txtWidth, scrWidth); });
    connect(scrHeight, &QScrollBar::valueChanged, this, [this] { ScrollChanged(txtHeight, scrHeight); });
    connect(Size1Button, &QPushButton::clicked, this, [this] { SetSize(640, 480); });
    connect(Size2Button, &QPushButton::clicked, this, [this] { SetSize(800, 600); });
    connect(Size3Button, &QPushButton::clicked, this, [this] { SetSize(1024, 768); });
    connect(SystemButton[0], &QPushButton::clicked, this, &frmNew::Ok);
    connect(SystemButton[1], &QPushButton::clicked, this, [this] { Cancel(); });
}

void frmNew::Open()
{
    ShowOverMain();
    txtName->setText(kUntitled);
}

void frmNew::TextChanged(QLineEdit* t, QScrollBar* s)
{
    double v = 0;
    // Text that is empty, not a number, zero or negative is replaced by "1". That setText fires
    // textChanged again, which then accepts the 1. For example, clearing the box or typing -5
    // leaves "1" and the bar at 1.
    if (NumberIn(t, v) && v > 0 && !t->text().isEmpty()) {
        // Typing 2000 in the width pins the bar at 1024 and disables it. The resulting
        // valueChanged reaches ScrollChanged, which sees 2000 above the maximum and keeps the
        // typed text.
        if (v > s->maximum()) {
            s->setEnabled(false);
            s->setValue(s->maximum());
        } else {
            s->setEnabled(true);
            s->setValue(CLng(v));
        }
        return;
    }
    t->setText(QStringLiteral("1"));
    s->setEnabled(true);
    s->setValue(1);
}

void frmNew::ScrollChanged(QLineEdit* t, QScrollBar* s)
{
    double v = 0;
    // Without this return, a bar pinned at its maximum would overwrite an oversized typed number
    // with the maximum.
    if (NumberIn(t, v) && v > s->maximum()) return;
    const QString text = QString::number(s->value());
    if (t->text() != text) t->setText(text);
}

void frmNew::SetSize(int w, int h)
{
    txtWidth->setText(QString::number(w));
    // The bar is enabled again because an earlier oversized number may have left it disabled.
    scrWidth->setEnabled(true);
    scrWidth->setValue(w);
    txtHeight->setText(QString::number(h));
    scrHeight->setEnabled(true);
    scrHeight->setValue(h);
}

Colour frmNew::ChosenBackground() const
{
    if (Option[0]->isChecked()) return 0xFFFFFF;
    if (Option[1]->isChecked()) return App().colours.ToolColour();
    return App().colours.BackgroundColour();
}

void frmNew::Ok()
{
    host_.Window()->setEnabled(true);
    if (txtWidth->text().isEmpty() || txtHeight->text().isEmpty()) {
        MsgBox(QStringLiteral("이미지의 크기를 입력 하십시오."), vbOKOnly | vbCritical, QStringLiteral("이미지 크기"));
        return;
    }
    double w = 0, h = 0;
    // The results are not checked; a box NumberIn cannot read leaves its value at 0.
    NumberIn(txtWidth, w);
    NumberIn(txtHeight, h);
    // Halves round to the even neighbour: 640.5 gives 640.
    const double iw = RoundHalfEven(w), ih = RoundHalfEven(h);
    auto* doc = new frmPaint;
    // Capping at 1e12 keeps the qint64 conversion in range for huge typed numbers. Because of the
    // short-circuit, the int casts and InitImage run only for a size PictureFits accepts.
    if (!PictureFits(qint64(std::min(iw, 1e12)), qint64(std::min(ih, 1e12))) ||
        !doc->InitImage(int(iw), int(ih), ChosenBackground())) {
        // The unused document is freed, and the message names the sizes as they were typed.
        delete doc;
        ReportTooLarge(txtWidth->text(), txtHeight->text());
        return;
    }
    doc->Tag = txtName->text();
    doc->UpdateCaption();
    host_.ShowDocument(doc);
    host_.FocusLeftBar();
    // Hidden, not destroyed, so the name, size and background choices stay for the next opening.
    hide();
}

}  // namespace vopa
