#pragma once
// The document window: one open image, its zoomed view PaintArea inside the
// viewport Back, the two scroll bars, the typing box of the text tool, and
// the routing of mouse and key events to the tool engine.
#include "model/Document.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <utility>

class QKeyEvent;
class QWheelEvent;

namespace vopa {

class frmPaint;
class DragGuard;

// The shown view: a real widget of the full zoomed size (outer = image x
// zoom / 100 + 2), placed in Back with negative Left/Top when scrolled. It
// paints only its exposed region, straight from Buffer.
class PaintView : public QWidget {
    Q_OBJECT
public:
    explicit PaintView(frmPaint* owner, QWidget* parent);
    int ScaleWidth() const { return width() - 2; }
    int ScaleHeight() const { return height() - 2; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    frmPaint* owner_;
};

class frmPaint : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit frmPaint(QWidget* parent = nullptr);
    ~frmPaint() override;

    Document& Doc() { return doc_; }
    const Document& Doc() const { return doc_; }
    Surface& Buffer() { return doc_.Buffer; }
    Surface& BufferSelected() { return doc_.BufferSelected; }
    Surface& SelectedBack() { return doc_.SelectedBack; }

    // Controls.
    QWidget* Back = nullptr;
    PaintView* PaintArea = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    QTextEdit* TextInput = nullptr;
    QLabel* lblTextSize = nullptr;

    // The document's name; the image's file path is Buffer().Tag.
    QString Tag;

    // Public methods other windows call on the active document.
    void SetDirtyFalse() { doc_.Dirty = 0; }
    double GetZoomFactor() const { return doc_.Zoom; }
    void RealignZoom(double h, double v);

    // Gives the image w x h pixels in colour back and sizes the view for it;
    // false (nothing changed) when the memory cannot be had.
    bool InitImage(int w, int h, Colour back);
    // The picture becomes the image (taken over without a copy when the
    // caller gives it up: InitPicture(std::move(picture))).
    bool InitPicture(QImage picture);
    // Sizes the view for the current image at the current zoom.
    void SizeView();
    // The window size that shows the whole view with the scroll bars.
    QSize WholeViewSize() const;
    // "name - zoom%".
    void UpdateCaption();

    // Asked before this window closes (the changed-image question); false
    // keeps the window open. Without one the window closes.
    using ClosePolicy = std::function<bool(frmPaint& doc)>;
    void SetClosePolicy(ClosePolicy policy) { closePolicy_ = std::move(policy); }

    // Overlays changed outside a mouse handler (commands): repaint them.
    void SyncOverlays();

    // DocumentView: image pixels changed.
    void RefreshView(const QRect& imageRect) override;
    // DocumentView: the text tool's typing box.
    void ShowTextBox(int left, int top, Colour fore, Colour back) override;
    TextBoxState TextBox() const override;
    void CloseTextBox() override;

    // The text tool's font, set on Buffer and on the typing box (TextInput
    // and its measuring label lblTextSize, at the zoom); the box refits.
    void SetTextFontName(const QString& name);
    void SetTextFontSize(double points);
    void SetTextFontStyle(bool bold, bool italic);
    // The typing box's text and background colours.
    void SetTextBoxColours(Colour fore, Colour back);
    // The text colour alone (the colour dialog's live preview).
    void SetTextBoxForeColour(Colour fore) { SetTextBoxColours(fore, textBack_); }
    // DocumentView: the image changed its size (crop, Undo of a crop).
    void ImageResized(double h, double v) override;

    // Mapping from inner view pixels to image pixels, unrounded: the centre
    // of view pixel v lies at v + 0.5, image pixel i's centre at i + 0.5, so
    // every view pixel rounds to the image pixel it shows (at 100 %, v).
    double ViewToImage(double v) const { return (v + 0.5) * 100 / doc_.Zoom - 0.5; }

    // Event handlers (also called by tests). x, y are inner view pixels.
    void PaintAreaMouseDown(Qt::MouseButton button, int x, int y);
    void PaintAreaMouseMove(int x, int y);
    void PaintAreaMouseUp(Qt::MouseButton button, int x, int y);
    void PaintAreaGotFocus();
    // A drag lasts from a left press on the view until its release.
    bool Dragging() const { return dragging_; }
    // Esc during a drag: the document goes back to its state at the press
    // and the release that follows does nothing.
    void CancelDrag();
    // The drag's release went elsewhere: it ends as a release at the last
    // position the view saw.
    void EndDragWhereLastSeen();
    void KeyDown(int key);
    void KeyUp(int key);
    // A key press or release meant for this document: Ctrl's state follows
    // the event's modifiers, then KeyDown or KeyUp.
    void HandleKey(const QKeyEvent& k);
    void ShowPickColor(float ix, float iy);

    // View pixels one wheel notch scrolls: 16 a line, as many lines as the
    // desktop scrolls for a notch (3 unless the user set otherwise).
    static int WheelNotchPixels();
    // Ctrl+wheel: zoom steps of the zoom tool (+1 in, -1 out) that keep
    // the image point under at (a position in Back) where it is. Updates
    // the caption and, for the active document, lblZoom; the document does
    // not count as changed.
    void WheelZoom(int steps, QPointF at);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    friend class PaintView;
    ClosePolicy closePolicy_;
    void Layout();
    void ShowNewImage();  // the view after the image got new pixels and size
    void ZoomStep(Qt::MouseButton button, double fx, double fy);
    void SizeTextInput();
    void ApplyTextFont();
    // A wheel turn over the view or over a scroll bar (horizontalBar: over
    // HScroll, where the wheel scrolls sideways).
    void Wheel(QWheelEvent& e, QWidget* over, bool horizontalBar);
    bool IsActiveDocument() const;

    void StopDrag();

    Document doc_;
    DragGuard* guard_ = nullptr;
    bool dragging_ = false;
    QPoint lastSeen_;  // inner view pixels
    // Overlay outlines as last shown, to repaint what changed.
    OverlayRect shownSelect_, shownCrop_, shownBox_, shownCircle_;
    OverlayLine shownFollow_;
    bool realigning_ = false;
    Colour textBack_ = 0xFFFFFF;  // the typing box's background
    // What a smooth wheel turned short of a whole pixel or zoom step.
    QPoint wheelRest_;
    int zoomRest_ = 0;
};

}  // namespace vopa
