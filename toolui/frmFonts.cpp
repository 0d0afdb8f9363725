/*
 * Builds the text tool's font pop-up: installed families sorted without regard to case, each shown
 * as a name row, a sample row in its own font and a one-pixel line, stacked on FontScroll. The
 * scroll bar slides FontScroll inside FontBg. The free row helpers also serve the style pop-up:
 * rows carry their number as a property, and the filter turns moves into a highlight kept in
 * HoverIndex and left releases into a pick.
 */
#include "toolui/frmFonts.h"

#include "document/frmPaint.h"
#include "platform/Numeric.h"
#include "toolui/ButtonLooks.h"
#include "toolui/ToolHost.h"
#include "toolui/frmControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <algorithm>

namespace vopa {

namespace {

FontFamilySource g_fontSource = nullptr;

constexpr int kWidth = 165, kHeight = 207;
const char* const kRowProperty = "row";

}  // namespace

QStringList InstalledFontFamilies()
{
    // A source set through SetFontFamilySource replaces the platform list entirely, without
    // filtering or de-duplication.
    if (g_fontSource) return g_fontSource();
    // A family that several foundries provide is listed once, by its name
    // alone ("C059 [urw]" and "C059 [UKWN]" are one font to the user).
    QStringList out;
    for (QString f : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        const qsizetype foundry = f.indexOf(QStringLiteral(" ["));
        // The check foundry > 0 keeps a name that begins with " [" from being cut to nothing.
        if (foundry > 0 && f.endsWith(QLatin1Char(']'))) f.truncate(foundry);
        if (!out.contains(f)) out << f;
    }
    return out;
}

void SetFontFamilySource(FontFamilySource source) { g_fontSource = source; }

QStringList SortedFontNames(QStringList names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void MakeRowLabel(QLabel* label, int row, QObject* filter)
{
    label->setAutoFillBackground(true);
    // Mouse tracking delivers moves with no button held, which is how hover reaches RowEventOf;
    // that function reads back the row property set here.
    label->setMouseTracking(true);
    label->setProperty(kRowProperty, row);
    label->installEventFilter(filter);
    SetRowHighlight({label}, false);
}

void MoveRowHighlight(int& hover, int i, const std::function<void(int, bool)>& paint)
{
    // Example: with hover 2 and i 5, row 2 is painted off, row 5 on, and 5 is stored; hover -1 has
    // nothing to unpaint.
    if (i == hover) return;
    if (hover >= 0) paint(hover, false);
    paint(i, true);
    hover = i;
}

RowEvent RowEventOf(QObject* o, QEvent* e, int& row)
{
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease) return RowEvent::None;
    const QVariant v = o->property(kRowProperty);
    if (!v.isValid()) return RowEvent::None;
    row = v.toInt();
    if (e->type() == QEvent::MouseMove) return RowEvent::Hover;
    // A click: released over the label it was pressed on.
    const auto* m = static_cast<QMouseEvent*>(e);
    const auto* label = static_cast<QWidget*>(o);
    // Qt sends the release to the label that took the press, so a pointer dragged off that label
    // lands outside rect() and does not count as a click.
    return m->button() == Qt::LeftButton && label->rect().contains(m->position().toPoint()) ? RowEvent::Click
                                                                                             : RowEvent::None;
}

void SetRowHighlight(std::initializer_list<QLabel*> row, bool highlighted)
{
    for (QLabel* l : row) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, highlighted ? SysColour::ActiveTitle : SysColour::Window);
        pal.setColor(QPalette::WindowText, highlighted ? SysColour::TitleText : SysColour::WindowText);
        l->setPalette(pal);
    }
}

frmFonts::frmFonts(QWidget* parent, frmControls& controls) : QWidget(parent), controls_(controls)
{
    setWindowTitle(QStringLiteral("폰트 목록"));
    resize(kWidth, kHeight);
    FontBg = new QWidget(this);
    FontBg->setAutoFillBackground(true);
    QPalette pal = FontBg->palette();
    pal.setColor(QPalette::Window, SysColour::Window);
    FontBg->setPalette(pal);
    FontScroll = new QWidget(FontBg);
    VScroll1 = new QScrollBar(Qt::Vertical, FontBg);
    // The keyboard stays where it was (an open typing box keeps it).
    VScroll1->setFocusPolicy(Qt::NoFocus);
    // A hidden measuring label: it is set to each font in turn, and its adjusted height becomes
    // that font's sample row height.
    lblFontTest = new QLabel(QStringLiteral("gGpOQsTl|"), this);
    lblFontTest->hide();
    // FontScroll sits at minus the value, so the scroll bar's value is the number of pixels
    // scrolled.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { FontScroll->move(0, -v); });
    // The wheel over the list turns the scroll bar.
    FontScroll->installEventFilter(this);
    Load();
}

void frmFonts::Load()
{
    hide();
    HoverIndex = -1;
    FontBg->setGeometry(0, 0, width(), height());
    const int barWidth = VScroll1->sizeHint().width();
    VScroll1->setGeometry(FontBg->width() - barWidth, 0, barWidth, FontBg->height());
    const int W = FontBg->width();

    ListFonts = SortedFontNames(InstalledFontFamilies());
    const int count = int(ListFonts.size());
    // top is the next row's y; L ends as the bottom of the last sample, which becomes the list
    // height.
    int top = 0, L = 0;
    for (int i = 0; i < count; ++i) {
        const QString& n = ListFonts[i];
        // The first font of the list is the text tool's font from the start.
        if (i == 0) controls_.LblFont->setText(QStringLiteral(" ") + n);
        auto* name = new QLabel(QStringLiteral(" ") + n, FontScroll);
        auto* sample = new QLabel(QStringLiteral(" ") + n, FontScroll);
        auto* split = new QLabel(FontScroll);
        QFont f(n);
        f.setPointSize(12);
        sample->setFont(f);
        lblFontTest->setFont(f);
        lblFontTest->adjustSize();
        const int nameH = name->sizeHint().height();
        name->setGeometry(0, top, W, nameH);
        sample->setGeometry(0, top + nameH, W, lblFontTest->height());
        L = sample->y() + sample->height();
        split->setGeometry(0, L, W, 1);
        // Example: nameH 16 and a sample 20 tall put the name at 0, the sample at 16, the line at
        // 36 and the next row at 37.
        top = L + 1;

        MakeRowLabel(name, i, this);
        MakeRowLabel(sample, i, this);
        split->setAutoFillBackground(true);
        QPalette pal = split->palette();
        pal.setColor(QPalette::Window, SysColour::WindowText);
        split->setPalette(pal);
        lblFontName.push_back(name);
        lblFont.push_back(sample);
        LblSplit.push_back(split);
        for (QLabel* l : {name, sample, split}) {
            l->show();
            l->raise();
        }
    }
    FontScroll->setGeometry(0, 0, W, L);
    // With no fonts L stays 0, the else branch shrinks the pop-up to zero height, and LblFont
    // keeps its text.
    if (L > FontBg->height()) {
        // One page per large step, one average row per small step.
        VScroll1->setMaximum(FontScroll->height() - FontBg->height());
        // Example: 100 fonts on 3700 pixels in a 207-pixel view give a maximum of 3493, a small
        // step of 37 and a page of 207. count is non-zero here because L > 0.
        VScroll1->setSingleStep(CLng(double(FontScroll->height()) / count));
        VScroll1->setPageStep(FontBg->height());
        VScroll1->raise();
        VScroll1->show();
    } else {
        // Short lists: the pop-up is exactly as tall as the list.
        VScroll1->hide();
        FontBg->resize(FontBg->width(), L);
        resize(width(), L);
    }
}

bool frmFonts::eventFilter(QObject* o, QEvent* e)
{
    if (o == FontScroll) {
        // Wheel turns go to the scroll bar only while it is shown, and returning true stops them
        // there; other FontScroll events pass on.
        if (e->type() == QEvent::Wheel && VScroll1->isVisibleTo(this)) {
            QApplication::sendEvent(VScroll1, e);
            return true;
        }
        return false;
    }
    int row = -1;
    switch (RowEventOf(o, e, row)) {
    case RowEvent::Hover: HighlightFontRow(row); break;
    case RowEvent::Click: PickFont(row); break;
    case RowEvent::None: break;
    }
    return false;
}

void frmFonts::HighlightFontRow(int i)
{
    if (i < 0 || i >= int(lblFont.size())) return;
    // The name and sample labels light together, so the whole row follows the pointer.
    MoveRowHighlight(HoverIndex, i, [this](int row, bool on) { SetRowHighlight({lblFontName[row], lblFont[row]}, on); });
}

void frmFonts::PickFont(int i)
{
    if (i < 0 || i >= int(lblFontName.size())) return;
    controls_.LblFont->setText(lblFontName[i]->text());
    controls_.ShowHideFonts();
    ToolHost* host = controls_.Host();
    // Row texts start with a space, which mid(1) drops, so " Serif" reaches the document as
    // "Serif". Without a host or active document, only the strip changes.
    if (frmPaint* doc = host ? host->ActiveDocument() : nullptr) doc->SetTextFontName(controls_.LblFont->text().mid(1));
}

}  // namespace vopa
