/*
 * Builds the two colour panels and keeps their swatches, RGB sliders, labels and ramps in step
 * with the shared colour state and the active document. ColourBox either reads and writes one slot
 * of App().colours, repainting when that slot changes, or keeps a colour of its own;
 * PictureControl is a resource picture that reports left presses, moves, releases and clicks with
 * the pointer's x. SetColorBars moves values between the edited colour, the three thumbs and their
 * labels, then redraws the ramps; ShowChosenColours runs it after a colour change and passes the
 * colours on to the document. ColorSliderDragging is -1 from a thumb's press to its release.
 */
#include "colours/ColourBars.h"

#include "document/frmPaint.h"
#include "model/AppState.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

namespace vopa {

namespace {

QColor ToQColor(Colour c) { return QColor::fromRgb(ToQRgb(c)); }

}  // namespace

// ---------------------------------------------------------------- ColourBox

ColourBox::ColourBox(QWidget* parent, QRect geometry, int stateIndex, Border border)
    : QWidget(parent), stateIndex_(stateIndex), border_(border)
{
    // The paint event fills the whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
    // Only a bound box listens; it repaints when the changed index is its own, whoever changed it.
    if (stateIndex_ >= 0)
        connect(&App().colours, &ColourState::Changed, this, [this](int i) {
            if (i == stateIndex_) update();
        });
}

Colour ColourBox::BackColor() const { return stateIndex_ >= 0 ? App().colours.Get(stateIndex_) : colour_; }

void ColourBox::SetBackColor(Colour c)
{
    if (stateIndex_ >= 0) {
        // No update here: a bound box repaints only through its Changed connection.
        App().colours.Set(stateIndex_, c);
        return;
    }
    if (c == colour_) return;
    colour_ = c;
    update();
}

void ColourBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(BackColor()));
    if (border_ == None) return;
    if (border_ == Single) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
        return;
    }
    // A thin dark frame with a light inner edge keeps any colour visible.
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(QColor(0xFF, 0xFF, 0xFF, 0xB0));
    // The light edge sits one pixel inside the dark one: on a 29-pixel-wide box the outer rect
    // covers x 0 to 28, the inner 1 to 27.
    p.drawRect(1, 1, width() - 3, height() - 3);
}

// The press is the box's own, so the release (and the Click) comes back here
// rather than to a box beneath it.
void ColourBox::mousePressEvent(QMouseEvent* e) { e->setAccepted(e->button() == Qt::LeftButton); }

void ColourBox::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing after dragging off the box emits no Click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// ---------------------------------------------------------------- PictureControl

PictureControl::PictureControl(QWidget* parent, QRect geometry, const QString& picture) : QLabel(parent)
{
    setGeometry(geometry);
    setAlignment(Qt::AlignCenter);
    setPixmap(QPixmap(QStringLiteral(":/art/") + picture));
}

void PictureControl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit MouseDown(e->position().x());
}

// Without mouse tracking, Qt delivers moves only while a button is held, of any kind.
void PictureControl::mouseMoveEvent(QMouseEvent* e) { emit MouseMove(e->position().x()); }

void PictureControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // MouseUp follows every left release, so a thumb drag ends even outside the picture.
    emit MouseUp();
    if (rect().contains(e->position().toPoint())) emit Click();
}

// ---------------------------------------------------------------- ColourBars

ColourBars::ColourBars(QWidget* leftBar, QWidget* rightBar, const QCursor& pickerCursor) : QObject(leftBar)
{
    ColorsBg = new QWidget(leftBar);
    ColorsBg->setGeometry(0, 240, 65, 81);
    imgColorsBg = new QLabel(ColorsBg);
    imgColorsBg->setGeometry(0, 0, 65, 81);
    imgColorsBg->setScaledContents(true);
    imgColorsBg->setPixmap(QPixmap(QStringLiteral(":/art/colorsbg.png")));

    SelColor[0] = new ColourBox(ColorsBg, QRect(8, 8, 29, 25), 0);
    // Slot 0 is the tool colour, slot 1 the background; box 1 is created later and overlaps box 0,
    // so it lies on top.
    SelColor[1] = new ColourBox(ColorsBg, QRect(24, 24, 29, 25), 1);
    SelColor[0]->setToolTip(QStringLiteral("도구 색상"));
    SelColor[1]->setToolTip(QStringLiteral("배경 색상"));
    RestoreColors = new PictureControl(ColorsBg, QRect(12, 36, 10, 10), QStringLiteral("restore.png"));
    RestoreColors->setToolTip(QStringLiteral("기본 색상으로 되돌립니다."));
    ShiftColors = new PictureControl(ColorsBg, QRect(40, 12, 10, 10), QStringLiteral("swap.png"));
    ShiftColors->setToolTip(QStringLiteral("도구 색상과 배경 색상 바꾸기"));
    Gradient = new SurfaceBox(ColorsBg, 61, 17);
    Gradient->move(2, 56);
    Gradient->setCursor(pickerCursor);
    Gradient->setToolTip(QStringLiteral("그라데이션"));

    SwatchesBg = new QWidget(rightBar);
    SwatchesBg->setGeometry(4, 128, 145, 133);
    auto* caption = new QLabel(QStringLiteral("색상 :"), SwatchesBg);
    caption->move(4, 0);
    ColorBlend[0] = new ColourBox(SwatchesBg, QRect(36, 16, 41, 21));
    ColorBlend[1] = new ColourBox(SwatchesBg, QRect(68, 28, 41, 21));
    ColorBlend[0]->SetBackColor(0);
    ColorBlend[1]->SetBackColor(0xFFFFFF);  // the window colour until the first colour action
    const char* letters[3] = {"R", "G", "B"};
    for (int k = 0; k < 3; ++k) {
        auto* letter = new QLabel(QString::fromLatin1(letters[k]), SwatchesBg);
        // Rows are 24 pixels apart: bars at y 64, 88 and 112, each thumb 12 pixels below its bar.
        letter->setGeometry(2, 60 + 24 * k, 10, 17);
        ColorBar[k] = new SurfaceBox(SwatchesBg, 101, 9);
        ColorBar[k]->move(12, 64 + 24 * k);
        ColorScroll[k] = new PictureControl(SwatchesBg, QRect(12, 76 + 24 * k, 9, 5), QStringLiteral("thumb.png"));
        lblColor[k] = new QLabel(QStringLiteral("0"), SwatchesBg);
        lblColor[k]->setGeometry(120, 63 + 24 * k, 22, 17);
        connect(ColorScroll[k], &PictureControl::MouseDown, this, [this, k](double x) { ColorScrollMouseDown(k, x); });
        connect(ColorScroll[k], &PictureControl::MouseMove, this, [this, k](double x) { ColorScrollMouseMove(k, x); });
        connect(ColorScroll[k], &PictureControl::MouseUp, this, [this, k] { ColorScrollMouseUp(k); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(ColorBlend[i], &ColourBox::Click, this, [this, i] { ColorBlendClick(i); });
        connect(SelColor[i], &ColourBox::Click, this, [this, i] {
            // An unset OpenColorDialog makes the click do nothing.
            if (OpenColorDialog) OpenColorDialog(i);
        });
    }
    connect(RestoreColors, &PictureControl::Click, this, &ColourBars::RestoreColorsClick);
    connect(ShiftColors, &PictureControl::Click, this, &ColourBars::ShiftColorsClick);
    connect(Gradient, &SurfaceBox::MouseDown, this, &ColourBars::GradientMouseDown);
}

void ColourBars::Ramp(SurfaceBox* box, Colour from, Colour to)
{
    DrawColorRamp(box->Pixels, from, to);
    box->Refresh();
}

void ColourBars::SetColorBars()
{
    int value[3] = {0, 0, 0};
    if (ColorSliderDragging != -1) {
        // The edited colour -> labels and thumbs.
        const RGBParts p = SplitColour(SelColor[SelectedColorIndex]->BackColor());
        const int parts[3] = {p.red, p.green, p.blue};
        for (int k = 0; k < 3; ++k) {
            const int v = std::clamp(parts[k], 0, 255);
            lblColor[k]->setText(QString::number(v));
            // The thumb's centre goes to the value's share of the bar: bar at x 12, 101 wide,
            // 9-pixel thumb, value 51 gives 51/255*101 + 12 - 4.5 = 27.7, so x 28.
            const double left = v / 255.0 * ColorBar[k]->width() + ColorBar[k]->x() - ColorScroll[k]->width() / 2.0;
            ColorScroll[k]->move(CLng(left), ColorScroll[k]->y());
        }
    } else {
        // The thumbs -> labels; all three are read again.
        for (int k = 0; k < 3; ++k) {
            const int left = ColorScroll[k]->x(), w = ColorScroll[k]->width();
            int v = 0;
            if (left - (ColorBar[k]->x() - CLng(w / 2.0)) > 0)
                v = CLng((left - (ColorBar[k]->x() - w / 2.0)) / ColorBar[k]->width() * 256);
            lblColor[k]->setText(QString::number(v));
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Both branches end here: the colour is rebuilt from the label texts, and a label CInt
        // cannot read counts as 0.
        const auto v = CInt(lblColor[k]->text().toDouble());
        value[k] = v ? *v : 0;
    }
    const int r = value[0], g = value[1], b = value[2];
    const Colour c = RGB(r, g, b);
    ColorBlend[SelectedColorIndex]->SetBackColor(c);
    // SelColor is bound, so this also writes the selected slot of the colour state.
    SelColor[SelectedColorIndex]->SetBackColor(c);
    // Each ramp runs its own channel from 0 to 255 with the other two held: for r 10, g 20, b 30
    // the red bar goes from RGB(0, 20, 30) to RGB(255, 20, 30).
    Ramp(ColorBar[0], RGB(0, g, b), RGB(255, g, b));
    Ramp(ColorBar[1], RGB(r, 0, b), RGB(r, 255, b));
    Ramp(ColorBar[2], RGB(r, g, 0), RGB(r, g, 255));
}

void ColourBars::DrawGradientStrip() { Ramp(Gradient, App().colours.ToolColour(), App().colours.BackgroundColour()); }

void ColourBars::ApplyColorsToDocument()
{
    // No callback or no active document, and nothing changes.
    frmPaint* doc = ActiveDocument ? ActiveDocument() : nullptr;
    if (!doc) return;
    doc->Buffer().ForeColor = App().colours.ToolColour();
    doc->SetTextBoxColours(App().colours.ToolColour(), App().colours.BackgroundColour());
}

void ColourBars::SetDocumentPen(Colour c)
{
    frmPaint* doc = ActiveDocument ? ActiveDocument() : nullptr;
    if (!doc) return;
    doc->Buffer().ForeColor = c;
    doc->SetTextBoxForeColour(c);
}

void ColourBars::ShowChosenColours()
{
    ColorBlend[0]->SetBackColor(App().colours.ToolColour());
    ColorBlend[1]->SetBackColor(App().colours.BackgroundColour());
    // Runs after the blend boxes are set; when no thumb is dragged it reads the selected SelColor
    // onto the thumbs and labels.
    SetColorBars();
    DrawGradientStrip();
    ApplyColorsToDocument();
}

void ColourBars::ChooseColour(int i, Colour c)
{
    // i & 1 keeps the index at 0 or 1, e.g. 3 picks 1.
    SelColor[i & 1]->SetBackColor(c);
    ShowChosenColours();
}

void ColourBars::ColorBlendClick(int i)
{
    SelectedColorIndex = std::int16_t(i & 1);
    SetColorBars();
}

void ColourBars::ColorScrollMouseDown(int, double x)
{
    ColorSliderDownX = std::int16_t(CLng(x));
    ColorSliderDragging = -1;
}

void ColourBars::ColorScrollMouseMove(int i, double x)
{
    if (ColorSliderDragging != -1) return;
    PictureControl* t = ColorScroll[i];
    const SurfaceBox* bar = ColorBar[i];
    // The thumb moves by the pointer's offset from the press point; its left edge is then held
    // between 7.5 and 108.5 for a 101-wide bar at x 12 and a 9-pixel thumb.
    int newLeft = CLng(t->x() + x - ColorSliderDownX);
    const double lo = bar->x() - t->width() / 2.0, hi = bar->x() + bar->width() - t->width() / 2.0;
    if (newLeft < lo) newLeft = CLng(lo);
    if (newLeft > hi) newLeft = CLng(hi);
    t->move(newLeft, t->y());
    SetColorBars();
    // The document's pen and text colours follow the slider during the drag.
    ApplyColorsToDocument();
}

void ColourBars::ColorScrollMouseUp(int)
{
    ColorSliderDragging = 0;
    // Only the gradient strip is redrawn at release; the boxes and bars already show the colour.
    DrawColorRamp(Gradient->Pixels, App().colours.ToolColour(), App().colours.BackgroundColour());
    Gradient->Refresh();
}

void ColourBars::GradientMouseDown(Qt::MouseButton button, int x, int y)
{
    const Colour c = Gradient->Pixels.Point(x, y);
    // An invalid colour read from the strip changes nothing.
    if (c == kInvalidColour) return;
    // The left button sets the tool colour, any other the background.
    App().colours.Set(button == Qt::LeftButton ? 0 : 1, c);
    // Nothing else follows until the next colour action.
    DrawGradientStrip();
}

void ColourBars::RestoreColorsClick()
{
    // Black tool and white background, with the tool colour selected for editing.
    App().colours.Set(0, 0);
    App().colours.Set(1, RGB(255, 255, 255));
    SelectedColorIndex = 0;
    ShowChosenColours();
}

void ColourBars::ShiftColorsClick()
{
    SelectedColorIndex = 0;
    // Both colours are read before either is set, so the swap loses neither.
    const Colour tool = App().colours.ToolColour(), back = App().colours.BackgroundColour();
    App().colours.Set(0, back);
    App().colours.Set(1, tool);
    ShowChosenColours();
}

}  // namespace vopa
