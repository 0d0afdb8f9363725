/*
 * Splash window for start-up: it fades in with its loading text, fades out on unload and refuses
 * to close.
 */
#include "app/frmSplash.h"

#include <QCloseEvent>

namespace vopa {

frmSplash::frmSplash(QWidget* owner) : ArtWindow(owner)
{
    setWindowTitle(QStringLiteral("Korvane Tintaro"));
}

void frmSplash::Load() { FadeIn(QStringLiteral("Lumisheer™ Technology 초기화 중...")); }

void frmSplash::Unload() { FadeOut(); }

void frmSplash::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace vopa
