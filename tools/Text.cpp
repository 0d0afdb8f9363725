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
    if (doc.View) doc.View->ShowTextBox(CLng(X * z), CLng(Y * z), colours.ToolColour(), colours.BackgroundColour());
}

void CommitText(Document& doc)
{
    if (!doc.View) return;
    const TextBoxState box = doc.View->TextBox();
    if (!box.Shown) return;
    const double zoom = doc.Zoom;
    DocumentChange change(doc);
    Surface& b = doc.Buffer;
    const float x0 = CSng(box.Left * 100 / zoom);
    b.CurrentX = x0;
    b.CurrentY = CSng(box.Top * 100 / zoom);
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
