#pragma once
// A picture box with persistent drawing: the pixels live in a QImage
// (Format_RGB32) that survives repaints, and the drawing state (pen position,
// pen width, colours, fill style, font) is kept with it. Every operation that
// writes pixels first declares the rectangle it will change (Touch), so an
// undo store can save what is about to be overwritten, and returns the
// rectangle it changed.
#include "platform/Numeric.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace vopa {

class Surface;

// Told before any pixel of a surface changes. One listener per surface.
class WriteListener {
public:
    virtual ~WriteListener() = default;
    // r is already clipped to the surface and not empty.
    virtual void BeforeWrite(Surface& s, const QRect& r) = 0;
    // The surface is about to change its size or to be destroyed.
    virtual void BeforeReshape(Surface& s) = 0;
};

enum class FillStyle { Solid = 0, Transparent = 1 };

class Surface {
public:
    explicit Surface(bool bordered = false);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Position in the parent's units (image pixels for the selection surfaces).
    float Left = 0, Top = 0;
    QString Tag;  // free text; the image surface keeps its file path here

    bool Bordered() const { return bordered_; }
    int ScaleWidth() const { return img_.width(); }
    int ScaleHeight() const { return img_.height(); }
    int Width() const { return img_.width() + (bordered_ ? 2 : 0); }
    int Height() const { return img_.height() + (bordered_ ? 2 : 0); }
    // Inner size. Pixels that stay inside keep their place (top-left),
    // new ones take the background colour. Returns false when the memory for
    // the new size cannot be had; the surface is then unchanged.
    bool SetScaleSize(int w, int h);
    // The picture (Format_RGB32) becomes the surface's pixels as it is, not
    // copied, and back its background colour.
    void Adopt(QImage picture, Colour back);
    // The inner size becomes w x h with the old picture stretched onto it
    // (as StretchBlt does). False, and nothing changed, when the size is not
    // positive or does not fit in memory.
    bool ResizeStretched(int w, int h);
    bool SetOuterSize(int w, int h);
    // The surface and picture exchange their pixels (and so their sizes),
    // copying nothing; like a new size, it counts as a write of the whole
    // surface.
    void SwapImage(QImage& picture);

    // Pen and fill state.
    float CurrentX = 0, CurrentY = 0;
    int DrawWidth = 1;
    Colour ForeColor = 0;
    Colour FillColor = 0;
    FillStyle Fill = FillStyle::Transparent;
    Colour BackColor() const { return back_; }
    // Assigning the background colour clears the whole surface to it.
    void SetBackColor(Colour c);
    void Cls();  // clear to the background colour, pen to (0, 0)

    // Font used by Print.
    QString FontName = QStringLiteral("Sans Serif");
    double FontSize = 9.0;  // points
    bool FontBold = false, FontItalic = false;

    // Direct pixel access. Writing goes through BeginWrite, which declares
    // the rectangle about to change (clipped to the surface, in place) and
    // only then hands out the pixels; write nothing outside it.
    const QImage& Image() const { return img_; }
    QImage& BeginWrite(QRect& r)
    {
        r = Touch(r);
        return img_;
    }
    QRect Bounds() const { return img_.rect(); }
    QRect Touch(const QRect& r);

    // Union of everything written since the last call (for view refreshes).
    QRect TakeDirty();
    // The same union kept apart for the floating selection's stamp, which
    // takes it at its own pace (RefreshCanvas); a new size counts as a write
    // of the whole surface.
    QRect TakeWritten();
    // And once more for the picture's reduced views (below 100 %), which
    // catch up when they are next shown.
    QRect TakeReducedChanges();

    void SetListener(WriteListener* l) { listener_ = l; }
    WriteListener* Listener() const { return listener_; }

    // Lines with round ends in ForeColor and DrawWidth. The pen position
    // moves to the end point.
    QRect LineTo(double x, double y);
    QRect Line(double x1, double y1, double x2, double y2);
    QRect Line(double x1, double y1, double x2, double y2, Colour c);
    // The lines one after the other, as many Line calls would draw them.
    struct ColouredLine {
        double x1, y1, x2, y2;
        Colour colour;
    };
    QRect Lines(const std::vector<ColouredLine>& lines);
    // Line with the box option: outline in the pen width, inside after the
    // fill style and fill colour.
    QRect Box(double x1, double y1, double x2, double y2);
    QRect Box(double x1, double y1, double x2, double y2, Colour c);
    // Line with the box-filled option: the whole box in the colour.
    QRect BoxFilled(double x1, double y1, double x2, double y2, Colour c);
    // A round dot of pen-width diameter; moves the pen position.
    QRect PSet(double x, double y);
    QRect PSet(double x, double y, Colour c);

    Colour Point(int x, int y) const;  // kInvalidColour outside
    Colour GetPixel(int x, int y) const { return Point(x, y); }
    QRect SetPixelV(int x, int y, Colour c);  // outside: no change

    // Flood fill of the surface colour c: every pixel of exactly colour c
    // that is 4-connected to (x, y) through pixels of colour c takes the
    // fill colour. Scanline fill, no recursion.
    QRect ExtFloodFillSurface(int x, int y, Colour c);

    // Rounded rectangle (l, t)-(r, b), right and bottom edges excluded; a
    // corner ellipse at least as large as the rectangle gives the ellipse.
    // Outline in ForeColor/DrawWidth, inside after fill style and fill colour.
    QRect RoundRect(int l, int t, int r, int b, int ew, int eh);

    // Every colour component c becomes 255 - c.
    QRect InvertRect(const QRect& r);

    // Text at the pen position in the surface's font and ForeColor on a
    // transparent background; the pen moves to the start of the next line.
    QRect Print(const QString& text);
    int TextLineHeight() const;
    QRect TextExtent(const QString& text) const;  // size of the printed text

private:
    QRect FillCapsule(double ax, double ay, double bx, double by, double r, Colour c);
    QRect FillDisc(double cx, double cy, double r, Colour c);
    QRect ThinLine(int x0, int y0, int x1, int y1, Colour c);
    QRect StrokeLine(double x1, double y1, double x2, double y2, Colour c);
    void Reshaping();
    // Every follower of the writes (view, stamp, reduced views) sees the
    // whole surface as changed: a new size or new pixels throughout.
    void AllChanged();

    bool bordered_;
    Colour back_ = 0xFFFFFF;
    QImage img_;
    QRect dirty_;
    QRect written_;
    QRect reduced_;
    WriteListener* listener_ = nullptr;
};

// Block copy (source copy), clipped to both surfaces. src and dst may be the
// same surface.
QRect BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy);

// Stretch copy without smoothing. Enlarging takes source column
// floor(i*sw/dw); shrinking makes each destination pixel the bitwise AND of
// all source pixels that map to it (columns floor(i*sw/dw) ..
// floor((i+1)*sw/dw)-1, rows likewise).
QRect StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                 int sw, int sh);

}  // namespace vopa
