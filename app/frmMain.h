#pragma once
// "Korvane Tintaro": the main window. A multiple-document frame whose client
// area holds the document windows, surrounded by four docked bars: the top
// bar with the coordinate display and the options strips, the tool column on
// the left with the tool buttons and colour controls, the colour panel on the
// right and the hidden progress panel at the bottom. It wires the menus and
// bars to the program's parts: the document windows (DocumentWindows), the
// files from outside (OutsideFiles) and the key routing (KeyRouting).
#include "app/DocumentWindows.h"
#include "app/Fade.h"
#include "app/KeyRouting.h"
#include "app/OutsideFiles.h"
#include "colours/ColourBars.h"
#include "colours/SwatchGrid.h"
#include "colours/frmColor.h"
#include "document/DocumentHost.h"
#include "commands/EditCommands.h"
#include "commands/FileCommands.h"
#include "commands/ImageCommands.h"
#include "model/MainLink.h"
#include "pluginhost/GuiApi.h"
#include "document/frmPaint.h"
#include "toolui/ButtonLooks.h"
#include "toolui/ToolHost.h"
#include "toolui/frmControls.h"
#include "toolui/frmFontStyle.h"
#include "toolui/frmFonts.h"
#include "toolui/frmSelector.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>


namespace vopa {

class frmMain : public QMainWindow, public MainLink, public ToolHost, public DocumentHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Client area below the menu bar; the bars and the frame live in it.
    QWidget* Client = nullptr;
    QMdiArea* MDI = nullptr;
    QWidget* TopBar = nullptr;
    QWidget* LeftBar = nullptr;
    QWidget* RightBar = nullptr;
    QWidget* ProcessBg = nullptr;
    QLabel* lblProcess = nullptr;
    QWidget* Process = nullptr;
    QWidget* ProcessBar = nullptr;
    std::array<PictureButton*, 14> Cmd{};
    std::array<QWidget*, 2> SplitH{};
    QLabel* imgLeftBarBackground = nullptr;
    QWidget* CoordsInfo = nullptr;
    QLabel* lblCoords = nullptr;
    QLabel* lblArea = nullptr;

    HoverRow* CmdTimer = nullptr;
    QTimer CoordsTimer;
    QTimer MemoryClean;

    // The options strips and the slider pop-up.
    std::unique_ptr<frmControls> Controls;
    frmSelector* Selector = nullptr;
    // The font pop-ups; made at start-up, unloaded with the window.
    frmFonts* Fonts = nullptr;
    frmFontStyle* FontStyle = nullptr;
    // The colour controls, the swatch grid and the custom colour dialog
    // (loaded at its first opening).
    ColourBars* Colours = nullptr;
    SwatchGrid* Swatches = nullptr;
    std::unique_ptr<frmColor> ColorForm;

    // The document windows in the frame.
    DocumentWindows* Windows = nullptr;
    // Files from the command line, a later start or a drop, and the exit policy.
    OutsideFiles* Outside = nullptr;

    // The File and Image menus' commands.
    FileCommands* Files = nullptr;
    ImageCommands* Images = nullptr;
    // The Filters menu and the plug-ins.
    GuiApi* Plugins = nullptr;
    // The Edit menu's commands, in "편집(&E)" right after File.
    EditCommands* Edits = nullptr;
    QMenu* mnuEdit = nullptr;

    // Menus. Further menus go between File and Filters (AddMenu).
    QMenu* mnuFile = nullptr;
    QMenu* mnuImage = nullptr;
    QMenu* mnuFilters = nullptr;
    QMenu* mnuWindow = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* ArrHorizontal = nullptr;
    QAction* ArrVertival = nullptr;
    QAction* Cascade = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* AddMenu(const QString& title);

    // What the menus and boxes reach in other parts of the program; with
    // nothing behind them they do nothing.
    std::function<void()> ShowAbout;                    // frmAbout; re-enables this window when it closes
    std::function<void(const QString&)> RunPlugin;      // runs a plug-in from the filters folder
    std::function<void(int)> OpenColorDialog;           // frmColor for colour i
    std::function<void(const QString&)> LoadSwatches;   // reads the named swatch file at start-up

    // Length of one fade step in milliseconds (0 in tests).
    int FadeDelayMs = 4;

    // The active document window, or null.
    frmPaint* ActiveDocument() override;
    // Opens a new document window holding a w x h image of colour back.
    frmPaint* AddDocument(const QString& name, int w, int h, Colour back);

    // DocumentHost
    QWidget* Window() override { return this; }
    QList<frmPaint*> Documents() override { return Windows->All(); }
    void ShowDocument(frmPaint* doc) override { Windows->Show(doc); }
    bool CloseDocument(frmPaint* doc) override { return Windows->Close(doc); }
    void FocusLeftBar() override { LeftBar->setFocus(); }
    void ShowProgress(bool shown) override;
    void SetProgress(double fraction) override;

    void SetColorBars() { Colours->SetColorBars(); }
    std::int16_t GetSelectedColor() const override { return Colours->GetSelectedColor(); }

    void PlaceCoordsInfo() override;
    void TrimWorkingSet();
    // Shows the window centred and fades it in.
    void Load();
    // The resize layout.
    void ResizeLayout();
    void CmdClick(int i);

    // Opens picture files as Open does (see OutsideFiles).
    void OpenFiles(const QStringList& paths) { Outside->Open(paths); }

    // MainLink
    void SetCoords(const QString& text) override;
    void SetArea(const QString& text) override;
    void SetZoom(const QString& text) override;
    void SetPickColour(Colour c, int red, int green, int blue) override;
    void SetAngle(const QString& text, Qt::Alignment align) override;
    void ShowPickedColours() override;
    void SelectTool(int tool) override;
    QCursor ToolCursor(int tool) override;
    QString TextFontName() override;

    // ToolHost
    PictureButton* ToolButton(int i) override { return i >= 0 && i < 14 ? Cmd[i] : nullptr; }
    int LeftBarWidth() override { return LeftBar->width(); }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildBars();
    void BuildMenus();
    void LayoutBars();
    void Fade(int from, int to);
    void UnloadFontPopups();
    // Writes a label of the coordinate display, widening it as its text needs.
    void ShowCoordsText(QLabel* label, const QString& text);
    QLabel* areaPicture_ = nullptr;
    std::unique_ptr<KeyRouting> keys_;
    MainLink* previousLink_ = nullptr;
};

}  // namespace vopa
