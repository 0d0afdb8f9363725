#include "app/Startup.h"

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "platform/Dialogs.h"
#include "model/AppState.h"

#include <QApplication>

namespace vopa {

const char* const kSupportLine = "고객지원 센터 전자우편: support@korvane.co.kr";

void ShowAlreadyRunning()
{
    const QString text = QStringList{QStringLiteral("이미 Tintaro 가 실행 중 입니다."), QString(),
                                     QStringLiteral("프로그램에 문제가 생겼다면, 작업 관리자에서 Tintaro 의 프로세스를 "
                                                    "종료 하신 뒤 이 프로그램을 다시 실행 하십시오."),
                                     QString(),
                                     QStringLiteral("그래도 해결이 되지 않으신다면, Korvane® 고객지원 센터에 연락 "
                                                    "주십시오."),
                                     QString::fromUtf8(kSupportLine)}
                             .join(QStringLiteral("\r\n"));
    MsgBox(text, int(vbOKOnly) + int(vbExclamation), QStringLiteral("프로그램 실행 중"));
}

namespace {

const char* const kSwatchStatus = "색상 견본을 불러 오고 있습니다...";

// A status on the splash, painted before the step it announces runs.
void Status(frmSplash& splash, const char* text)
{
    splash.SetStatus(QString::fromUtf8(text));
    QApplication::processEvents();
}

}  // namespace

void StartUp(frmMain& m)
{
    frmSplash splash(&m);
    StartUp(m, splash);
}

void StartUp(frmMain& m, frmSplash& splash)
{
    // From its first show until the last step the window takes no input:
    // a key or a click during the fade would open a dialog under the splash.
    m.setEnabled(false);
    m.Load();
    splash.FadeDelayMs = m.FadeDelayMs;
    splash.Load();
    splash.raise();
    m.LeftBar->update();
    m.RightBar->update();
    m.SetColorBars();
    LoadStartup(m, splash);
    // The swatch file.
    QApplication::processEvents();
    Status(splash, kSwatchStatus);
    if (m.LoadSwatches) m.LoadSwatches(QStringLiteral("Default.swt"));
    frmControls& c = *m.Controls;
    SelectTool(c, 0);
    SelectShapeType(c, 0);
    SelectBrushType(c, 0);
    SelectSharpenType(c, 0);
    splash.Unload();
    m.setEnabled(true);
    m.activateWindow();
    m.setFocus();
}

void LoadStartup(frmMain& m, frmSplash& splash)
{
    frmControls& c = *m.Controls;
    Status(splash, kSwatchStatus);
    // The slider pop-up: a child of the main window's client area, hidden.
    if (!m.Selector) {
        m.Selector = new frmSelector(m.Client, &m);
        m.Selector->Controls = &c;
        c.Selector = m.Selector;
    }
    Status(splash, "글꼴 목록을 불러 오고 있습니다...");
    // The font pop-ups, children of the client area too; loading the font
    // list names its first font in the text tool's strip.
    if (!m.Fonts) {
        m.Fonts = new frmFonts(m.Client, c);
        c.frmFonts = m.Fonts;
    }
    Status(splash, "글꼴 형태를 불러 오고 있습니다...");
    if (!m.FontStyle) {
        m.FontStyle = new frmFontStyle(m.Client, c);
        c.frmFontStyle = m.FontStyle;
    }
    Status(splash, "플러그-인(Plug-in) 필터를 불러 오고 있습니다...");
    m.Plugins->LoadPlugins();
    m.Selector->hide();
    if (c.frmFonts) c.frmFonts->hide();
    if (c.frmFontStyle) c.frmFontStyle->hide();
    InitToolOptions(c);
    Status(splash, "GUI를 구성하고 있습니다...");
    c.CmdFont->SetLook(Look::Raised);
    c.CmdFontStyle->SetLook(Look::Raised);
    for (PictureButton* b : c.CmdButton) b->SetLook(Look::Raised);
    App().colours.Set(0, RGB(0, 0, 0));
    App().colours.Set(1, RGB(255, 255, 255));
    m.Colours->DrawGradientStrip();
    for (int i = 0; i < int(c.CmdDropDown.size()); ++i) c.DrawButton(i, false);
    // The strips move into the top bar, one above the other.
    for (int i = 0; i < kToolCount; ++i) {
        QWidget* strip = c.DrawToolbar[i];
        const bool shown = !strip->isHidden();
        strip->setParent(m.TopBar);
        strip->move(5, 3);
        strip->setVisible(shown);
    }
    m.CoordsInfo->raise();
    m.PlaceCoordsInfo();
}

}  // namespace vopa
