/*
 * Builds the hidden options strips, one per tool, and handles their buttons. Each strip holds the
 * tool's icon, then controls laid out by StripFlow. Four HoverRows animate the option-button rows.
 * Drop-downs open the shared slider below them, and the font buttons open the font pop-ups.
 * DropDownPressed, FontListShown and FontStyleShown use -1 for open and 0 for closed, and opening
 * one closes the others. SelectTool swaps the visible strip, the pressed tool button and the
 * document cursor. The Select*Type functions move one row's pressed flag and look.
 */
#include "toolui/frmControls.h"

#include "document/frmPaint.h"
#include "toolui/ToolHost.h"
#include "toolui/frmSelector.h"
#include "model/AppState.h"
#include "tools/Text.h"

#include <QFrame>
#include <QMouseEvent>

namespace vopa {

namespace {

constexpr int kStripHeight = 29;
// Indexed by tool number 0 to 13, one width per strip BuildStrips makes.
constexpr int kStripWidth[14] = {329, 249, 121, 329, 141, 329, 257, 329, 225, 297, 297, 361, 545, 329};

// Hot spots of the tool cursors (the centre of their cross hair).
constexpr QPoint kCursorHotSpot{8, 8};

// Places controls left to right on a strip.
struct StripFlow {
    QWidget* strip;
    // Controls start at x = 32, clear of the 28-pixel tool icon at each strip's left edge.
    int x = 32;

    QLabel* Caption(const QString& text, int gap = 0)
    {
        x += gap;
        auto* l = new QLabel(text, strip);
        l->adjustSize();
        // Captions sit at y = 6, 17 pixels high, and leave a 3-pixel gap before the next control.
        l->setGeometry(x, 6, l->sizeHint().width(), 17);
        x += l->width() + 3;
        return l;
    }
    template <class W>
    W* Put(W* w, int width, int height, int gap = 0)
    {
        x += gap;
        // Centres the control vertically: a 17-high label gets y = (29 - 17) / 2 = 6, a 21-high
        // button y = 4.
        w->setGeometry(x, (kStripHeight - height) / 2, width, height);
        x += width;
        return w;
    }
};

// The narrow face of the value labels: the Windows face by its name where
// it exists, else a condensed face that shows "100 pixel " whole in 53
// pixels.
QFont ValueFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(8);
    return f;
}

const QString kValueStyle = QStringLiteral("QLabel { border: 1px solid #808080; background: white; padding: 0 1px; }");

QLabel* ValueLabel(QWidget* parent, const QString& text, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setStyleSheet(kValueStyle);
    l->setFont(ValueFont());
    l->setIndent(0);  // a framed label would indent by half an 'x'
    return l;
}

}  // namespace

QString SelectorCaption(double value, const QString& tag)
{
    // When CInt gives no value the caption shows 0; e.g. 100 with the tag " pixel " gives "100
    // pixel ".
    const auto v = CInt(value);
    return QString::number(v ? *v : 0) + tag;
}

frmControls::frmControls(ToolHost* host) : QWidget(nullptr), host_(host)
{
    setWindowTitle(QStringLiteral("도구 모음"));
    setAttribute(Qt::WA_DontShowOnScreen);
    BuildStrips();
    // Cursors 1 to 13 come from the art files with the hot spot at the cross hair's centre; tool 0
    // gets the plain arrow.
    for (int i = 1; i < 14; ++i) MyCursor[i] = QCursor(Art(QStringLiteral("cursor_%1.png").arg(i)), kCursorHotSpot.x(), kCursorHotSpot.y());
    MyCursor[0] = QCursor(Qt::ArrowCursor);

    auto rowOf = [](auto& arr) { return std::vector<PictureButton*>(arr.begin(), arr.end()); };
    // Cmd and Cmd2 share ShapePressed, so both shape rows treat the same shape type as selected.
    // Every row ticks each 100 ms.
    CmdTimer = new HoverRow(this, rowOf(Cmd), &ShapePressed, 100);
    CircleTimer = new HoverRow(this, rowOf(Cmd2), &ShapePressed, 100);
    BrushTimer = new HoverRow(this, rowOf(Cmd3), &BrushPressed, 100);
    LightTimer = new HoverRow(this, rowOf(Cmd4), &SharpenPressed, 100);
}

frmControls::~frmControls() = default;

void frmControls::BuildStrips()
{
    // Every strip starts hidden; SelectTool shows the current tool's one.
    for (int i = 0; i < 14; ++i) {
        auto* s = new QWidget(this);
        s->setAutoFillBackground(true);
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, Qt::white);
        s->setPalette(pal);
        s->setGeometry(0, 0, kStripWidth[i], kStripHeight);
        s->hide();
        DrawToolbar[i] = s;
        ToolIcon[i] = new QLabel(s);
        ToolIcon[i]->setGeometry(0, 0, 28, 28);
        ToolIcon[i]->setAlignment(Qt::AlignCenter);
        ToolIcon[i]->setPixmap(Art(QStringLiteral("tool_%1.png").arg(i)));
    }

    // A numeric option: its caption, value label and drop-down button.
    auto option = [this](StripFlow& f, const QString& caption, int slot, int labelWidth, const QString& tag,
                         const QString& designed, int gap) {
        f.Caption(caption, gap);
        auto* l = new TagLabel(f.strip);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(kValueStyle);
        l->setFont(ValueFont());
        l->setIndent(0);
        l->Tag = tag;
        l->setText(designed);
        // The label's Tag holds the unit SelectorCaption appends. slot indexes ToolOptions,
        // lblSelector, CmdDropDown and DropDownPressed alike.
        lblSelector[slot] = f.Put(l, labelWidth, 17);
        CmdDropDown[slot] = f.Put(new PictureButton(f.strip, 17, 17, QStringLiteral("dropdown.png"), true), 17, 17);
        // slot is captured by value, so each drop-down opens the slider for its own option.
        connect(CmdDropDown[slot], &PictureButton::Click, this, [this, slot] { ClickDropDown(slot); });
    };
    const QString pixel = QStringLiteral(" pixel "), percent = QStringLiteral(" % ");
    const QString pixelDesigned = QStringLiteral("100 pixel "), percentDesigned = QStringLiteral("0 % ");
    auto optionButton = [](StripFlow& f, const QString& picture, const QString& tip, int gap) {
        auto* b = f.Put(new PictureButton(f.strip, 28, 21, picture), 28, 21, gap);
        b->setToolTip(tip);
        return b;
    };

    // Tools whose strip only names them.
    const std::pair<int, const char*> named[] = {
        {0, "일반 마우스 커서"}, {3, "페인트 통"}, {5, "부분 선택 도구"}, {7, "자르기 도구"}};
    for (auto [i, text] : named) {
        StripFlow f{DrawToolbar[i]};
        f.Caption(QString::fromUtf8(text), 4);
    }

    {  // brush
        StripFlow f{DrawToolbar[1]};
        // Option slots: 0 spray intensity, 1 sharpen intensity, 2 spray size, 3 sharpen size, 4
        // brush size, 5 rectangle border, 6 circle border, 7 text size, 8 blur size.
        option(f, QStringLiteral("크기:"), 4, 53, pixel, pixelDesigned, 4);
        f.Caption(QStringLiteral("종류:"), 8);
        Cmd3[0] = optionButton(f, QStringLiteral("brush_0.png"), QStringLiteral("일반 브러쉬"), 0);
        Cmd3[1] = optionButton(f, QStringLiteral("brush_1.png"), QStringLiteral("곧은 선"), 0);
    }
    {  // zoom
        StripFlow f{DrawToolbar[2]};
        f.Caption(QStringLiteral("확대:"), 4);
        lblZoom = f.Put(new QLabel(QStringLiteral("100 %"), f.strip), 50, 17);
        lblZoom->setFont(ValueFont());
        lblZoom->setAlignment(Qt::AlignCenter);
    }
    {  // gradient
        StripFlow f{DrawToolbar[4]};
        f.Caption(QStringLiteral("각도:"), 4);
        lblAngle = f.Put(new QLabel(QStringLiteral("없음"), f.strip), 60, 17);
        lblAngle->setFont(ValueFont());
        lblAngle->setAlignment(Qt::AlignCenter);
    }
    {  // sprayer
        StripFlow f{DrawToolbar[6]};
        option(f, QStringLiteral("크기:"), 2, 53, pixel, pixelDesigned, 4);
        option(f, QStringLiteral("강도:"), 0, 41, percent, percentDesigned, 8);
    }
    {  // colour picker
        StripFlow f{DrawToolbar[8]};
        f.Caption(QStringLiteral("색상:"), 4);
        auto* pick = new QFrame(f.strip);
        pick->setFrameStyle(QFrame::Box | QFrame::Plain);
        pick->setAutoFillBackground(true);
        QPalette pal = pick->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        pick->setPalette(pal);
        // The frame's fill shows the picked colour, black at first; its grey WindowText draws the
        // box line.
        ColorPick = f.Put(pick, 17, 17);
        f.Caption(QStringLiteral("RGB:"), 10);
        lblRed = f.Put(ValueLabel(f.strip, QStringLiteral("0"), Qt::AlignRight), 30, 17);
        lblGreen = f.Put(ValueLabel(f.strip, QStringLiteral("0"), Qt::AlignRight), 30, 17, 2);
        lblBlue = f.Put(ValueLabel(f.strip, QStringLiteral("0"), Qt::AlignRight), 30, 17, 2);
    }
    {  // rectangle and circle
        const char* rectTips[3] = {"선만 있는 사각형", "배경이 있는 사각형", "꽉채워진 사각형"};
        const char* circleTips[3] = {"선만 있는 원형", "배경이 있는 원형", "꽉채워진 원형"};
        for (int t : {9, 10}) {
            StripFlow f{DrawToolbar[t]};
            option(f, QStringLiteral("경계 크기:"), t == 9 ? 5 : 6, 53, pixel, pixelDesigned, 4);
            f.Caption(QStringLiteral("종류:"), 8);
            for (int k = 0; k < 3; ++k) {
                // E.g. k = 1 on the circle strip loads circle_1.png.
                const QString pic = QStringLiteral("%1_%2.png").arg(t == 9 ? "rect" : "circle").arg(k);
                auto* b = optionButton(f, pic, QString::fromUtf8(t == 9 ? rectTips[k] : circleTips[k]), 0);
                (t == 9 ? Cmd : Cmd2)[k] = b;
            }
        }
    }
    {  // sharpen
        StripFlow f{DrawToolbar[11]};
        option(f, QStringLiteral("크기:"), 3, 53, pixel, pixelDesigned, 4);
        option(f, QStringLiteral("강도:"), 1, 41, percent, percentDesigned, 8);
        f.Caption(QStringLiteral("종류:"), 8);
        Cmd4[0] = optionButton(f, QStringLiteral("sharpen_0.png"), QStringLiteral("밝게"), 0);
        Cmd4[1] = optionButton(f, QStringLiteral("sharpen_1.png"), QStringLiteral("어둡게"), 0);
    }
    {  // text
        StripFlow f{DrawToolbar[12]};
        option(f, QStringLiteral("크기:"), 7, 53, pixel, pixelDesigned, 4);
        f.Caption(QStringLiteral("글꼴:"), 8);
        LblFont = f.Put(ValueLabel(f.strip, QString(), Qt::AlignLeft), 120, 17);
        CmdFont = f.Put(new PictureButton(f.strip, 17, 17, QStringLiteral("dropdown.png"), true), 17, 17);
        f.Caption(QStringLiteral("글꼴:"), 8);
        lblFontStyle = f.Put(ValueLabel(f.strip, QString(), Qt::AlignLeft), 66, 17);
        CmdFontStyle = f.Put(new PictureButton(f.strip, 17, 17, QStringLiteral("dropdown.png"), true), 17, 17);
        f.Caption(QStringLiteral("적용:"), 8);
        CmdButton[0] = f.Put(new PictureButton(f.strip, 28, 21, QStringLiteral("apply_0.png"), true), 28, 21);
        CmdButton[1] = f.Put(new PictureButton(f.strip, 28, 21, QStringLiteral("apply_1.png"), true), 28, 21);
        CmdButton[0]->setToolTip(QStringLiteral("입력 마침"));
        CmdButton[1]->setToolTip(QStringLiteral("입력 취소"));
        // Button 0 commits the typed text, button 1 cancels it; other indices do nothing.
        ApplyText = [this](int k) {
            if (k == 0) CommitText();
            else if (k == 1) CancelText();
        };
        for (int k = 0; k < 2; ++k) {
            // Sunken while pressed, raised again before the action runs.
            CmdButton[k]->installEventFilter(this);
            connect(CmdButton[k], &PictureButton::Click, this, [this, k] {
                if (ApplyText) ApplyText(k);
            });
        }
        // Without their pop-ups (before start-up made them) the font
        // buttons have nothing to open.
        connect(CmdFont, &PictureButton::Click, this, [this] {
            if (frmFonts) ShowHideFonts();
        });
        connect(CmdFontStyle, &PictureButton::Click, this, [this] {
            if (frmFontStyle) ShowHideFontStyle();
        });
    }
    {  // blur
        StripFlow f{DrawToolbar[13]};
        option(f, QStringLiteral("크기:"), 8, 53, pixel, pixelDesigned, 4);
    }

    for (int k = 0; k < 3; ++k) {
        // Both shape rows set the one ShapeType, so a click in either row affects the rectangle
        // and circle tools alike.
        connect(Cmd[k], &PictureButton::Click, this, [this, k] { SelectShapeType(*this, k); });
        connect(Cmd2[k], &PictureButton::Click, this, [this, k] { SelectShapeType(*this, k); });
    }
    for (int k = 0; k < 2; ++k) {
        connect(Cmd3[k], &PictureButton::Click, this, [this, k] { SelectBrushType(*this, k); });
        connect(Cmd4[k], &PictureButton::Click, this, [this, k] { SelectSharpenType(*this, k); });
    }
}

bool frmControls::eventFilter(QObject* o, QEvent* e)
{
    for (PictureButton* b : CmdButton) {
        if (o != b) continue;
        // The cast is read only after the type check matches a press or release, where the event
        // is a QMouseEvent.
        const auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) b->SetLook(Look::Pressed);
        if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) b->SetLook(Look::Raised);
    }
    // The base result lets the button still receive the event, so its release handler can emit
    // Click.
    return QWidget::eventFilter(o, e);
}

void frmControls::CommitText()
{
    // Without a host or an active document window nothing happens.
    if (frmPaint* doc = host_ ? host_->ActiveDocument() : nullptr) vopa::CommitText(doc->Doc());
}

void frmControls::CancelText()
{
    if (frmPaint* doc = host_ ? host_->ActiveDocument() : nullptr) vopa::CancelText(doc->Doc());
}

// ---------------------------------------------------------------- drop-down buttons

void frmControls::ClickDropDown(int i)
{
    if (DropDownPressed[i] == -1) {
        // A second click closes the slider.
        UnClickButton();
        return;
    }
    // Every other drop-down is released first, which through DrawButton also closes an open font
    // pop-up.
    for (int j = 0; j < int(CmdDropDown.size()); ++j) {
        if (j == i) continue;
        DropDownPressed[j] = 0;
        DrawButton(j, false);
    }
    // The -1 marks slot i as open, so the next click on it takes the closing branch above.
    DropDownPressed[i] = -1;
    DrawButton(i, true);
    ShowSelector(i);
}

void frmControls::UnClickButton()
{
    for (int j = 0; j < int(CmdDropDown.size()); ++j) {
        DropDownPressed[j] = 0;
        DrawButton(j, false);
    }
    // The slider is hidden whichever drop-down had it open.
    if (Selector) Selector->hide();
}

void frmControls::DrawButton(int i, bool down)
{
    if (i < 0 || i >= int(CmdDropDown.size())) return;
    if (down) {
        CmdDropDown[i]->SetLook(Look::Pressed);
        return;
    }
    CmdDropDown[i]->SetLook(Look::Raised);
    // Releasing any drop-down button also closes an open font pop-up.
    if (FontListShown == -1) ShowHideFonts();
    // A flag at -1 sends its toggle down the closing branch, so an open font list or style pop-up
    // is closed.
    if (FontStyleShown == -1) ShowHideFontStyle();
}

// Result in twips; e.g. a 17-wide button at x = 200 with extra 16 and a 150-wide pop-up gives (233
// - 150) x 15 = 1245, i.e. 83 pixels.
int frmControls::PopupX(const QWidget* button, int extra, const QWidget* popup) const
{
    // Twips: the pop-up's right edge lies `extra` pixels right of the button's.
    int x = CLng((button->x() + button->width() + extra) * 15.0 - popup->width() * 15.0);
    // The pop-up goes no further left than 4 pixels (60 twips) short of the tool column's width,
    // taken as 65 without a host.
    const int least = (host_ ? host_->LeftBarWidth() : 65) * 15 - 60;
    if (x < least) x = least;
    return x;
}

void frmControls::ShowSelector(int i)
{
    // Only slots 0 to 8 have options; other indices and a missing slider do nothing.
    if (!Selector || i < 0 || i > 8) return;
    const int x = PopupX(CmdDropDown[i], 16, Selector);
    // Integer division puts the slider's top at 420 / 15 = 28 pixels.
    Selector->move(CLng(x / 15.0), 420 / 15);
    const ToolOption& o = App().tools.ToolOptions[i];
    QWidget* bar = Selector->ScrollBar;
    QWidget* block = Selector->ScrollBlock;
    // Value maps linearly onto the bar's free width; e.g. Min 1, Max 100, Value 50.5, bar 100 and
    // block 10 wide gives bar.x + 45. An empty range leaves the block where it is.
    if (o.Max != o.Min)
        block->move(CLng(bar->x() + double(bar->width() - block->width()) * (o.Value - o.Min) / (o.Max - o.Min)),
                    block->y());
    lblSelector[i]->setText(SelectorCaption(o.Value, lblSelector[i]->Tag));
    Selector->show();
    Selector->raise();
    block->setFocus();
    // The slider's Tag records, as text, which slot it is editing.
    Selector->Tag = QString::number(i);
}

void frmControls::ShowFontPopup(const QWidget* button, QWidget* popup)
{
    if (!popup) return;
    // Adding the current strip's x turns the button's strip position into this widget's
    // coordinates, with one pixel more.
    const int x = PopupX(button, DrawToolbar[App().tools.CurrentTool]->x() + 1, popup);
    // The pop-up's top lands at 390 / 15 = 26 pixels.
    popup->move(CLng(x / 15.0), 390 / 15);
    popup->show();
    popup->raise();
}

void frmControls::ShowFontList() { ShowFontPopup(CmdFont, frmFonts); }
void frmControls::ShowFontStyleList() { ShowFontPopup(CmdFontStyle, frmFontStyle); }

void frmControls::ShowHideFonts()
{
    // At -1 the list is open and this call closes it; otherwise the code below opens it.
    if (FontListShown == -1) {
        FontListShown = 0;
        CmdFont->SetLook(Look::Raised);
        if (frmFonts) frmFonts->hide();
        return;
    }
    CmdFont->SetLook(Look::Pressed);
    ShowFontList();
    UnClickButton();
    // Forcing the style flag to -1 makes ShowHideFontStyle take its closing branch, whatever state
    // it was in.
    FontStyleShown = -1;
    ShowHideFontStyle();
    if (frmFontStyle) frmFontStyle->hide();
    // The flag is set only after UnClickButton, whose DrawButton calls would otherwise close the
    // list just opened.
    FontListShown = -1;
}

void frmControls::ShowHideFontStyle()
{
    if (FontStyleShown == -1) {
        FontStyleShown = 0;
        CmdFontStyle->SetLook(Look::Raised);
        if (frmFontStyle) frmFontStyle->hide();
        return;
    }
    CmdFontStyle->SetLook(Look::Pressed);
    ShowFontStyleList();
    UnClickButton();
    // The font list is closed directly, by its flag and hide, not through ShowHideFonts.
    FontListShown = 0;
    if (frmFonts) frmFonts->hide();
    // Set last, after UnClickButton, so DrawButton does not close the pop-up just opened.
    FontStyleShown = -1;
}

// ---------------------------------------------------------------- tool switching

void SelectTool(frmControls& c, int i)
{
    if (i < 0 || i >= kToolCount) return;
    ToolState& t = App().tools;
    ToolHost* host = c.Host();
    const int old = t.CurrentTool;
    // The old strip is hidden before the new one is shown. Picking the current tool again leaves
    // its strip visible, its flag -1 and its button pressed.
    c.DrawToolbar[old]->setVisible(false);
    c.DrawToolbar[i]->setVisible(true);
    if (host && host->ToolButton(old)) host->ToolButton(old)->SetLook(Look::Flat);
    c.ToolPressed[old] = 0;
    c.ToolPressed[i] = -1;
    t.CurrentTool = std::int16_t(i);
    if (host && host->ToolButton(i)) host->ToolButton(i)->SetLook(Look::Pressed);
    frmPaint* doc = host ? host->ActiveDocument() : nullptr;
    // The cursors come from the constructor; tool 0 gets the arrow.
    if (doc) doc->PaintArea->setCursor(i != 0 ? c.MyCursor[i] : QCursor(Qt::ArrowCursor));
    if (host) host->PlaceCoordsInfo();
    // Pending text is thrown away, not drawn.
    if (doc && i != ToolText) doc->CloseTextBox();
    // Releases every drop-down, hides the slider and, through DrawButton, closes an open font
    // pop-up.
    c.UnClickButton();
}

namespace {

// Old buttons go flat, the old value's flag clears and flag i becomes -1, so the hover tick leaves
// that button alone. The new buttons then show pressed.
void SelectInRow(PressedFlags& flags, std::int16_t& value, int i, std::initializer_list<PictureButton*> oldButtons,
                 std::initializer_list<PictureButton*> newButtons)
{
    for (PictureButton* b : oldButtons)
        if (b) b->SetLook(Look::Flat);
    // The old flag is cleared before the new one is set, so choosing the current value again
    // leaves it selected.
    flags[value] = 0;
    flags[i] = -1;
    value = std::int16_t(i);
    for (PictureButton* b : newButtons)
        if (b) b->SetLook(Look::Pressed);
}

}  // namespace

void SelectShapeType(frmControls& c, int i)
{
    // Shape types 0 to 2 match the cases SetShapePen handles.
    if (i < 0 || i > 2) return;
    std::int16_t& v = App().tools.ShapeType;
    // The circle row's old button is flattened by its hover tick.
    SelectInRow(c.ShapePressed, v, i, {c.Cmd[v]}, {c.Cmd[i], c.Cmd2[i]});
}

void SelectBrushType(frmControls& c, int i)
{
    // Only brush types 0 and 1 exist; other indices are ignored.
    if (i < 0 || i > 1) return;
    std::int16_t& v = App().tools.BrushType;
    SelectInRow(c.BrushPressed, v, i, {c.Cmd3[v]}, {c.Cmd3[i]});
}

void SelectSharpenType(frmControls& c, int i)
{
    if (i < 0 || i > 1) return;
    std::int16_t& v = App().tools.SharpenType;
    SelectInRow(c.SharpenPressed, v, i, {c.Cmd4[v]}, {c.Cmd4[i]});
}

void InitToolOptions(frmControls& c)
{
    // Each of the nine slots is reset to its default, and its label is rewritten with its unit
    // tag; e.g. a value of 100 on a pixel slot reads "100 pixel ".
    const auto defaults = ToolState::DefaultOptions();
    for (int slot = 0; slot < 9; ++slot) {
        App().tools.ToolOptions[slot] = defaults[slot];
        c.lblSelector[slot]->setText(SelectorCaption(defaults[slot].Value, c.lblSelector[slot]->Tag));
    }
}

}  // namespace vopa
