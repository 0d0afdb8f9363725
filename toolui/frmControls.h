#pragma once
// "도구 모음": the never-shown form that holds the fourteen options strips
// DrawToolbar(0..13) (moved into the main window's top bar at start-up), the
// option value labels with their drop-down buttons, the option button rows
// and the tool cursors.
#include "platform/Surface.h"
#include "toolui/ButtonLooks.h"

#include <QCursor>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

namespace vopa {

class ToolHost;
class frmSelector;

// A label whose Tag holds the unit text shown after its number.
class TagLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString Tag;
};

class frmControls : public QWidget {
    Q_OBJECT
public:
    explicit frmControls(ToolHost* host);
    ~frmControls() override;

    std::array<QWidget*, 14> DrawToolbar{};
    std::array<QLabel*, 14> ToolIcon{};
    std::array<TagLabel*, 9> lblSelector{};
    std::array<PictureButton*, 9> CmdDropDown{};
    std::array<PictureButton*, 3> Cmd{};   // rectangle styles
    std::array<PictureButton*, 3> Cmd2{};  // circle styles
    std::array<PictureButton*, 2> Cmd3{};  // brush types
    std::array<PictureButton*, 2> Cmd4{};  // lighten / darken
    std::array<PictureButton*, 2> CmdButton{};  // finish / cancel text input
    PictureButton* CmdFont = nullptr;
    PictureButton* CmdFontStyle = nullptr;
    QLabel* LblFont = nullptr;
    QLabel* lblFontStyle = nullptr;
    QLabel* lblZoom = nullptr;
    QLabel* lblAngle = nullptr;
    QWidget* ColorPick = nullptr;
    QLabel* lblRed = nullptr;
    QLabel* lblGreen = nullptr;
    QLabel* lblBlue = nullptr;
    std::array<QCursor, 14> MyCursor;

    // Button state flags.
    PressedFlags ToolPressed{};
    PressedFlags ShapePressed{};
    PressedFlags BrushPressed{};
    PressedFlags SharpenPressed{};
    PressedFlags DropDownPressed{};
    std::int16_t FontListShown = 0;
    std::int16_t FontStyleShown = 0;

    // Hover animation of the four option rows.
    HoverRow* CmdTimer = nullptr;
    HoverRow* CircleTimer = nullptr;
    HoverRow* BrushTimer = nullptr;
    HoverRow* LightTimer = nullptr;

    // The pop-ups, children of the main window (the font pop-ups arrive
    // with the text tool; until then they are null).
    frmSelector* Selector = nullptr;
    QWidget* frmFonts = nullptr;
    QWidget* frmFontStyle = nullptr;
    // The text tool's finish (0) and cancel (1).
    std::function<void(int)> ApplyText;

    void ClickDropDown(int i);
    void UnClickButton();
    void DrawButton(int i, bool down);
    void ShowSelector(int i);
    void ShowFontList();
    void ShowFontStyleList();
    void ShowHideFonts();
    void ShowHideFontStyle();

    ToolHost* Host() const { return host_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The finish and cancel buttons' actions on the active document.
    void CommitText();
    void CancelText();
    void BuildStrips();
    int PopupX(const QWidget* button, int extra, const QWidget* popup) const;
    void ShowFontPopup(const QWidget* button, QWidget* popup);
    ToolHost* host_;
};

// Tool switching and the option groups.
void SelectTool(frmControls& c, int i);
void SelectShapeType(frmControls& c, int i);
void SelectBrushType(frmControls& c, int i);
void SelectSharpenType(frmControls& c, int i);
void InitToolOptions(frmControls& c);

// "50 % ": the option value as a whole number followed by the label's unit.
QString SelectorCaption(double value, const QString& tag);

}  // namespace vopa
