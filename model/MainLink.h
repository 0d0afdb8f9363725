#pragma once
// What a document or a tool writes into, or asks of, the main window: the
// coordinate, zoom and angle labels, the picked-colour boxes, the colour the
// bars edit, the tool selector and the tool cursors. The main window
// implements it; before one exists the program talks to NullLink, which does
// nothing.
#include "platform/Numeric.h"

#include <QCursor>
#include <QString>
#include <cstdint>

namespace vopa {

class MainLink {
public:
    virtual ~MainLink() = default;
    virtual void SetCoords(const QString& text) = 0;  // lblCoords
    virtual void SetArea(const QString& text) = 0;    // lblArea
    virtual void SetZoom(const QString& text) = 0;    // lblZoom
    // ColorPick's background and the decimal red, green and blue labels.
    virtual void SetPickColour(Colour c, int red, int green, int blue) = 0;
    virtual void SelectTool(int tool) = 0;
    // The cursor the view shows for a tool: the arrow for tool 0.
    virtual QCursor ToolCursor(int tool) = 0;
    // The text tool's font: LblFont's caption without its leading blank.
    virtual QString TextFontName() = 0;
    // lblAngle of the gradient's options strip: its caption and alignment.
    virtual void SetAngle(const QString& text, Qt::Alignment align) = 0;
    // Which colour the RGB bars edit: 0 the tool colour, 1 the background.
    virtual std::int16_t GetSelectedColor() const = 0;
    // A colour was picked into the colour state: the blend boxes, the bars,
    // the gradient strip and the active document's pen and text box follow.
    virtual void ShowPickedColours() = 0;
};

// No main window yet: nothing to write into, no tool to switch.
class NullLink : public MainLink {
public:
    void SetCoords(const QString&) override {}
    void SetArea(const QString&) override {}
    void SetZoom(const QString&) override {}
    void SetPickColour(Colour, int, int, int) override {}
    void SelectTool(int) override {}
    QCursor ToolCursor(int) override { return QCursor(Qt::ArrowCursor); }
    QString TextFontName() override { return QString(); }
    void SetAngle(const QString&, Qt::Alignment) override {}
    std::int16_t GetSelectedColor() const override { return 0; }
    void ShowPickedColours() override {}
};

}  // namespace vopa
