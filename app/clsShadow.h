#pragma once
// The soft drop shadow of the splash and about windows: two translucent,
// click-through windows to the right of and below the window they follow,
// painted with a per-pixel alpha that fades towards the outside and towards
// the shadow's ends.
#include "platform/Numeric.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace vopa {

enum class ShadowSide { Right, Bottom };

// The alphas (0..255) of one shadow, row by row from the top.
struct ShadowAlphas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    int At(int x, int y) const { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The alphas of the shadow along one side of a window, depth pixels deep.
// length is the window's height for the right shadow (depth x length) and
// its width for the bottom one ((length - depth) x depth). With
// roundedCorner the right shadow's outer top corner is cut, as the rounded
// window corners of some desktop themes call for. A depth below 1 or a
// window too small for the shadow gives an empty shadow.
ShadowAlphas ShadowAlphaMap(ShadowSide side, int depth, int length, bool roundedCorner = false);

// The shadow's pixels in colour c (0x00BBGGRR): premultiplied, each channel
// the colour's channel x alpha / 255, rounded.
QImage ShadowPicture(const ShadowAlphas& alphas, Colour c);

// Where the two shadows of a window with the outer rectangle window lie.
QRect ShadowRect(ShadowSide side, const QRect& window, int depth);

class ShadowWindow;

class clsShadow : public QObject {
    Q_OBJECT
public:
    clsShadow();
    ~clsShadow() override;

    // Shadow colour; a system colour value (top bit set) is resolved to its
    // RGB when assigned. Assigning a different Color, Depth or Transparency
    // repaints both shadows while the window shows.
    Colour Color() const { return colour_; }
    void SetColor(Colour c);
    // Shadow width in pixels.
    int Depth() const { return depth_; }
    void SetDepth(int d);
    // Opacity of the whole shadow, 0 invisible to 255 as drawn.
    int Transparency() const { return transparency_; }
    void SetTransparency(std::uint8_t t);

    // Attaches to form and follows it from then on. -1 when shadows can be
    // drawn and were set up, 0 otherwise (also for a second call, which
    // changes nothing).
    std::int16_t Shadow(QWidget* form);

    // Whether the desktop can draw translucent windows: only a compositing
    // manager blends them; without one they would paint black.
    static bool Available();
    // Tests force the answer (the headless platform has none); nullopt asks
    // the desktop again.
    static void ForceAvailable(std::optional<bool> available);

    // The display settings changed: shadows that became possible are set up
    // (and shown with a visible window), those no longer possible removed.
    void DisplayChanged();

    // The shadow window of a side and the picture it shows; null and empty
    // while there is none.
    QWidget* Window(ShadowSide side) const;
    QImage Picture(ShadowSide side) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ShadowWindow* Side(ShadowSide side) const;
    void CreateWindows();
    void DestroyWindows();
    void Paint(ShadowSide side);
    void PaintBoth();
    void Place();
    void ShowWindows(bool show);

    Colour colour_ = 0;
    int depth_ = 7;
    std::uint8_t transparency_ = 140;
    bool available_ = false;
    bool rounded_ = false;  // no rounded-corner desktop theme is known here
    QPointer<QWidget> form_;
    QPointer<ShadowWindow> right_, bottom_;
    QSize last_;  // the window's size when the shadows were last painted
};

}  // namespace vopa
