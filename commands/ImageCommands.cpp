/*
 * Builds the Image menu and runs its commands on the active document. Each command takes the
 * active document, opens a DocumentChange on it, writes to the surface PaintTargetOf picks, then
 * calls Finish while that change is still open. The menu's enabled states are recomputed each time
 * it opens. The two-tone command disables the main window and shows a progress bar while it runs.
 * The size dialog is created on first use and deleted by the destructor.
 */
#include "commands/ImageCommands.h"

#include "commands/ImageTransforms.h"
#include "commands/frmSize.h"
#include "tools/Engine.h"

#include <QCoreApplication>

namespace vopa {

namespace {

// Shows what a command changed and marks the document changed.
void Finish(frmPaint& doc)
{
    RefreshCanvas(doc.Doc(), doc.GetZoomFactor());
    doc.Doc().Dirty = -1;
}

}  // namespace

ImageCommands::ImageCommands(DocumentHost& host, QObject* parent) : QObject(parent), host_(host) {}

ImageCommands::~ImageCommands() { delete size_; }

void ImageCommands::BuildMenu(QMenu* image)
{
    FlipHorizontal = image->addAction(QStringLiteral("좌우 반전(&H)"), this, [this] { DoFlip(true); });
    FlipVertical = image->addAction(QStringLiteral("상하 반전(&V)"), this, [this] { DoFlip(false); });
    image->addSeparator();
    InvertImage = image->addAction(QStringLiteral("네가티브로 전환(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I), this,
                                   &ImageCommands::DoInvert);
    image->addSeparator();
    CustomColorImageChange =
        image->addAction(QStringLiteral("사용자 정의 색상으로 이미지 변경(&C)"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    GreyScalemenu = image->addMenu(QStringLiteral("이미지 색상 변경(&S)"));
    // A null caption becomes a separator at slots 1, 4 and 7. Each other slot's index is passed
    // unchanged to DoGreyscale, so the items line up with the indices IsTwoToneIndex accepts. A
    // doubled && shows one literal ampersand in Qt menu text.
    const char* const captions[10] = {"검정 && 흰색(&B)", nullptr, "빨강 && 흰색(&R)", "빨강 && 검정(&E)", nullptr,
                                      "녹색 && 흰색(&G)", "녹색 && 검정(&R)", nullptr, "파랑 && 흰색(&B)", "파랑 && 검정(&L)"};
    for (int i = 0; i < 10; ++i) {
        if (!captions[i]) {
            Greyscale[i] = GreyScalemenu->addSeparator();
            continue;
        }
        Greyscale[i] = GreyScalemenu->addAction(QString::fromUtf8(captions[i]), this, [this, i] { DoGreyscale(i); });
    }
    image->addSeparator();
    ImageSize = image->addAction(QStringLiteral("이미지 크기(&S)"), this, &ImageCommands::DoImageSize);
    connect(image, &QMenu::aboutToShow, this, &ImageCommands::UpdateMenu);
    UpdateMenu();
}

void ImageCommands::UpdateMenu()
{
    const bool doc = host_.ActiveDocument() != nullptr;
    // Disabling the submenu's own action disables all ten entries together; null pointers are
    // skipped.
    for (QAction* a : {FlipHorizontal, FlipVertical, InvertImage, CustomColorImageChange, ImageSize,
                       GreyScalemenu ? GreyScalemenu->menuAction() : nullptr})
        if (a) a->setEnabled(doc);
}

void ImageCommands::DoFlip(bool horizontal)
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) return;
    // change lives to the end of the function, so Finish runs before the change is closed.
    DocumentChange change(doc->Doc());
    Surface& target = PaintTargetOf(doc->Doc()).surface;
    if (horizontal)
        MirrorHorizontal(target);
    else
        MirrorVertical(target);
    Finish(*doc);
}

void ImageCommands::DoInvert()
{
    frmPaint* doc = host_.ActiveDocument();
    if (!doc) return;
    DocumentChange change(doc->Doc());
    Surface& target = PaintTargetOf(doc->Doc()).surface;
    target.InvertRect(target.Bounds());
    Finish(*doc);
}

void ImageCommands::DoGreyscale(int index)
{
    // The separator slots are refused here, before the window is disabled or the progress bar is
    // shown.
    if (!IsTwoToneIndex(index)) return;
    // The document is taken before the main window is disabled: disabling
    // it may move the focus, and with it the active window of the frame.
    frmPaint* doc = host_.ActiveDocument();
    QWidget* main = host_.Window();
    host_.ShowProgress(true);
    host_.SetProgress(0);
    // While disabled, the processEvents calls in the progress callback repaint the window but
    // deliver no clicks or keys to it.
    main->setEnabled(false);
    // With no document the progress bar is only shown and hidden, and the window is enabled again.
    if (doc) {
        DocumentChange change(doc->Doc());
        Surface& target = PaintTargetOf(doc->Doc()).surface;
        // The window repaints while the work goes on, but takes no input.
        TwoTone(target, index, [this](double f) {
            host_.SetProgress(f);
            QCoreApplication::processEvents();
        });
        Finish(*doc);
    }
    main->setEnabled(true);
    host_.ShowProgress(false);
}

frmSize* ImageCommands::SizeDialog()
{
    if (!size_) size_ = new frmSize(host_);
    return size_;
}

void ImageCommands::DoImageSize() { SizeDialog()->Open(); }

}  // namespace vopa
