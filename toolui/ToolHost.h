#pragma once
// What the tool selector, the options strips and the slider need of the main
// window. The main window implements it.
#include <QPoint>

namespace vopa {

class frmPaint;
class PictureButton;

class ToolHost {
public:
    virtual ~ToolHost() = default;
    // Tool button Cmd(i) of the main window.
    virtual PictureButton* ToolButton(int i) = 0;
    // The active document window, or null.
    virtual frmPaint* ActiveDocument() = 0;
    virtual void PlaceCoordsInfo() = 0;
    // Width of the tool column, in pixels.
    virtual int LeftBarWidth() = 0;
};

}  // namespace vopa
