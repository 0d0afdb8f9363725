#include "commands/frmSize.h"

#include "document/DocumentHost.h"
#include "platform/Picture.h"
#include "tools/Engine.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vopa {

namespace {

// The chain beside the two boxes: two links, one above the other.
QPixmap ChainPicture()
{
    QPixmap p(16, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    g.drawLine(2, 4, 8, 4);
    g.drawLine(2, 36, 8, 36);
    g.drawRoundedRect(QRectF(4, 8, 8, 14), 4, 4);
    g.drawRoundedRect(QRectF(4, 18, 8, 14), 4, 4);
    return p;
}

}  // namespace

frmSize::frmSize(DocumentHost& host) : CommandDialog(host, QStringLiteral("이미지 크기"))
{
    txtWidth = new QLineEdit(QStringLiteral("400"));
    txtHeight = new QLineEdit(QStringLiteral("300"));
    for (QLineEdit* t : {txtWidth, txtHeight}) {
        t->setAlignment(Qt::AlignRight);
        t->setMaxLength(10);
    }
    Constrain = new QLabel;
    Constrain->setPixmap(ChainPicture());
    Check1 = new QCheckBox(QStringLiteral("적절한 비율로 맞춤"));
    Check1->setChecked(true);
    Command1 = {new QPushButton(QStringLiteral("취소(&C)")), new QPushButton(QStringLiteral("확인(&O)"))};
    Command1[1]->setDefault(true);

    auto* sizeBox = new QGroupBox(QStringLiteral("이미지 크기"));
    auto* grid = new QGridLayout(sizeBox);
    grid->addWidget(new QLabel(QStringLiteral("가로:")), 0, 0);
    grid->addWidget(txtWidth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("세로:")), 1, 0);
    grid->addWidget(txtHeight, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixel")), 1, 2);
    grid->addWidget(Constrain, 0, 3, 2, 1);
    grid->setColumnMinimumWidth(3, 16);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);

    auto* root = new QVBoxLayout(this);
    root->addWidget(sizeBox);
    root->addWidget(Check1);
    root->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtWidth, &QLineEdit::textEdited, this, &frmSize::WidthEdited);
    connect(txtHeight, &QLineEdit::textEdited, this, &frmSize::HeightEdited);
    connect(Check1, &QCheckBox::clicked, this, &frmSize::ProportionToggled);
    connect(Command1[1], &QPushButton::clicked, this, &frmSize::Ok);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Cancel(); });
}

namespace {

// v rounded half to even, when that fits 32 bits.
std::optional<std::int32_t> Whole32(double v)
{
    const double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return std::int32_t(r);
}

}  // namespace

std::optional<std::int32_t> frmSize::WholeIn(const QLineEdit* t)
{
    double v = 0;
    if (!NumberIn(t, v)) return 0;
    return Whole32(v);
}

int frmSize::SizeIn(const QLineEdit* t, int old)
{
    double v = 0;
    if (!NumberIn(t, v) || !(v >= 0.5) || v > 2147483647.0) return old;
    return CLng(v);
}

int frmSize::W0() const
{
    const frmPaint* doc = host_.ActiveDocument();
    return doc ? doc->Doc().Buffer.ScaleWidth() : 0;
}

int frmSize::H0() const
{
    const frmPaint* doc = host_.ActiveDocument();
    return doc ? doc->Doc().Buffer.ScaleHeight() : 0;
}

void frmSize::Open()
{
    if (host_.ActiveDocument()) {
        txtWidth->setText(QString::number(W0()));
        txtHeight->setText(QString::number(H0()));
    }
    ShowOverMain();
    txtWidth->setFocus();
    txtWidth->selectAll();
}

void frmSize::WidthEdited()
{
    if (!Check1->isChecked() || W0() <= 0) return;
    const auto w = WholeIn(txtWidth);
    if (!w) return;  // too large: the other box keeps its text
    if (const auto h = Whole32(double(*w) / W0() * H0())) txtHeight->setText(QString::number(*h));
}

void frmSize::HeightEdited()
{
    if (!Check1->isChecked() || H0() <= 0) return;
    const auto h = WholeIn(txtHeight);
    if (!h) return;
    if (const auto w = Whole32(double(*h) / H0() * W0())) txtWidth->setText(QString::number(*w));
}

void frmSize::ProportionToggled()
{
    Constrain->setVisible(Check1->isChecked());
    if (Check1->isChecked()) WidthEdited();
}

void frmSize::Ok()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) {
        CloseDialog();
        return;
    }
    Document& d = doc->Doc();
    const int w0 = d.Buffer.ScaleWidth(), h0 = d.Buffer.ScaleHeight();
    const int w1 = SizeIn(txtWidth, w0), h1 = SizeIn(txtHeight, h0);
    if (w1 == w0 && h1 == h0) {
        CloseDialog();
        return;
    }
    if (!PictureFits(w1, h1)) {
        ReportTooLarge(QString::number(w1), QString::number(h1));
        return;  // the image stays as it was; the dialog stays open
    }
    {
        // Undo brings the image back at its old size; a floating selection
        // is stamped again at its place.
        DocumentChange change(d);
        if (!d.Buffer.ResizeStretched(w1, h1)) {
            ReportTooLarge(QString::number(w1), QString::number(h1));
            return;
        }
        RefreshCanvas(d, doc->GetZoomFactor());
    }
    d.Dirty = -1;
    doc->SizeView();
    doc->RealignZoom(-1, -1);
    CloseDialog();
}

}  // namespace vopa
