#include "commands/frmSize.h"

#include "document/DocumentHost.h"
#include "platform/Picture.h"
#include "tools/Engine.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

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

// The largest number a box of ten characters holds.
constexpr double kBoxLargest = 9999999999.0;

// A whole number as the boxes show it.
QString WholeText(double v) { return QString::number(v == 0 ? 0.0 : v, 'f', 0); }

}  // namespace

std::optional<double> frmSize::WholeIn(const QLineEdit* t)
{
    double v = 0;
    if (!NumberIn(t, v)) return 0.0;
    const double r = RoundHalfEven(v);
    if (!(std::fabs(r) <= kBoxLargest)) return std::nullopt;
    return r;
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

void frmSize::Follow(const QLineEdit* from, QLineEdit* to, int base, int other)
{
    if (!Check1->isChecked() || base <= 0) return;
    const auto v = WholeIn(from);
    if (!v) return;
    // In double precision, whatever the size: a number the box cannot hold
    // leaves it as it was.
    const double r = RoundHalfEven(*v / base * other);
    if (std::fabs(r) <= kBoxLargest) to->setText(WholeText(r));
}

void frmSize::WidthEdited() { Follow(txtWidth, txtHeight, W0(), H0()); }

void frmSize::HeightEdited() { Follow(txtHeight, txtWidth, H0(), W0()); }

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
    // A size beyond 32 bits is too large for any memory: the message names
    // the size asked for as it was typed, and for the other box its usable
    // number or the old size.
    double wv = 0, hv = 0;
    const bool wideAsked = NumberIn(txtWidth, wv) && wv > 2147483647.0;
    const bool tallAsked = NumberIn(txtHeight, hv) && hv > 2147483647.0;
    const int w1 = SizeIn(txtWidth, w0), h1 = SizeIn(txtHeight, h0);
    if (wideAsked || tallAsked) {
        ReportTooLarge(wideAsked ? txtWidth->text().trimmed() : QString::number(w1),
                       tallAsked ? txtHeight->text().trimmed() : QString::number(h1));
        return;
    }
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
