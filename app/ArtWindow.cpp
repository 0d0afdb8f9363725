/*
 * Builds a fixed 450 x 250 frameless splash window with status and version labels on its picture,
 * centres it on every resize, and fades it. FadeIn creates the shadow before the first step and
 * FadeOut releases it after hiding, while SetAlpha keeps window opacity, shadow and alpha_
 * together.
 */
#include "app/ArtWindow.h"

#include "app/Fade.h"
#include "app/ProgramFace.h"

#include <QScreen>

namespace vopa {

namespace {

// Going from 0 to 255 by 3 gives 86 alpha values each way: 0, 3, ..., 255.
constexpr int kFadeStep = 3;
// The shadow grows with the window up to this opacity.
constexpr int kShadowOpacity = 150;

QLabel* Line(QWidget* parent, int y)
{
    auto* l = new QLabel(parent);
    l->setGeometry(21, y, 389, 17);
    l->setFont(ProgramFace(9, true));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    // The disabled colour is set too, so the text stays black while the window is disabled.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

}  // namespace

QString VersionText()
{
    return QStringLiteral("Version : %1.%2.%3 (Beta)").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

ArtWindow::ArtWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(450, 250);
    MainImage = new PictureButton(this, 450, 250, QStringLiteral("splash.png"));
    lblStatus = Line(MainImage, 144);
    lblVersionInfo = Line(MainImage, 177);
}

ArtWindow::~ArtWindow() = default;

void ArtWindow::SetStatus(const QString& text)
{
    lblStatus->setText(text);
    emit StatusShown(text);
}

void ArtWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Centred on the screen.
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        // On a 1920 x 1080 screen at the origin, this puts the window at (735, 415).
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void ArtWindow::SetAlpha(int alpha)
{
    alpha_ = alpha;
    SetWindowAlpha(this, alpha, true);
    // The shadow follows the alpha but stops at 150, so alpha 200 gives a shadow of 150.
    if (shadow_) shadow_->SetTransparency(std::uint8_t(std::min(alpha, kShadowOpacity)));
    update();
}

void ArtWindow::FadeIn(const QString& status)
{
    SetAlpha(0);
    shadow_ = std::make_unique<clsShadow>();
    shadow_->Shadow(this);
    shadow_->SetDepth(10);
    shadow_->SetTransparency(0);
    SetStatus(status);
    lblVersionInfo->setText(VersionText());
    show();
    FadeSteps(0, 255, kFadeStep, FadeDelayMs, [this](int alpha) { SetAlpha(alpha); });
}

void ArtWindow::FadeOut()
{
    FadeSteps(255, 0, -kFadeStep, FadeDelayMs, [this](int alpha) { SetAlpha(alpha); });
    // The window hides only after the step at alpha 0, and alpha_ returns to 255 for the next
    // load.
    hide();
    shadow_.reset();
    alpha_ = 255;
}

}  // namespace vopa
