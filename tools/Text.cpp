// Tool 12: the text tool. A click places the typing box of the document's
// window at the pointer, in the tool's font, size and colours; nothing
// touches the image until the finish button prints the box's text.
#include "tools/Text.h"

#include "model/AppState.h"
#include "tools/Engine.h"
#include "tools/Tools.h"

#include <QStringList>

namespace vopa {

void TextStep(Document& doc, int X, int Y, double Zoom, std::int16_t)
{
    const double z = Zoom / 100;
    // A floating selection is let go; its pixels are already in the image.
    doc.SelectArea.Visible = false;
    // A font without a name is no font: the image keeps the one it has.
    const QString name = App().link->TextFontName();
    if (!name.isEmpty()) doc.Buffer.FontName = name;
    doc.Buffer.FontSize = App().tools.ToolOptions[TextSize].Value;
    const ColourState& colours = App().colours;
    doc.Buffer.ForeColor = colours.ToolColour();
    // The box at the view pixel that shows the clicked image pixel.
    doc.TextAt = QPoint(X, Y);
    const QPoint at = doc.ViewLevel() ? doc.ViewRect(QRect(X, Y, 1, 1)).topLeft() : QPoint(CLng(X * z), CLng(Y * z));
    if (doc.View) doc.View->ShowTextBox(at.x(), at.y(), colours.ToolColour(), colours.BackgroundColour());
}

void CommitText(Document& doc)
{
    if (!doc.View) return;
    const TextBoxState box = doc.View->TextBox();
    if (!box.Shown) return;
    const double zoom = doc.Zoom;
    DocumentChange change(doc);
    Surface& b = doc.Buffer;
    // Below 100 % a view pixel stands for a block: the box prints where it
    // was clicked.
    const bool reduced = doc.ViewLevel() > 0;
    const float x0 = reduced ? float(doc.TextAt.x()) : CSng(box.Left * 100 / zoom);
    b.CurrentX = x0;
    b.CurrentY = reduced ? float(doc.TextAt.y()) : CSng(box.Top * 100 / zoom);
    if (!box.Text.isEmpty()) {
        // Each line from the box's left edge, one line height under the last.
        const QStringList lines = box.Text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) b.CurrentX = x0;
            b.Print(lines[i]);
        }
        doc.Dirty = -1;
    }
    doc.View->CloseTextBox();
    RefreshCanvas(doc, zoom);
}

void CancelText(Document& doc)
{
    if (doc.View) doc.View->CloseTextBox();
}

}  // namespace vopa
