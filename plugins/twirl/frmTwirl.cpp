/*
 * The twirlfx dialog links the slider to the spiral preview and, on OK, twirls Source into Dest
 * and writes Dest over the picture's file. Load must run first, because it fills Source and
 * ImagePath, which Render_Twirl reads. While a render runs, rendering_ makes Command1Click,
 * closeEvent and reject do nothing. ProgressRings widens the red bar inside ProgressB and lets
 * window events through now and then. OK after its render, Cancel, close and Escape all end in
 * Unload, which sets ended_ so a later press does nothing, and then emits Ended.
 */
#include "plugins/twirl/frmTwirl.h"

#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/ui/DialogLook.h"
#include "plugins/twirl/Twirl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <functional>

namespace vopa {

namespace {

const QString kTitle = QStringLiteral("twirlfx");

// Places are given in twips, 15 to a pixel.
QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// Moves the progress bar after each ring and lets the window repaint now
// and then, so a long render stays visible without costing time per ring.
class ProgressRings : public twirl::RingListener {
public:
    // inner_ is the width inside the frame's border, read once here. set_ receives each new bar
    // width. The clock starts now, so the first event pass comes after one interval.
    ProgressRings(frmTwirl& f, double cy, std::function<void(int)> set)
        : f_(f), cy_(cy), inner_(f.ProgressB->contentsRect().width()), set_(std::move(set))
    {
        clock_.start();
    }
    void RingDone(double r) override
    {
        // The bar grows as r falls toward 0, measured against cy rather than r0: with inner_ 147,
        // cy 100 and r 50, the value before CLng is 147 / 100 * 50 = 73.5, and at r 0 it is the
        // full 147.
        const int w = CLng(inner_ / 100.0 * (100 - r / cy_ * 100));
        // Many rings map to the same width, so set_ runs only on a change. shown_ starts at -1, so
        // the first ring always sets the width.
        if (w != shown_) {
            shown_ = w;
            set_(w);
        }
        // Events are processed at most once per EventIntervalMs rather than after every ring. This
        // keeps repaints from slowing a render that has thousands of rings.
        if (clock_.elapsed() >= f_.EventIntervalMs) {
            QApplication::processEvents();
            clock_.restart();
        }
    }

private:
    frmTwirl& f_;
    double cy_;
    int inner_;
    std::function<void(int)> set_;
    int shown_ = -1;
    QElapsedTimer clock_;
};

}  // namespace

SurfaceView::SurfaceView(Surface& s, QWidget* parent) : QWidget(parent), s_(s)
{
    // Qt does not clear the widget before paintEvent, so the border and the image are all that is
    // drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets SliderMoved hand the focus here after a mouse move.
    setFocusPolicy(Qt::StrongFocus);
}

void SurfaceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // Shrinking by one pixel keeps the rectangle's right and bottom edges inside the widget. The
    // image is then drawn at (1, 1), inside that border.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(1, 1, s_.Image());
}

TwirlSlider::TwirlSlider(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TwirlSlider::keyPressEvent(QKeyEvent* e)
{
    // As a scroll bar control takes its keys: left and up less, right and
    // down more, Page Up and Page Down by the large step, Home and End to
    // the ends.
    SliderAction action = SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(e); return;
    }
    // keyMoving_ is true only while triggerAction runs. valueChanged, and with it SliderMoved,
    // fires inside that call, so KeyMoving tells a key move from a mouse move. Keys not listed go
    // to QScrollBar unchanged.
    keyMoving_ = true;
    triggerAction(action);
    keyMoving_ = false;
    e->accept();
}

frmTwirl::frmTwirl(QWidget* parent) : QDialog(parent)
{
    // The sizes below are in twips. ProgressB gets the same rectangle as HScroll1, so the bar
    // covers the slider while it is shown.
    SetDialogLook(*this, QStringLiteral("twirlfx - by Korvane®"), Qt::Tool, true);
    setFixedSize(Twips(0, 0, 3405, 2955).size());

    // 2235 / 15 = 149, the same size TwirlPic is given.
    TwirlPicSurface.SetOuterSize(2235 / 15, 2235 / 15);
    TwirlPicSurface.SetBackColor(FromQRgb(QApplication::palette().color(QPalette::Base).rgb()));
    TwirlPic = new SurfaceView(TwirlPicSurface, this);
    TwirlPic->setGeometry(Twips(60, 60, 2235, 2235));

    HScroll1 = new TwirlSlider(Qt::Horizontal, this);
    HScroll1->setGeometry(Twips(60, 2340, 2235, 255));
    HScroll1->setRange(0, 200);
    HScroll1->setPageStep(50);
    // Value 100 on the range 0..200 is amount 0, which Label1 shows. This happens before the
    // connect below, so no preview is drawn until Load.
    HScroll1->setValue(100);
    Label2 = new QLabel(QStringLiteral("회전도:"), this);
    Label2->setGeometry(Twips(60, 2640, 1215, 195));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setGeometry(Twips(1320, 2640, 975, 255));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Command1 = {new QPushButton(QStringLiteral("확인(&O)"), this), new QPushButton(QStringLiteral("취소(&C)"), this)};
    Command1[0]->setGeometry(Twips(2410, 60, 915, 315));
    Command1[1]->setGeometry(Twips(2410, 420, 915, 315));
    Command1[0]->setDefault(true);

    ProgressB = new QFrame(this);
    ProgressB->setGeometry(Twips(60, 2340, 2235, 255));
    ProgressB->setFrameStyle(QFrame::Box | QFrame::Plain);
    ProgressB->hide();
    Progress = new QWidget(ProgressB);
    Progress->setAutoFillBackground(true);
    QPalette red = Progress->palette();
    red.setColor(QPalette::Window, QColor(0xFF, 0, 0));
    Progress->setPalette(red);
    // The bar starts 1 pixel wide and 195 / 15 = 13 pixels high, at the top left of the frame's
    // inner area.
    Progress->setGeometry(ProgressB->contentsRect().x(), ProgressB->contentsRect().y(), 1, 195 / 15);

    connect(HScroll1, &QScrollBar::valueChanged, this, &frmTwirl::SliderMoved);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1Click(1); });
}

// mid(1) drops the program's own path. {"twirlfx", "My", "Pic.bmp"} gives "My Pic.bmp". A path
// with runs of blanks comes back with single ones. Only the program's path gives an empty string,
// and then main ends.
QString frmTwirl::PathFromArguments(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

bool frmTwirl::Load(const QString& path)
{
    // ImagePath is kept even when the read fails.
    ImagePath = path;
    PictureResult pic = LoadPicture(path);
    if (!pic.ok() || !Source.SetScaleSize(pic.image.width(), pic.image.height())) {
        // The picture was read but Source could not take its size, so the message gives the
        // TooLarge reason.
        if (pic.ok()) pic.problem = PictureProblem::TooLarge;
        MsgBox(QStringLiteral("%1 파일을 열 수 없습니다.\r\n%2").arg(QFileInfo(path).fileName(), PictureProblemText(pic)),
               vbOKOnly | vbCritical, kTitle);
        return false;
    }
    // The read picture becomes Source's pixels whole.
    QRect all = Source.Bounds();
    Source.BeginWrite(all) = std::move(pic.image);
    Source.TakeDirty();
    // The slider's starting value never emitted valueChanged, so the preview and label are set
    // here.
    Draw_Twirl(Amount());
    Label1->setText(QString::number(Amount()));
    return true;
}

// Half the maximum is the centre: 0 gives -100, 100 gives 0, 200 gives 100.
double frmTwirl::Amount() const { return HScroll1->value() - HScroll1->maximum() / 2.0; }

void frmTwirl::Draw_Twirl(double a)
{
    twirl::DrawTwirl(TwirlPicSurface, a);
    TwirlPicSurface.TakeDirty();
    TwirlPic->update();
}

void frmTwirl::SliderMoved()
{
    const double a = Amount();
    Draw_Twirl(a);
    Label1->setText(QString::number(a));
    // A mouse move hands the focus to the preview; a key move keeps it on the
    // slider, so that the next key goes on moving it.
    if (!HScroll1->KeyMoving()) TwirlPic->setFocus();
}

// Negative widths become 0; the height stays as built.
void frmTwirl::SetProgress(int width) { Progress->resize(std::max(width, 0), Progress->height()); }

bool frmTwirl::Render_Twirl(double a)
{
    const int W = Source.ScaleWidth(), H = Source.ScaleHeight();
    twirl::PaintedMask Painted;
    // Memory first: a picture the machine cannot twirl is refused before
    // anything is changed.
    if (!twirl::RenderFits(W, H) || !Dest.SetScaleSize(W, H) || !Painted.Allocate(W, H)) {
        // Dest is set back to 0 x 0, so whatever size it may have taken before a later check
        // failed is not kept. The file is untouched.
        Dest.SetScaleSize(0, 0);
        MsgBox(QStringLiteral("%1 x %2 크기의 이미지를 회전하기에는 메모리가 부족합니다.\r\n파일은 바뀌지 않았습니다.")
                   .arg(W)
                   .arg(H),
               vbOKOnly | vbCritical, kTitle);
        return false;
    }
    // RenderTwirl needs Dest to start as a copy of Source, so positions no ring reaches keep the
    // source pixels.
    BitBlt(Dest, 0, 0, W, H, Source, 0, 0);

    rendering_ = true;
    // The whole window is disabled, and processEvents in ProgressRings still delivers repaints
    // during the render.
    setEnabled(false);
    HScroll1->setEnabled(false);
    for (QPushButton* b : Command1) b->setEnabled(false);
    ProgressB->show();
    // raise puts the frame above the slider, which shares its rectangle.
    ProgressB->raise();
    SetProgress(1);
    // cy comes from RingsFor with the same W, H and a as the render, so the bar's scale matches
    // the rings.
    ProgressRings rings(*this, twirl::RingsFor(W, H, a).cy, [this](int w) { SetProgress(w); });
    // This blocks until every ring is done; events run only through the listener.
    twirl::RenderTwirl(Source, Dest, a, Painted, &rings);
    setEnabled(true);
    HScroll1->setEnabled(true);
    for (QPushButton* b : Command1) b->setEnabled(true);
    ProgressB->hide();
    rendering_ = false;

    QString error;
    // The file is written only after a full render. On a failed write it keeps its old content.
    if (!SavePicture(Dest.Image(), ImagePath, &error)) {
        MsgBox(QStringLiteral("%1 파일에 저장하지 못했습니다.\r\n파일은 바뀌지 않았습니다.\r\n%2")
                   .arg(QFileInfo(ImagePath).fileName(), error),
               vbOKOnly | vbCritical, kTitle);
        return false;
    }
    return true;
}

void frmTwirl::Command1Click(int index)
{
    if (rendering_ || ended_) return;
    // OK goes on to Unload even when the render fails; Render_Twirl has already shown the message.
    if (index == 0) Render_Twirl(Amount());
    Unload();
}

void frmTwirl::Unload()
{
    ended_ = true;
    // The window is hidden, not closed. main connects Ended to quit through a queued connection.
    hide();
    emit Ended();
}

void frmTwirl::closeEvent(QCloseEvent* e)
{
    // The window is busy while it renders; otherwise closing is Cancel.
    e->ignore();
    // The close event is always ignored; when it is not refused, Unload hides the window.
    if (rendering_ || ended_) return;
    Unload();
}

void frmTwirl::reject()
{
    // Escape acts as Cancel, except during a render.
    if (!rendering_) Command1Click(1);
}

bool frmTwirl::PressWhenShown(const QString& spec)
{
    // "OK:50" and " ok " are both taken. An empty spec gives the single part "", which is refused.
    const QStringList parts = spec.trimmed().toLower().split(QLatin1Char(':'));
    const QString button = parts.value(0);
    if (button != QLatin1String("ok") && button != QLatin1String("cancel")) return false;
    int amount = int(Amount());
    if (parts.size() > 1) {
        bool ok = false;
        amount = parts[1].trimmed().toInt(&ok);
        // Text that is not a number, or an amount outside -100..100 such as "ok:150", refuses the
        // whole spec.
        if (!ok || amount < -100 || amount > 100) return false;
    }
    const int index = button == QLatin1String("ok") ? 0 : 1;
    // A zero timeout runs after the event loop starts, so after show. Amount -100 sets value 0,
    // which fires SliderMoved. click then goes through Command1Click and its guards.
    QTimer::singleShot(0, this, [this, amount, index] {
        HScroll1->setValue(amount + HScroll1->maximum() / 2);
        Command1[index]->click();
    });
    return true;
}

}  // namespace vopa
