#pragma once
// The document: the image and its companion surfaces, the overlay shapes,
// and the per-document variables. Plain code, no widgets: tools and commands
// work on it, the document window frmPaint shows it.
#include "platform/ReducedViews.h"
#include "platform/Surface.h"
#include "platform/UndoStore.h"

#include <QRectF>
#include <QString>
#include <cstdint>

namespace vopa {

// The zoom levels: below 100 % the view shows the picture's reduced copies
// (6.25, 12.5, 25, 50 %), from 100 % on it magnifies it by whole factors.
inline constexpr double kZoomLevels[] = {6.25, 12.5, 25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
// The level steps away from zoom (in: positive), held at the ends.
double ZoomLevelAfter(double zoom, int steps);
// The zoom as text: "12.5", "300".
QString ZoomNumber(double zoom);

// A rectangle overlay in view pixels (image pixels x zoom / 100).
struct OverlayRect {
    bool Visible = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const OverlayRect&) const = default;
};

// A line overlay in view pixels.
struct OverlayLine {
    bool Visible = false;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const OverlayLine&) const = default;
};

// The text tool's typing box as the tools see it.
struct TextBoxState {
    bool Shown = false;
    int Left = 0, Top = 0;  // inner view pixels
    QString Text;           // the pending text, lines separated by '\n'
};

// The window that shows a document, as the tools and commands reach it.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // Image pixels changed: show them.
    virtual void RefreshView(const QRect& imageRect) = 0;

    // The typing box TextInput, shown at (left, top) in inner view pixels in
    // Buffer's font at the view's zoom, in the two colours, fitted to the
    // text it already holds, with the keyboard focus.
    virtual void ShowTextBox(int left, int top, Colour fore, Colour back) = 0;
    virtual TextBoxState TextBox() const = 0;
    // Emptied and hidden: the pending text is gone.
    virtual void CloseTextBox() = 0;
    // The image changed its size: size the view for it and lay the window
    // out again (RealignZoom), scrolled to the fractions h, v of the scroll
    // ranges; a negative fraction keeps that scroll position.
    // The part of the screen (global pixels) that shows the inner view
    // rectangle r, as far as the viewport shows it; empty when none does.
    virtual QRect ScreenRect(const QRect& r) const
    {
        (void)r;
        return QRect();
    }
    virtual void ImageResized(double h, double v)
    {
        (void)h;
        (void)v;
    }
};

class Document {
public:
    Document();

    Surface Buffer{true};            // the image
    Surface BufferSelected{false};   // the floating selection's pixels
    Surface SelectedBack{false};     // what lies beneath the selection

    // Overlays, drawn on the view by inverting the pixels under their outlines.
    OverlayRect SelectArea;  // dotted; visible exactly while a selection exists
    OverlayRect CropArea;    // dotted
    OverlayRect DrawBox;
    OverlayRect DrawCircle;  // the ellipse inscribed in the rectangle
    OverlayLine FollowLine;
    OverlayLine Temp, Temp2;  // never shown

    double Zoom = 100;
    std::int16_t Drawing = 0;
    std::int32_t StartX = 0, StartY = 0;
    std::int16_t Dirty = 0;
    std::int16_t CtrlDown = 0;
    // Where the selection sits, in view pixels, as last re-placed.
    struct { int x = 0, y = 0; } SelectOrigin;
    // A pointer-tool move of the selection is in progress (its origin was
    // taken from this document's own band when it began), and where the
    // selection stood then (image pixels).
    bool SelectMoving = false;
    struct { float x = 0, y = 0; } SelectFrom;
    // Where RefreshCanvas last stamped the floating selection into the image
    // (image pixels); the stamp repeats only what changed since.
    QRect Stamped;
    // The image pixel the text tool's typing box was opened at.
    QPoint TextAt;

    DocumentView* View = nullptr;

private:
    ReducedViews reduced_;  // the copies the views below 100 % show

public:

    bool HasSelection() const { return SelectArea.Visible; }
    // The view's inner size at a zoom: image size x zoom / 100, below 100 %
    // rounded up (a view pixel covers a block of 2^k x 2^k image pixels, the
    // last ones cut off by the picture's edge).
    QSize ViewSizeAt(double zoom) const;
    int ViewInnerWidth() const { return ViewSizeAt(Zoom).width(); }
    int ViewInnerHeight() const { return ViewSizeAt(Zoom).height(); }
    // Zoom / 100 as the whole factor the view uses (1 below 100 %).
    int ZoomFactor() const;
    // Below 100 %, k of the zoom 100 / 2^k %; 0 from 100 % on.
    static int LevelAt(double zoom);
    int ViewLevel() const { return LevelAt(Zoom); }
    // The view pixels that show the image rectangle r (inner view pixels):
    // every view pixel that covers a part of it.
    QRect ViewRect(const QRect& r) const;
    // An overlay band drawn around the view pixels that show the image
    // rectangle r (below 100 %; from 100 % on, r x zoom / 100).
    void PlaceOverImage(OverlayRect& band, const QRectF& r) const;
    // The picture as the view shows it: Buffer's image from 100 % on, its
    // reduced copy below, brought up to date first.
    const QImage& ViewPixels();

    // A fresh image of w x h in colour back; false (nothing changed) when it
    // cannot be allocated.
    bool NewImage(int w, int h, Colour back);
    // The picture becomes the image, taken over without a copy when it is
    // RGB32 and not shared; false (nothing changed) when it is null or too
    // large.
    bool SetPicture(QImage picture);

    // The one-step undo. A change (a press on the view until its release,
    // a command from start to end) begins with BeginChange, which keeps the
    // whole document as it is: the image's pixels and size and the floating
    // selection (whether there is one, its pixels, its place, what lies
    // beneath it). Nothing is copied then; pixels are saved just before
    // they are first written. EndChange decides: when the change wrote a
    // pixel (even one that kept its colour), changed a size or the floating
    // selection, the kept state becomes the undo copy (true); otherwise the
    // undo copy stays as it was. Marking the document changed is the
    // caller's.
    // Changes begun inside a change are part of it.
    void BeginChange();
    bool EndChange();
    // The change is abandoned: the document is as it was at BeginChange,
    // and the undo copy and the changed flag stay as they were.
    void CancelChange();
    bool Changing() const { return changeDepth_ > 0; }
    // Whether there is anything to undo (not after a new or opened image).
    bool CanUndo() const { return copies_[undo_].valid; }
    // Undo: the document becomes what it was before the last change, and
    // the undo copy what it was after, so a second call redoes. Nothing
    // happens while a change is under way or when there is nothing to
    // undo. True when the image changed its size.
    bool ExchangeUndo();
    // Nothing to undo any more.
    void ForgetUndo();
    // The undo copy's part for one of the three surfaces (tests and
    // benchmarks look at it).
    const UndoStore& UndoOf(const Surface& s) const;

private:
    // The floating selection's place and bookkeeping, beside its pixels.
    struct Floating {
        OverlayRect band;
        int originX = 0, originY = 0;
        float selLeft = 0, selTop = 0, backLeft = 0, backTop = 0;
        QRect stamped;
        double zoom = 100;
    };
    // One state of the whole document: the surfaces' stores and the rest.
    struct Copy {
        UndoStore image, selection, beneath;
        Floating floating;
        bool valid = false;
        void Clear();
    };
    Floating TakeFloating() const;
    // Whether the floating selection differs between a and the document now.
    bool FloatingChanged(const Floating& a) const;
    // The copy and the document exchange their states.
    bool Exchange(Copy& c);
    // The state kept at the start of the change under way is let go.
    void DropPending();

    // After the surfaces they listen to: the undo copy, and the state kept
    // at the start of the change under way.
    Copy copies_[2];
    int undo_ = 0;  // which of the two is the undo copy
    int changeDepth_ = 0;
};

// A change from construction to destruction (a command's work).
class DocumentChange {
public:
    explicit DocumentChange(Document& d) : d_(d) { d_.BeginChange(); }
    ~DocumentChange() { d_.EndChange(); }
    DocumentChange(const DocumentChange&) = delete;
    DocumentChange& operator=(const DocumentChange&) = delete;

private:
    Document& d_;
};

}  // namespace vopa
