#pragma once
// What a document window writes into, or asks of, other windows: the
// coordinate and zoom labels, the picked-colour boxes, the tool selector and
// the tool cursors. The main window implements it; RecordingLink keeps the
// last values for tests and for a document shown without a main window.
#include "platform/Numeric.h"

#include <QCursor>
#include <QString>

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
    virtual QCursor ToolCursor(int tool) = 0;
};

class RecordingLink : public MainLink {
public:
    QString coords, area, zoom;
    Colour pick = -1;
    int red = -1, green = -1, blue = -1;
    int selectedTool = -1;
    int selectToolCalls = 0;
    void SetCoords(const QString& t) override { coords = t; }
    void SetArea(const QString& t) override { area = t; }
    void SetZoom(const QString& t) override { zoom = t; }
    void SetPickColour(Colour c, int r, int g, int b) override
    {
        pick = c;
        red = r;
        green = g;
        blue = b;
    }
    void SelectTool(int tool) override;
    QCursor ToolCursor(int tool) override;
};

}  // namespace vopa
