/*
 * Runs the Edit menu. It builds the actions, sets their enabled states as the menu opens and
 * enables all of them again as it closes. Each command acts on the host's active document.
 * Clipboard pictures are read through ClipboardPicture, which checks the size against the memory
 * guard before decoding and puts transparency on white. LoadClipboard stages the picture in
 * ClipBoardTemp, from which DoPaste floats it into the document and DoPasteSpecial builds a new
 * document. Edits run inside a DocumentChange scope, and the document is marked changed (Dirty =
 * -1) and its overlays synced afterwards.
 */
#include "commands/EditCommands.h"

#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "tools/Engine.h"
#include "tools/SelectionTools.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

namespace vopa {

namespace {

QClipboard* Board() { return QGuiApplication::clipboard(); }

// The image/* formats the clipboard offers, PNG and BMP first.
QStringList PictureFormats(const QMimeData& md)
{
    QStringList out;
    for (const QString& f : {QStringLiteral("image/png"), QStringLiteral("image/bmp"), QStringLiteral("image/x-bmp")})
        if (md.hasFormat(f)) out << f;
    for (const QString& f : md.formats())
        if (f.startsWith(QLatin1String("image/")) && !out.contains(f)) out << f;
    return out;
}

}  // namespace

EditCommands::EditCommands(DocumentHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // The size of the blank surface before the first paste.
    ClipBoardTemp.SetScaleSize(21, 25);
}

void EditCommands::BuildMenu(QMenu* edit)
{
    Undo = edit->addAction(QStringLiteral("되돌리기(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Z), this, &EditCommands::DoUndo);
    edit->addSeparator();
    Cut = edit->addAction(QStringLiteral("잘라내기(&C)"), QKeySequence(Qt::CTRL | Qt::Key_X), this, &EditCommands::DoCut);
    Copy = edit->addAction(QStringLiteral("복사(&O)"), QKeySequence(Qt::CTRL | Qt::Key_C), this, &EditCommands::DoCopy);
    Paste = edit->addAction(QStringLiteral("붙이기(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V), this, &EditCommands::DoPaste);
    edit->addSeparator();
    PasteSpecial = edit->addAction(QStringLiteral("겹쳐서 붙이기(&S)"), QKeySequence(Qt::CTRL | Qt::Key_B), this,
                                   &EditCommands::DoPasteSpecial);
    edit->addSeparator();
    SelectAll = edit->addAction(QStringLiteral("모두 선택(&A)"), QKeySequence(Qt::CTRL | Qt::Key_A), this,
                                &EditCommands::DoSelectAll);
    ClearSelection = edit->addAction(QStringLiteral("선택된 부분 삭제(&D)"), QKeySequence(Qt::Key_Delete), this,
                                     &EditCommands::DoClearSelection);
    connect(edit, &QMenu::aboutToShow, this, &EditCommands::UpdateMenu);
    connect(edit, &QMenu::aboutToHide, this, &EditCommands::EnableAll);
}

void EditCommands::UpdateMenu()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) {
        // With no document every item is greyed, Undo and Select all included.
        for (QAction* a : {Cut, Copy, Undo, Paste, PasteSpecial, SelectAll, ClearSelection}) a->setEnabled(false);
        return;
    }
    const bool selection = doc->Doc().HasSelection();
    for (QAction* a : {Copy, Cut, ClearSelection}) a->setEnabled(selection);
    // Undo is offered whenever a document is open; DoUndo itself checks CanUndo.
    Undo->setEnabled(true);
    SelectAll->setEnabled(true);
    // Only the presence of a picture is tested, not whether it decodes, so Paste can be enabled
    // for a picture that then fails to load.
    const bool picture = ClipboardHasPicture();
    Paste->setEnabled(picture);
    PasteSpecial->setEnabled(picture);
}

void EditCommands::EnableAll()
{
    for (QAction* a : {Cut, Copy, Undo, Paste, PasteSpecial, SelectAll, ClearSelection}) a->setEnabled(true);
}

// ---------------------------------------------------------------- clipboard

bool EditCommands::ClipboardHasPicture()
{
    const QMimeData* md = Board()->mimeData();
    return md && (md->hasImage() || !PictureFormats(*md).isEmpty());
}

QImage EditCommands::OnWhite(const QImage& picture)
{
    // Without alpha there is nothing to compose, so the picture is only converted.
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(a.size(), QImage::Format_RGB32);
    // A size that cannot be allocated gives a null image, which callers treat as no picture.
    if (out.isNull()) return out;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int al = qAlpha(from[x]);
            // Blends over white with rounding: (c * a + 255 * (255 - a) + 127) / 255. For black at
            // alpha 128 this is 32512 / 255 = 127; alpha 255 keeps c, and alpha 0 gives 255.
            auto mix = [al](int c) { return (c * al + 255 * (255 - al) + 127) / 255; };
            to[x] = qRgb(mix(qRed(from[x])), mix(qGreen(from[x])), mix(qBlue(from[x])));
        }
    }
    return out;
}

QImage EditCommands::ClipboardPicture(ClipProblem* problem, QSize* size)
{
    auto fail = [&](ClipProblem p) {
        if (problem) *problem = p;
        return QImage();
    };
    // Cleared first, so a successful read reports None.
    if (problem) *problem = ClipProblem::None;
    const QMimeData* md = Board()->mimeData();
    if (!md) return fail(ClipProblem::NoPicture);
    // Encoded pictures (another program's): the size from the header, the
    // memory guard, and only then the pixels.
    for (const QString& format : PictureFormats(*md)) {
        QByteArray bytes = md->data(format);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Reads only the header. A format whose size cannot be read is skipped in favour of the
        // next one, and finally the in-memory image.
        const QSize s = reader.size();
        if (!s.isValid()) continue;
        if (size) *size = s;
        // The size is recorded before the guard, so a refusal can still report the dimensions.
        if (!PictureFits(s.width(), s.height())) return fail(ClipProblem::TooLarge);
        const int limit = QImageReader::allocationLimit();
        // A limit of 0 turns off Qt's own allocation limit for this read; the old limit is
        // restored straight after.
        QImageReader::setAllocationLimit(0);  // the memory guard has spoken
        QImage img = reader.read();
        QImageReader::setAllocationLimit(limit);
        // A decode failure falls through to the next format.
        if (!img.isNull()) return OnWhite(img);
    }
    // A picture this program put there: already in memory.
    if (md->hasImage()) {
        const QImage img = qvariant_cast<QImage>(md->imageData());
        if (!img.isNull()) {
            if (size) *size = img.size();
            if (!PictureFits(img.width(), img.height())) return fail(ClipProblem::TooLarge);
            return OnWhite(img);
        }
    }
    return fail(ClipProblem::NoPicture);
}

bool EditCommands::LoadClipboard(const QString& title)
{
    ClipProblem problem;
    QSize size;
    const QImage picture = ClipboardPicture(&problem, &size);
    // The message uses the size that ClipboardPicture recorded before refusing.
    if (problem == ClipProblem::TooLarge || (!picture.isNull() && !PictureFits(picture.width(), picture.height()))) {
        MsgBox(QStringLiteral("%1 x %2 크기의 이미지는 이 컴퓨터의 메모리에 담을 수 없습니다.")
                   .arg(size.width())
                   .arg(size.height()),
               vbOKOnly | vbExclamation, title);
        return false;
    }
    // No picture at all ends quietly, with no message.
    if (picture.isNull()) return false;
    // The clipboard's pixels are shared, not copied (a large picture would
    // otherwise be held twice); a write to the surface would copy them first.
    ClipBoardTemp.Adopt(picture, ClipBoardTemp.BackColor());
    return true;
}

// ---------------------------------------------------------------- commands

void EditCommands::DoUndo()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) return;
    Document& d = doc->Doc();
    // Nothing to undo (a new or opened image): nothing changes.
    if (!d.CanUndo() || d.Changing()) return;
    // ExchangeUndo returns whether the image size changed; only then is the view told to resize.
    const bool resized = d.ExchangeUndo();
    RefreshCanvas(d, d.Zoom);
    if (resized) doc->ImageResized(-1, -1);
    doc->SyncOverlays();
    // -1 marks the document changed, which QueryClose checks before closing.
    d.Dirty = -1;
}

void EditCommands::DoCopy()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc || !doc->Doc().HasSelection()) return;  // no stale pixels from an ended selection
    // copy() gives the clipboard its own pixels, separate from the selection buffer.
    Board()->clear();
    Board()->setImage(doc->BufferSelected().Image().copy());
}

void EditCommands::DoCut()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc || !doc->Doc().HasSelection()) return;
    Board()->clear();
    Board()->setImage(doc->BufferSelected().Image().copy());
    // Cut is Copy followed by the same clearing as Delete selection.
    Clear(*doc);
}

void EditCommands::DoClearSelection()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc || !doc->Doc().HasSelection()) return;
    Clear(*doc);
}

void EditCommands::Clear(frmPaint& doc)
{
    {
        // The braces end the change before the document is marked changed and its overlays are
        // synced.
        DocumentChange change(doc.Doc());
        ClearFloating(doc.Doc(), App().colours.BackgroundColour());
    }
    doc.Doc().Dirty = -1;
    doc.SyncOverlays();
}

void EditCommands::DoPaste()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) return;
    // The top-left corner of the visible part of the view.
    const int px = doc->PaintArea->x() < 0 ? -doc->PaintArea->x() : 0;
    const int py = doc->PaintArea->y() < 0 ? -doc->PaintArea->y() : 0;
    // The clipboard is loaded before any change opens, so a failed load leaves the document
    // untouched.
    if (!LoadClipboard(QStringLiteral("붙이기"))) return;
    {
        DocumentChange change(doc->Doc());
        // If floating fails, the return inside the scope skips marking the document changed.
        if (!FloatPicture(doc->Doc(), ClipBoardTemp, px, py)) return;
    }
    doc->Doc().Dirty = -1;
    doc->SyncOverlays();
}

void EditCommands::DoPasteSpecial()
{
    if (!LoadClipboard(QStringLiteral("겹쳐서 붙이기"))) return;
    // The new document is shown only once InitPicture succeeds; on failure it is deleted before
    // anyone sees it.
    auto* doc = new frmPaint;
    if (!doc->InitPicture(ClipBoardTemp.Image())) {
        delete doc;
        return;
    }
    // Only the caption name is set, not Buffer().Tag, so Save on this document goes to Save As.
    doc->Tag = QStringLiteral("제목 없음");
    doc->UpdateCaption();
    host_.ShowDocument(doc);  // a new, unchanged document
    host_.FocusLeftBar();
}

void EditCommands::DoSelectAll()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) return;
    {
        DocumentChange change(doc->Doc());
        // The vopa:: qualifier is needed because the member action SelectAll hides the free
        // function of the same name.
        if (!vopa::SelectAll(doc->Doc(), App().colours.BackgroundColour())) return;
    }
    doc->SyncOverlays();
}

}  // namespace vopa
