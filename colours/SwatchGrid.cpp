/*
 * Builds the swatch panel of the right bar and keeps its cells in step with a swatch file. The
 * cells are ColourBoxes inside one white box that the scroll bar moves within a clipping view.
 * Cell makes them on demand, Place colours and positions them, and count_ tells how many hold
 * swatches. Every write passes MayWrite, which guards a file that could not be read.
 */
#include "colours/SwatchGrid.h"

#include "colours/frmNewSwatch.h"
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace vopa {

namespace {

// The white viewport with its sunken border.
class Viewport : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        DrawSunkenBorder(this, 2);
    }
};

}  // namespace

SwatchGrid::SwatchGrid(QWidget* rightBar, ColourBars& bars) : QObject(rightBar), bars_(bars)
{
    Picture3 = new QWidget(rightBar);
    Picture3->setGeometry(4, 4, 141, 117);
    auto* caption = new QLabel(QStringLiteral("색상표 :"), Picture3);
    caption->move(0, 0);
    SwatchBg = new Viewport(Picture3);
    SwatchBg->setGeometry(0, 16, 125, 97);
    SwatchBg->setToolTip(QStringLiteral("색상 견본"));
    SwatchView = new QWidget(SwatchBg);
    SwatchView->setGeometry(2, 2, 121, 93);
    // This white box holds every cell as a child; the scroll bar moves it up inside SwatchView,
    // which clips it, and a click on its free area opens the new-swatch dialog.
    SwatchScroll = new ColourBox(SwatchView, QRect(0, 0, 121, 3 * kCell), -1, ColourBox::None);
    SwatchScroll->SetBackColor(0xFFFFFF);
    SwatchScroll->setToolTip(QStringLiteral("색상 견본을 추가하려면 누르십시오."));
    SwatchScroll->setFocusPolicy(Qt::ClickFocus);
    connect(SwatchScroll, &ColourBox::Click, this, &SwatchGrid::SwatchScrollClick);
    ScrollSwatch = new QScrollBar(Qt::Vertical, Picture3);
    ScrollSwatch->setGeometry(124, 16, 17, 97);
    ScrollSwatch->setFocusPolicy(Qt::NoFocus);  // the focus stays with the grid
    ScrollSwatch->setEnabled(false);
    connect(ScrollSwatch, &QScrollBar::valueChanged, this, [this](int value) {
        SwatchScroll->setFocus();
        SwatchScroll->move(0, -value);
    });
    // The wheel over the cells scrolls the grid as it does over the bar.
    for (QWidget* w : {SwatchBg, SwatchView, static_cast<QWidget*>(SwatchScroll)}) w->installEventFilter(this);
    // Cell 0 is made here, hidden; it survives Clear and shows once a swatch is placed in it.
    Cell(0)->hide();
}

SwatchGrid::~SwatchGrid() = default;

bool SwatchGrid::eventFilter(QObject* o, QEvent* e)
{
    // Over a cell, the grid's background or the viewport's border.
    if (e->type() == QEvent::Wheel && o != ScrollSwatch) {
        // The wheel event goes to the bar unchanged; returning true keeps it from the cell or box
        // beneath.
        QCoreApplication::sendEvent(ScrollSwatch, e);
        return true;
    }
    return QObject::eventFilter(o, e);
}

ColourBox* SwatchGrid::Cell(int i)
{
    while (int(Swatch.size()) <= i) {
        const int k = int(Swatch.size());
        auto* c = new ColourBox(SwatchScroll, QRect(0, 0, kCell, kCell), -1, ColourBox::Single);
        c->setCursor(Qt::PointingHandCursor);
        c->installEventFilter(this);
        connect(c, &ColourBox::Click, this, [this, k] { SwatchClick(k); });
        Swatch.push_back(c);
    }
    return Swatch[std::size_t(i)];
}

void SwatchGrid::Place(int i, int x, int y, const SwatchEntry& e)
{
    ColourBox* c = Cell(i);
    // A line whose colour is no number leaves the cell its first black.
    c->SetBackColor(e.hasColour ? e.colour : 0);
    c->setToolTip(e.name);
    c->move(x, y);
    c->raise();
    c->show();
    // count_ only grows here, so placing into an earlier cell never drops later ones from Entries.
    count_ = std::max(count_, i + 1);
}

void SwatchGrid::Clear()
{
    // All cells but the first are deleted, with their connections; the first is kept hidden and
    // the box shrinks back to three cells high.
    for (std::size_t i = 1; i < Swatch.size(); ++i) delete Swatch[i];
    Swatch.resize(1);
    Swatch[0]->hide();
    count_ = 0;
    SwatchScroll->resize(SwatchScroll->width(), 3 * kCell);
}

QList<SwatchEntry> SwatchGrid::Entries() const
{
    QList<SwatchEntry> out;
    // Every placed cell is written with a colour; a cell from a line without one writes its black.
    for (int i = 0; i < count_; ++i) out.push_back({Swatch[std::size_t(i)]->BackColor(), true, Name(i)});
    return out;
}

void SwatchGrid::LoadSwatches(const QString& fileName)
{
    Clear();
    QByteArray bytes;
    const QString path = SwatchReadPath(fileName);
    readPath_.clear();
    unreadablePath_.clear();
    memoryOnly_ = false;
    switch (ReadRegularFile(path, bytes)) {
    case FileProblem::None: readPath_ = path; break;
    // A missing file gets the black default written as default.swt; an unreadable one is left
    // untouched, its path kept for MayWrite.
    case FileProblem::Missing: DefaultSwatch(true); return;
    default:
        // Whatever sits there stays until the user agrees to replace it.
        readPath_ = unreadablePath_ = path;
        DefaultSwatch(false);
        return;
    }
    int x = 0, y = 0, i = 0;
    const int W = SwatchScroll->width();
    for (const SwatchEntry& e : ParseSwatches(bytes)) {
        Place(i, x, y, e);
        // Cells step kCell - 1 pixels, so neighbours overlap by one and share a border line. A row
        // wraps once the next cell's right edge would reach the box's width, and the box stays
        // three cells taller than the last row's top.
        x = CLng(x + kCell - 1);
        if (x + kCell - 1 >= W) {
            x = 0;
            y = CLng(y + kCell - 1);
        }
        SwatchScroll->resize(W, kCell * 3 + y);
        ++i;
    }
    UpdateSwatchScrollBar();
}

void SwatchGrid::DefaultSwatch(bool writeFile)
{
    Place(0, 0, 0, {0, true, QStringLiteral("Black")});
    SwatchScroll->resize(SwatchScroll->width(), kCell * 3);
    if (writeFile) SaveSwatches(QStringLiteral("default.swt"));
    MsgBox(QStringLiteral("색상 견본 파일이 손상되었거나 존재하지 않습니다.\r\n확인 후 이 작업을 다시 시도하십시오."),
           vbOKOnly | vbCritical, QStringLiteral("색상 견본 불러오기"));
    UpdateSwatchScrollBar();
}

bool SwatchGrid::MayWrite(const QString& path)
{
    // Once the user has declined to replace the unreadable file, every write stays in memory for
    // the rest of the run, without asking again.
    if (memoryOnly_) return false;
    // Any path other than the unreadable file may be written; over that file the user is asked,
    // with No as the default button.
    if (unreadablePath_.isEmpty() || QFileInfo(path) != QFileInfo(unreadablePath_)) return true;
    const QString title = QStringLiteral("색상 견본 저장");
    if (MsgBox(QStringLiteral("색상 견본 파일을 읽을 수 없습니다.\r\n새 파일로 바꾸면 원래 파일의 내용은 사라집니다.\r\n"
                              "새 파일로 바꾸시겠습니까?"),
               vbYesNo | vbExclamation | vbDefaultButton2, title) == vbYes) {
        unreadablePath_.clear();
        return true;
    }
    memoryOnly_ = true;
    MsgBox(QStringLiteral("추가한 색상은 이번 실행 동안만 남습니다."), vbOKOnly | vbInformation, title);
    return false;
}

bool SwatchGrid::SaveSwatches(const QString& fileName)
{
    QDir().mkpath(Folders().swatches);
    QString path = SwatchFilePath(fileName);
    // "Default.swt" and "default.swt" are one name: when both exist, the one
    // start-up read.
    const QFileInfo read(readPath_);
    if (!readPath_.isEmpty() && read.fileName().compare(fileName, Qt::CaseInsensitive) == 0 &&
        read.absoluteDir() == QFileInfo(path).absoluteDir())
        path = read.absoluteFilePath();
    if (!MayWrite(path)) return false;
    QString error;
    if (WriteOwnedFile(path, SwatchFileText(Entries()), &error)) return true;
    MsgBox(QStringLiteral("색상 견본 파일에 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.\r\n%1").arg(error),
           vbOKOnly | vbExclamation, QStringLiteral("색상 견본 저장"));
    return false;
}

void SwatchGrid::UpdateSwatchScrollBar()
{
    const int H = SwatchScroll->height(), V = SwatchView->height();
    if (H > V) {
        ScrollSwatch->setMinimum(0);
        // The range is how far the cells reach below the view: a 200-pixel box in the 93-pixel
        // view scrolls 0..107.
        ScrollSwatch->setMaximum(CLng(H - V));
        ScrollSwatch->setSingleStep(CLng(double(H) / (kCell - 1)));
        ScrollSwatch->setPageStep(H);
        ScrollSwatch->setEnabled(true);
    } else {
        ScrollSwatch->setEnabled(false);
    }
}

void SwatchGrid::SwatchClick(int i)
{
    if (i < 0 || i >= count_) return;
    // The swatch's colour goes to whichever colour the bars have selected, and ChooseColour
    // updates everything that shows it.
    bars_.ChooseColour(bars_.SelectedColorIndex, Swatch[std::size_t(i)]->BackColor());
}

void SwatchGrid::SwatchScrollClick()
{
    // The dialog is built on the first click and reused until UnloadDialog destroys it.
    if (!dialog_) dialog_ = std::make_unique<frmNewSwatch>(*this, SwatchScroll->window());
    dialog_->Open();
}

void SwatchGrid::AddSwatch(Colour c, const QString& name)
{
    int x = 0, y = 0;
    if (count_ > 0) {
        const ColourBox* last = Swatch[std::size_t(count_ - 1)];
        // The new cell starts one pixel short of the last cell's right edge, sharing its border,
        // and begins a row below when it would pass the box's width.
        x = CLng(last->x() + last->width() - 1);
        y = CLng(last->y());
        if (x + last->width() - 1 > SwatchScroll->width()) {
            x = 0;
            y = CLng(y + last->height() - 1);
        }
    }
    Place(count_, x, y, {c, true, name});
    SwatchScroll->resize(SwatchScroll->width(), kCell * 3 + y);
    UpdateSwatchScrollBar();
    // Each addition is saved at once to default.swt, subject to MayWrite; SaveSwatches reports a
    // failure itself.
    SaveSwatches(QStringLiteral("default.swt"));
}

void SwatchGrid::UnloadDialog() { dialog_.reset(); }

}  // namespace vopa
