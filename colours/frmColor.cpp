/*
 * Runs the custom colour dialog: a hue strip (ColorMap) with a one-pixel marker, and a field
 * (ColorSel) drawn from the hue under that marker, with a two-circle ring over the picked point.
 * Open records which colour box opened the dialog and loads the surfaces only on the first
 * opening. Releasing the mouse on the hue strip redraws the field and picks again under the ring.
 * Pressing, dragging or releasing on the field picks at once, which updates the labels, NewColor
 * and the document's pen. OK hands NewColor's colour to ColourBars for the target; Cancel only
 * closes.
 */
#include "colours/frmColor.h"

#include "colours/ColourField.h"
#include "model/AppState.h"

#include <QPainter>
#include <algorithm>

namespace vopa {

namespace {

// The border of both SurfaceBoxes: a field or strip coordinate is the widget position minus this,
// so child widgets are placed at this plus the coordinate.
constexpr int kFieldBorder = 2;

// A ring of the given diameter around the picked point; clicks go through it.
class Ring : public QWidget {
public:
    // Transparent to the mouse so that a press on the ring lands on ColorSel beneath it and still
    // picks.
    Ring(QWidget* parent, int diameter, QColor colour) : QWidget(parent), colour_(colour)
    {
        resize(diameter, diameter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(colour_);
        // The half-pixel inset and the size minus one keep the antialiased one-pixel outline
        // inside the widget; for a diameter of 13 the ellipse runs from 0.5 to 12.5.
        p.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

private:
    QColor colour_;
};

}  // namespace

frmColor::frmColor(ColourBars& bars, QWidget* main)
    : MainDialog(*main, QStringLiteral("사용자 정의 색상표"), Place::ScreenCentre, true), bars_(bars)
{
    setFixedSize(369, 284);

    lblTitle = new QLabel(QStringLiteral("색상 선택 :"), this);
    lblTitle->setGeometry(4, 2, 260, 17);
    ColorSel = new SurfaceBox(this, 255, 255, kFieldBorder);
    ColorSel->move(4, 20);
    ColorMap = new SurfaceBox(this, 13, 255, kFieldBorder);
    ColorMap->move(272, 20);
    ColorMap->setCursor(Qt::SizeVerCursor);
    // A black ring of 13 around a white ring of 11, so the mark shows on both light and dark
    // colours; MoveRing offsets them by 6 and 5 so both share one centre.
    SelObject = {new Ring(ColorSel, 13, Qt::black), new Ring(ColorSel, 11, Qt::white)};
    Line1 = new QWidget(ColorMap);
    Line1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Line1->setAutoFillBackground(true);
    QPalette black = Line1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Line1->setPalette(black);
    // One pixel high and as wide as the strip's inside, so it marks a single hue row; its y minus
    // the border is that row (see Line1Y).
    Line1->setGeometry(kFieldBorder, kFieldBorder, ColorMap->Pixels.ScaleWidth(), 1);

    NewColor = new ColourBox(this, QRect(296, 20, 65, 29));
    OldColor = new ColourBox(this, QRect(296, 48, 65, 29));
    const char* names[3] = {"빨강 :", "녹색 :", "파랑 :"};
    for (int k = 0; k < 3; ++k) {
        auto* name = new QLabel(QString::fromUtf8(names[k]), this);
        // Each row is 24 pixels below the last: red at 88, green at 112, blue at 136.
        name->setGeometry(296, 88 + 24 * k, 36, 17);
        lblRGB[k] = new QLabel(QStringLiteral("0"), this);
        lblRGB[k]->setGeometry(334, 88 + 24 * k, 31, 17);
    }
    Command1 = {new QPushButton(QStringLiteral("취소(&C)"), this), new QPushButton(QStringLiteral("확인(&O)"), this)};
    Command1[1]->setGeometry(296, 228, 69, 21);
    Command1[0]->setGeometry(296, 256, 69, 21);
    Command1[1]->setDefault(true);
    // Each lambda captures its index, so both buttons share Command1Click and tell Cancel (0) from
    // OK (1).
    for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1Click(i); });

    connect(ColorMap, &SurfaceBox::MouseDown, this, [this] { ColorMapMouseDown(); });
    connect(ColorMap, &SurfaceBox::MouseMove, this, [this](int, int y) { ColorMapMouseMove(y); });
    connect(ColorMap, &SurfaceBox::MouseUp, this, [this](Qt::MouseButton, int, int y) { ColorMapMouseUp(y); });
    connect(ColorSel, &SurfaceBox::MouseDown, this, [this](Qt::MouseButton, int x, int y) { ColorSelMouseDown(x, y); });
    connect(ColorSel, &SurfaceBox::MouseMove, this, &frmColor::ColorSelMouseMove);
    connect(ColorSel, &SurfaceBox::MouseUp, this, [this](Qt::MouseButton, int x, int y) { ColorSelMouseUp(x, y); });
}

void frmColor::Open(int i)
{
    // Only the low bit counts, so an odd index targets the background colour and an even one the
    // tool colour; for example, 3 gives 1.
    ColorDialogTarget = std::int16_t(i & 1);
    // Load runs only once, so later openings keep the previous hue, field, ring and NewColor.
    if (!loaded_) Load();
    ShowOverMain();
    // Enter means OK whichever button was used last.
    Command1[1]->setFocus();
    // OldColor is refreshed at every opening. NewColor is set only in Load or by a pick.
    OldColor->SetBackColor(App().colours.Get(ColorDialogTarget));
    lblTitle->setText(ColorDialogTarget != 0 ? QStringLiteral("배경 색상 설정 :") : QStringLiteral("도구 색상 설정 :"));
}

void frmColor::Load()
{
    loaded_ = true;
    // The field is drawn from the strip's pixel at column 1 of the marker's row, so the strip must
    // be drawn and the marker placed before DrawColorField.
    DrawHueStrip(ColorMap->Pixels);
    ColorMap->Refresh();
    // No point picked yet: the ring waits outside the field.
    for (int k = 0; k < 2; ++k) SelObject[k]->move(kFieldBorder - 20, kFieldBorder - 20);
    MoveLine1(0);
    const Colour c = App().colours.Get(ColorDialogTarget);
    NewColor->SetBackColor(c);
    const RGBParts p = SplitColour(c);
    lblRGB[0]->setText(QString::number(p.red));
    lblRGB[1]->setText(QString::number(p.green));
    lblRGB[2]->setText(QString::number(p.blue));
    DrawColorField(ColorSel->Pixels, ColorMap->Pixels.Point(1, Line1Y()));
    ColorSel->Refresh();
}

QPoint frmColor::RingPoint() const
{
    // The inverse of MoveRing for the outer ring: a pick at x = 100 moves it to 2 + 100 - 6 = 96,
    // and 96 - 2 + 6 gives back 100.
    return SelObject[0]->pos() - QPoint(kFieldBorder, kFieldBorder) + QPoint(6, 6);
}

int frmColor::Line1Y() const { return Line1->y() - kFieldBorder; }

void frmColor::MoveRing(int x, int y)
{
    SelObject[0]->move(kFieldBorder + x - 6, kFieldBorder + y - 6);
    SelObject[1]->move(kFieldBorder + x - 5, kFieldBorder + y - 5);
}

void frmColor::MoveLine1(int y) { Line1->move(kFieldBorder, kFieldBorder + y); }

QPoint frmColor::ClampToField(int x, int y) const
{
    // Keeps a pick inside the field even when a drag leaves it; with an inside of 255 both
    // coordinates fall in 0..254.
    return {std::clamp(x, 0, ColorSel->Pixels.ScaleWidth() - 1), std::clamp(y, 0, ColorSel->Pixels.ScaleHeight() - 1)};
}

void frmColor::PickFieldPoint(int x, int y)
{
    const QPoint p = ClampToField(x, y);
    MoveRing(p.x(), p.y());
    // The colour is read from the field's own pixels, so it is only as current as the last
    // DrawColorField.
    const Colour c = ColorSel->Pixels.Point(p.x(), p.y());
    const RGBParts parts = SplitColour(c);
    lblRGB[0]->setText(QString::number(parts.red));
    lblRGB[1]->setText(QString::number(parts.green));
    lblRGB[2]->setText(QString::number(parts.blue));
    NewColor->SetBackColor(c);
    // The document's pen takes the colour at once; Cancel leaves it so.
    bars_.SetDocumentPen(c);
}

void frmColor::Command1Click(int i)
{
    // Only OK hands the colour to ColourBars for the target box; Cancel closes without it,
    // although picks have already set the document's pen.
    if (i == 1) bars_.ChooseColour(ColorDialogTarget, NewColor->BackColor());
    CloseToMain();
}

// -1 marks a drag on the strip as under way; ColorMapMouseMove follows the mouse only while it
// holds.
void frmColor::ColorMapMouseDown() { HueDragging = -1; }

void frmColor::ColorMapMouseMove(int y)
{
    if (HueDragging != -1) return;
    // Only the marker moves while dragging; the field is not redrawn until release.
    MoveLine1(std::clamp(y, 0, ColorMap->Pixels.ScaleHeight() - 1));
}

void frmColor::SetControlsEnabled(bool on)
{
    // Disables the dialog and also each input widget by name, so clicks and buttons are refused
    // while the field is redrawn.
    setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(ColorMap), static_cast<QWidget*>(ColorSel),
                       static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1])})
        w->setEnabled(on);
}

void frmColor::ColorMapMouseUp(int y)
{
    // The release row is clamped to 0..254 for a 255-high strip, like the moves, so the marker
    // never leaves the strip.
    MoveLine1(std::clamp(y, 0, ColorMap->Pixels.ScaleHeight() - 1));
    // The field is drawn only here, with the dialog closed to input meanwhile.
    SetControlsEnabled(false);
    // The drag ends before the redraw, so a later move on the strip no longer drags the marker.
    HueDragging = 0;
    DrawColorField(ColorSel->Pixels, ColorMap->Pixels.Point(1, Line1Y()));
    ColorSel->Refresh();
    // The point under the ring, in the new field; a ring still waiting
    // outside the field picks the nearest point inside it.
    const QPoint p = RingPoint();
    PickFieldPoint(p.x(), p.y());
    SetControlsEnabled(true);
}

void frmColor::ColorSelMouseDown(int x, int y)
{
    // Starts a field drag, so ColorSelMouseMove keeps picking until the release clears it.
    FieldDragging = -1;
    PickFieldPoint(x, y);
}

void frmColor::ColorSelMouseMove(int x, int y)
{
    if (FieldDragging != -1) return;
    PickFieldPoint(x, y);
}

void frmColor::ColorSelMouseUp(int x, int y)
{
    // The drag ends before the last pick, so the release point is still picked and later moves are
    // ignored.
    FieldDragging = 0;
    PickFieldPoint(x, y);
}

}  // namespace vopa
