/*
 * Builds the text tool's style pop-up from four labels, each drawn in the style it names. It
 * shares the row helpers with the font list: the pop-up filters its own rows' events, HoverIndex
 * remembers the lit row, and a click copies that row's style to the strip's lblFontStyle and to
 * the active document's text.
 */
#include "toolui/frmFontStyle.h"

#include "document/frmPaint.h"
#include "toolui/ButtonLooks.h"
#include "toolui/ToolHost.h"
#include "toolui/frmControls.h"
#include "toolui/frmFonts.h"

namespace vopa {

frmFontStyle::frmFontStyle(QWidget* parent, frmControls& controls) : QWidget(parent), controls_(controls)
{
    setWindowTitle(QStringLiteral("폰트 특징"));
    resize(113, 50);
    StyleBg = new QWidget(this);
    StyleBg->setGeometry(rect());
    StyleBg->setAutoFillBackground(true);
    QPalette pal = StyleBg->palette();
    pal.setColor(QPalette::Window, SysColour::Window);
    StyleBg->setPalette(pal);
    // Each row in its own style; a click applies the style of its label.
    const struct { const char* caption; bool bold, italic; } rows[4] = {
        {" 일반", false, false}, {" 굵게", true, false}, {" 이태릭", false, true}, {" 굵은 이태릭", true, true}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rows[i].caption), StyleBg);
        QFont f = l->font();
        f.setBold(rows[i].bold);
        f.setItalic(rows[i].italic);
        l->setFont(f);
        l->setGeometry(0, 12 * i, width(), 13);
        MakeRowLabel(l, i, this);
        lblStyle[i] = l;
    }
    hide();
    controls_.lblFontStyle->setText(lblStyle[0]->text());
}

bool frmFontStyle::eventFilter(QObject* o, QEvent* e)
{
    int i = -1;
    switch (RowEventOf(o, e, i)) {
    case RowEvent::Hover:
        // Moving onto another row unlights the previous row and lights this one; moves within the
        // same row repaint nothing.
        MoveRowHighlight(HoverIndex, i, [this](int row, bool on) { SetRowHighlight({lblStyle[row]}, on); });
        break;
    case RowEvent::Click: StyleClick(i); break;
    case RowEvent::None: break;
    }
    // Returning false lets each row label still receive the event.
    return false;
}

void frmFontStyle::StyleClick(int i)
{
    controls_.ShowHideFontStyle();
    const QFont chosen = lblStyle[i]->font();
    QLabel* label = controls_.lblFontStyle;
    label->setText(lblStyle[i]->text());
    QFont f = label->font();
    // Only bold and italic are copied, so the strip label keeps its own family and size.
    f.setBold(chosen.bold());
    f.setItalic(chosen.italic());
    label->setFont(f);
    ToolHost* host = controls_.Host();
    if (frmPaint* doc = host ? host->ActiveDocument() : nullptr) doc->SetTextFontStyle(chosen.bold(), chosen.italic());
}

}  // namespace vopa
