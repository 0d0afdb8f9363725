#pragma once
// The common frame of the splash and about windows: a borderless 450 x 250
// window centred on the screen, the artwork picture filling it, a status
// and a version line, a drop shadow, and the fade-in and fade-out.
#include "app/clsShadow.h"
#include "toolui/ButtonLooks.h"

#include <QLabel>
#include <QWidget>
#include <memory>

namespace vopa {

// The program's version as the splash and about windows show it.
constexpr int kVersionMajor = 1, kVersionMinor = 1, kVersionRevision = 84;
QString VersionText();

class ArtWindow : public QWidget {
    Q_OBJECT
public:
    ~ArtWindow() override;

    // The artwork; a click on it or on its labels is its Click. A disabled
    // window ignores clicks.
    PictureButton* MainImage = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblVersionInfo = nullptr;

    // Length of one fade step in milliseconds (0 in tests).
    int FadeDelayMs = 4;

    void SetStatus(const QString& text);
    // The window's current fade alpha, 255 when not fading.
    int Alpha() const { return alpha_; }
    // The shadow while the window is loaded; null before and after.
    clsShadow* Shadow() const { return shadow_.get(); }

signals:
    void StatusShown(const QString& text);

protected:
    explicit ArtWindow(QWidget* parent);
    // Load: translucent, shadowed, showing status and the version, made
    // visible and faded in over 86 steps.
    void FadeIn(const QString& status);
    // Unload: faded out over 86 steps and hidden; the shadow is released.
    void FadeOut();
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetAlpha(int alpha);
    std::unique_ptr<clsShadow> shadow_;
    int alpha_ = 255;
};

}  // namespace vopa
