/*
 * Builds and runs the main window. A client area holds a white top bar, the grey left tool bar,
 * the grey right colour bar, an optional progress bar at the bottom and the document MDI area, all
 * placed by hand in LayoutBars. The constructor wires the file, edit, image and plug-in command
 * objects, the colour bars, the swatches and the outside-file handling to the menus and the active
 * document. It also registers the window as App().link, and the previous link comes back on
 * destruction. An application-wide event filter routes keys, relays out on client and progress-bar
 * changes, and starts a one-shot heap trim after input. Load fades the window in; closeEvent
 * applies the exit policy and fades it out.
 */
#include "app/frmMain.h"

#include "app/frmAbout.h"
#include "model/AppState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <malloc.h>

namespace vopa {

namespace {

constexpr int kMinClientWidth = 548;  // 8220 twips
constexpr int kTopBarHeight = 33;
constexpr int kLeftBarWidth = 65;
constexpr int kRightBarWidth = 147;
constexpr int kProcessHeight = 21;

// Tool tips are indexed by tool number; kToolPlaces sets the on-screen order, two columns (x 2 and
// 34) with rows every 32 pixels from y 4.
const char* const kToolTips[14] = {
    "일반 마우스 커서 (Alt + C)", "브러시 (Alt + P)", "확대 도구 (Alt + Z)", "페인트 통 (Alt + F)",
    "그라데이션 도구 (Alt + G)", "부분 선택 도구 (Alt + S)", "분무기 (Alt + A)", "자르기 도구 (Alt + R)",
    "색상 가져오기 도구 (Alt + Y)", "사각형 도구 (Alt + B)", "원형 도구 (Alt + E)", "선명 효과 도구 (Alt + L)",
    "텍스트 입력 (Alt + T)", "흐림 효과 도구 (Alt + W)"};

// Tool button places on the left bar: tool number, x, y.
constexpr struct { int tool, x, y; } kToolPlaces[14] = {
    {0, 2, 4},    {5, 34, 4},   {7, 2, 36},   {2, 34, 36},  {6, 2, 68},   {1, 34, 68},  {4, 2, 100},
    {3, 34, 100}, {10, 2, 132}, {9, 34, 132}, {13, 2, 164}, {12, 34, 164}, {11, 2, 196}, {8, 34, 196}};

// A borderless bar in one colour, with a sunken edge (a button-shadow line
// and a 3D-highlight line inside it) along its top or its left side.
class Bar : public QWidget {
public:
    enum Edge { None, Top, Left };
    Bar(QWidget* parent, QColor colour, Edge edge = None) : QWidget(parent), colour_(colour), edge_(edge)
    {
        // paintEvent fills the whole rectangle, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        const int SW = width(), SH = height();
        // The sunken edge is two one-pixel lines: a shadow line at row or column 0 and a highlight
        // line right after it.
        if (edge_ == Top) {
            p.setPen(SysColour::ButtonShadow);
            p.drawLine(0, 0, SW, 0);
            p.setPen(SysColour::Highlight3D);
            p.drawLine(0, 1, SW, 1);
        } else if (edge_ == Left) {
            p.setPen(SysColour::ButtonShadow);
            p.drawLine(0, 0, 0, SH);
            p.setPen(SysColour::Highlight3D);
            p.drawLine(1, 0, 1, SH);
        }
    }

private:
    QColor colour_;
    Edge edge_;
};

QLabel* Picture(QWidget* parent, const QString& name, QRect geometry)
{
    // The label is returned so a caller can keep it; areaPicture_ is kept this way so it can move
    // when the labels widen.
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(Art(name));
    return l;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Korvane Tintaro"));
    setWindowIcon(Art(QStringLiteral("vopa.png")));
    setMinimumWidth(kMinClientWidth);
    resize(732, 612);

    // Creation order matters from here on. BuildBars needs Client, Files->BuildMenu needs mnuFile
    // from BuildMenus, and ColourBars needs both the bars and Controls' cursors.
    Client = new QWidget(this);
    setCentralWidget(Client);
    // While a dialog has the window disabled, its bars keep their look: the
    // labels on the grey bars would otherwise fade into them.
    QPalette pal = Client->palette();
    // The Disabled group takes the Active text colours for the three text roles.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    Client->setPalette(pal);
    // This per-widget filter comes in addition to the application-wide one installed further down.
    Client->installEventFilter(this);
    MDI = new QMdiArea(Client);
    MDI->setBackground(QColor(0xC0, 0xC0, 0xC0));
    MDI->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MDI->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Windows = new DocumentWindows(*this, *MDI);
    // The active document is fetched through the lambda at each routing, never stored.
    keys_ = std::make_unique<KeyRouting>(*this, [this] { return ActiveDocument(); });
    BuildBars();
    BuildMenus();
    Files = new FileCommands(*this, this);
    Files->BuildMenu(mnuFile);
    Windows->SetClosePolicy(DocumentClosePolicy());
    // The File items follow the active document, so their shortcuts work
    // without the menu having been opened since the document appeared.
    connect(MDI, &QMdiArea::subWindowActivated, Files, &FileCommands::UpdateMenu);
    // Edit goes right after File, whatever menus are added before Window.
    mnuEdit = new QMenu(QStringLiteral("편집(&E)"), this);
    const QList<QAction*> bar = menuBar()->actions();
    // At this point the bar holds File, Window and Help, so Edit lands before Window. If File were
    // last, value() would give null and insertMenu would append.
    menuBar()->insertMenu(bar.value(bar.indexOf(mnuFile->menuAction()) + 1), mnuEdit);
    Edits = new EditCommands(*this, this);
    Edits->BuildMenu(mnuEdit);
    Images = new ImageCommands(*this, this);
    // Image goes in before Window because mnuFilters is still null; Filters then also goes before
    // Window. The final order is File, Edit, Image, Filters, Window, Help.
    mnuImage = AddMenu(QStringLiteral("그림(&I)"));
    Images->BuildMenu(mnuImage);
    connect(MDI, &QMdiArea::subWindowActivated, Images, &ImageCommands::UpdateMenu);
    mnuFilters = AddMenu(QStringLiteral("필터(&F)"));
    Plugins = new GuiApi(*this, this);
    Plugins->BuildMenu(mnuFilters);
    RunPlugin = [this](const QString& name) { Plugins->RunPlugin(name); };

    Controls = std::make_unique<frmControls>(this);
    Colours = new ColourBars(LeftBar, RightBar, Controls->MyCursor[ToolPicker]);
    Colours->ActiveDocument = [this] { return ActiveDocument(); };
    // Colours calls through frmMain::OpenColorDialog, so replacing that member redirects the
    // colour bars as well. The colour form is made on first use and kept.
    Colours->OpenColorDialog = [this](int i) {
        if (OpenColorDialog) OpenColorDialog(i);
    };
    OpenColorDialog = [this](int i) {
        if (!ColorForm) ColorForm = std::make_unique<frmColor>(*Colours, this);
        ColorForm->Open(i);
    };
    Swatches = new SwatchGrid(RightBar, *Colours);
    LoadSwatches = [this](const QString& name) { Swatches->LoadSwatches(name); };

    CmdTimer = new HoverRow(this, std::vector<PictureButton*>(Cmd.begin(), Cmd.end()), &Controls->ToolPressed, 50);
    CoordsTimer.setInterval(300);
    // The info box is re-placed every 300 ms, so it stays clear of the current tool's strip even
    // when no resize happens.
    connect(&CoordsTimer, &QTimer::timeout, this, &frmMain::PlaceCoordsInfo);
    CoordsTimer.start();
    // The working set is trimmed a second after the user last did something,
    // never while the program sits idle.
    MemoryClean.setSingleShot(true);
    MemoryClean.setInterval(1000);
    connect(&MemoryClean, &QTimer::timeout, this, &frmMain::TrimWorkingSet);
    // Installed on the application, so it sees the events of every object; that is how ProcessBg's
    // events and every key reach eventFilter.
    qApp->installEventFilter(this);

    ShowAbout = [this] { ShowAboutWindow(this, FadeDelayMs); };

    Outside = new OutsideFiles(*this, [this](const QStringList& paths) { Files->OpenPictures(paths); });

    // The previous link is kept so the destructor can restore it, but only if it still points at
    // this window.
    previousLink_ = App().link;
    App().link = this;
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    // The document windows close after this part of the window is gone:
    // their activation changes must no longer reach the commands.
    MDI->disconnect(Files);
    // Only the connections to Files and Images are cut; other MDI connections stay.
    MDI->disconnect(Images);
    if (App().link == this) App().link = previousLink_;
    // The strips now belong to the top bar; the form itself goes first.
    delete Controls.release();
}

void frmMain::BuildBars()
{
    TopBar = new Bar(Client, Qt::white, Bar::Top);
    LeftBar = new Bar(Client, QColor(0xC0, 0xC0, 0xC0));
    RightBar = new Bar(Client, QColor(0xC0, 0xC0, 0xC0));
    ProcessBg = new Bar(Client, QColor(0xE0, 0xE0, 0xE0));
    ProcessBg->hide();

    imgLeftBarBackground = new QLabel(LeftBar);
    imgLeftBarBackground->setScaledContents(true);
    imgLeftBarBackground->setPixmap(Art(QStringLiteral("leftbar.png")));
    // 600 pixels tall at first; ResizeLayout fits its height to the bar.
    imgLeftBarBackground->setGeometry(0, 0, kLeftBarWidth, 600);
    for (const auto& place : kToolPlaces) {
        const int i = place.tool;
        Cmd[i] = new PictureButton(LeftBar, 28, 28, QStringLiteral("tool_%1.png").arg(i));
        Cmd[i]->move(place.x, place.y);
        Cmd[i]->setToolTip(QString::fromUtf8(kToolTips[i]));
        // The lambda copies i, so each button reports its own tool number.
        connect(Cmd[i], &PictureButton::Click, this, [this, i] { CmdClick(i); });
    }
    SplitH[0] = new Bar(LeftBar, QColor(0xE0, 0xE0, 0xE0));
    SplitH[0]->setGeometry(0, 232, kLeftBarWidth, 4);
    SplitH[1] = new Bar(RightBar, QColor(0xE0, 0xE0, 0xE0));
    SplitH[1]->setGeometry(0, 122, kRightBarWidth, 4);

    CoordsInfo = new Bar(TopBar, Qt::white, Bar::Left);
    // Its x position is set by PlaceCoordsInfo, not here.
    CoordsInfo->setGeometry(0, 2, 205, 29);
    Picture(CoordsInfo, QStringLiteral("coords.png"), QRect(4, 6, 16, 16));
    lblCoords = new QLabel(QStringLiteral("0, 0"), CoordsInfo);
    lblCoords->setGeometry(24, 6, 90, 17);
    areaPicture_ = Picture(CoordsInfo, QStringLiteral("area.png"), QRect(116, 6, 16, 16));
    lblArea = new QLabel(QStringLiteral("0 x 0"), CoordsInfo);
    lblArea->setGeometry(136, 6, 68, 17);

    lblProcess = new QLabel(QStringLiteral("처리 중:"), ProcessBg);
    lblProcess->setGeometry(6, 2, 50, 17);
    Process = new QWidget(ProcessBg);
    Process->setGeometry(60, 4, 200, 13);
    Process->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080;"));
    ProcessBar = new QWidget(Process);
    // The fill starts 0 wide; SetProgress sizes it within the one-pixel border of Process.
    ProcessBar->setGeometry(1, 1, 0, 11);
    ProcessBar->setStyleSheet(QStringLiteral("background: #3060c0; border: none;"));
}

void frmMain::BuildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("파일(&F)"));
    mnuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    ArrHorizontal = mnuWindow->addAction(QStringLiteral("계단식 창 배열(&S)"));
    ArrVertival = mnuWindow->addAction(QStringLiteral("세로 정렬(&H)"));
    Cascade = mnuWindow->addAction(QStringLiteral("가로 정렬(&W)"));
    // The captions do not say what the items do.
    connect(ArrHorizontal, &QAction::triggered, this, [this] { Windows->TileStacked(true); });
    connect(ArrVertival, &QAction::triggered, this, [this] { Windows->TileStacked(false); });
    connect(Cascade, &QAction::triggered, this, [this] {
        Windows->Cascade();
        if (RunPlugin) RunPlugin(QStringLiteral("filter.exe"));
    });
    // The three items, then the list of open image windows.
    connect(mnuWindow, &QMenu::aboutToShow, this,
            [this] { Windows->FillWindowMenu(mnuWindow, {ArrHorizontal, ArrVertival, Cascade}); });

    mnuHelp = menuBar()->addMenu(QStringLiteral("도움말(&H)"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("Tintaro 정보"));
    connect(mnuAbout, &QAction::triggered, this, [this] {
        // The main window is disabled before the about window opens, and frmAbout::Unload enables
        // it again.
        if (!ShowAbout) return;
        setEnabled(false);
        ShowAbout();
    });
}

QMenu* frmMain::AddMenu(const QString& title)
{
    auto* m = new QMenu(title, this);
    // Edit and Image come before Filters, whichever is made first.
    menuBar()->insertMenu((mnuFilters ? mnuFilters : mnuWindow)->menuAction(), m);
    return m;
}

// ---------------------------------------------------------------- layout

void frmMain::LayoutBars()
{
    // Example: a 732x560 client with no progress bar gives the left bar (0, 33, 65x527), the right
    // bar (585, 33, 147x527) and the MDI area (65, 33, 520x527). With the progress bar shown, the
    // bars and the MDI area become 506 tall.
    const int W = Client->width(), H = Client->height();
    const int bottom = ProcessBg->isVisibleTo(Client) ? H - kProcessHeight : H;
    TopBar->setGeometry(0, 0, W, kTopBarHeight);
    // ProcessBg is placed even while hidden, so it already sits in place when shown.
    ProcessBg->setGeometry(0, H - kProcessHeight, W, kProcessHeight);
    const int h = std::max(0, bottom - kTopBarHeight);
    LeftBar->setGeometry(0, kTopBarHeight, kLeftBarWidth, h);
    RightBar->setGeometry(W - kRightBarWidth, kTopBarHeight, kRightBarWidth, h);
    MDI->setGeometry(kLeftBarWidth, kTopBarHeight, std::max(0, W - kLeftBarWidth - kRightBarWidth), h);
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The width is also forced back here, for window managers that ignore the minimum width.
    if (width() < kMinClientWidth) resize(kMinClientWidth, height());
}

void frmMain::ResizeLayout()
{
    if (width() < kMinClientWidth) resize(kMinClientWidth, height());
    LayoutBars();
    PlaceCoordsInfo();
    imgLeftBarBackground->resize(imgLeftBarBackground->width(), LeftBar->height());
    // The progress track stretches to the right edge of ProcessBg, starting at its fixed x of 60.
    Process->resize(ProcessBg->width() - Process->x(), Process->height());
}

bool frmMain::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // ShowToParent and HideToParent on ProcessBg come from ShowProgress's setVisible, so the
        // bars and the MDI area shorten or grow with it.
        if (o == Client || o == ProcessBg) ResizeLayout();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key the routing takes is consumed and goes no further, and it does not start the trim
        // timer.
        if (keys_->Route(o, static_cast<QKeyEvent*>(e))) return true;
        // start() only runs while the timer is idle, so a burst of input trims once, one second
        // after the burst's first event.
        if (e->type() == QEvent::KeyRelease && !MemoryClean.isActive()) MemoryClean.start();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Close:
        if (!MemoryClean.isActive()) MemoryClean.start();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(o, e);
}

void frmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Runs when the window becomes enabled again or becomes the active window.
    if ((e->type() == QEvent::EnabledChange && isEnabled()) || (e->type() == QEvent::ActivationChange && isActiveWindow()))
        Windows->KeepActive();
}

void frmMain::PlaceCoordsInfo()
{
    int x = CLng(TopBar->width() - CoordsInfo->width());
    const int tool = App().tools.CurrentTool;
    const QWidget* strip = Controls && tool >= 0 && tool < kToolCount ? Controls->DrawToolbar[tool] : nullptr;
    // The box is normally right-aligned, but it moves right past the current tool's strip if they
    // would overlap. Example: in a 732 bar a 205 box sits at 527; a strip ending at 565 moves it
    // to 565.
    if (strip && strip->x() + strip->width() > x) x = CLng(strip->x() + strip->width());
    if (CoordsInfo->x() != x) CoordsInfo->move(x, CoordsInfo->y());
}

// malloc_trim(0) returns free heap memory at the top and in unused pages to the system.
void frmMain::TrimWorkingSet() { malloc_trim(0); }

// ---------------------------------------------------------------- fades

void frmMain::Fade(int from, int to)
{
    // The alpha moves in steps of 5, with FadeDelayMs between steps, in either direction.
    FadeSteps(from, to, from < to ? 5 : -5, FadeDelayMs, [this](int alpha) { SetWindowAlpha(this, alpha, true); });
}

void frmMain::Load()
{
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        // Centred within the available area of its current screen, so the screen's panels are left
        // out.
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    // Alpha 0 before show, so the window never appears at full strength before the fade.
    SetWindowAlpha(this, 0, true);
    show();
    Fade(0, 255);
    SetWindowAlpha(this, 255, false);
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // While a plug-in runs the plug-in host answers a close with its stop
    // question; the window itself never closes then.
    if (Plugins->Running()) {
        e->ignore();
        return;
    }
    // From here until the program ends, later starts keep their files.
    Outside->ExitBegins();
    // Every document window closes first; one that stays open (its work
    // not saved) cancels the unload.
    if (!Files->CloseAllDocuments()) {
        Outside->ExitCancelled();
        e->ignore();
        return;
    }
    // After the documents have closed, the pop-ups and dialogs are removed. Input is then cut off,
    // so nothing can be clicked during the fade-out.
    SetWindowAlpha(this, 255, true);
    if (Selector) Selector->hide();
    ColorForm.reset();
    Swatches->UnloadDialog();
    UnloadFontPopups();
    setEnabled(false);
    Fade(255, 0);
    e->accept();
}

// ---------------------------------------------------------------- documents

frmPaint* frmMain::ActiveDocument() { return Windows->Active(); }

frmPaint* frmMain::AddDocument(const QString& name, int w, int h, Colour back)
{
    auto* doc = new frmPaint;
    // If InitImage fails, the unshown frmPaint is deleted and the caller gets null.
    if (!doc->InitImage(w, h, back)) {
        delete doc;
        return nullptr;
    }
    doc->Tag = name;
    doc->UpdateCaption();
    ShowDocument(doc);
    return doc;
}

void frmMain::ShowProgress(bool shown)
{
    ProcessBg->setVisible(shown);
    ResizeLayout();
}

void frmMain::SetProgress(double fraction)
{
    // The track is the inner width, without the two border pixels; the fill is at least 1 pixel
    // wide. Example: with Process 200 wide, a fraction of 0.5 gives 99 pixels.
    const int track = Process->width() - 2;
    ProcessBar->resize(std::max(1, CLng(track * std::clamp(fraction, 0.0, 1.0))), ProcessBar->height());
}

// ---------------------------------------------------------------- tools

void frmMain::CmdClick(int i)
{
    vopa::SelectTool(*Controls, i);
    // A new tool shows a different strip, so the layout and the info box are placed again.
    ResizeLayout();
}

void frmMain::SelectTool(int tool) { vopa::SelectTool(*Controls, tool); }

// The font name is the label's text without its first character.
QString frmMain::TextFontName() { return Controls->LblFont->text().mid(1); }

void frmMain::UnloadFontPopups()
{
    // Closed first, so the strip's buttons and flags say so.
    if (Controls->FontListShown == -1) Controls->ShowHideFonts();
    if (Controls->FontStyleShown == -1) Controls->ShowHideFontStyle();
    Controls->frmFonts = nullptr;
    Controls->frmFontStyle = nullptr;
    // The Controls pointers are cleared first, so the strip no longer refers to the deleted
    // pop-ups.
    delete Fonts;
    delete FontStyle;
    Fonts = nullptr;
    FontStyle = nullptr;
}

QCursor frmMain::ToolCursor(int tool)
{
    // Tool 0 and any number out of range get the standard arrow.
    if (tool <= 0 || tool >= kToolCount) return QCursor(Qt::ArrowCursor);
    return Controls->MyCursor[tool];
}

void frmMain::SetCoords(const QString& text) { ShowCoordsText(lblCoords, text); }
void frmMain::SetArea(const QString& text) { ShowCoordsText(lblArea, text); }

void frmMain::ShowCoordsText(QLabel* label, const QString& text)
{
    label->setText(text);
    // Large pictures give more digits than the designed labels hold: the
    // label and the display widen to show them whole (and stay so).
    const int grow = label->fontMetrics().horizontalAdvance(text) + 2 - label->width();
    if (grow <= 0) return;
    label->resize(label->width() + grow, label->height());
    if (label == lblCoords)
        for (QWidget* w : {static_cast<QWidget*>(areaPicture_), static_cast<QWidget*>(lblArea)}) w->move(w->x() + grow, w->y());
    CoordsInfo->resize(CoordsInfo->width() + grow, CoordsInfo->height());
    PlaceCoordsInfo();
}
void frmMain::SetZoom(const QString& text) { Controls->lblZoom->setText(text); }

void frmMain::SetPickColour(Colour c, int red, int green, int blue)
{
    QPalette pal = Controls->ColorPick->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(c)));
    Controls->ColorPick->setPalette(pal);
    Controls->lblRed->setText(QString::number(red));
    Controls->lblGreen->setText(QString::number(green));
    Controls->lblBlue->setText(QString::number(blue));
}

void frmMain::SetAngle(const QString& text, Qt::Alignment align)
{
    Controls->lblAngle->setText(text);
    Controls->lblAngle->setAlignment(align);
}

void frmMain::ShowPickedColours()
{
    // Blend 0 shows the tool colour and blend 1 the background colour; the bars, the gradient
    // strip and the active document then follow them.
    Colours->ColorBlend[0]->SetBackColor(App().colours.ToolColour());
    Colours->ColorBlend[1]->SetBackColor(App().colours.BackgroundColour());
    Colours->SetColorBars();
    Colours->DrawGradientStrip();
    Colours->ApplyColorsToDocument();
}

}  // namespace vopa
