/*
 * Runs the File menu (new, open, save, save as, close, exit) and the close policy the host
 * consults before closing a document. Every save goes through WriteImage, which first asks about
 * what replacing the existing file would lose, then writes and reports a failure. Buffer().Tag
 * holds the path saves go to and doc.Tag the caption's name; opening and Save As set both
 * together. The new-image dialog is made on first use and deleted with this object.
 */
#include "commands/FileCommands.h"

#include "commands/frmNew.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "platform/PictureProbe.h"
#include "platform/ui/DialogLook.h"

#include <QFileInfo>

namespace vopa {

namespace {
const QString kSaveTitle = QStringLiteral("다른 이름으로 저장...");

// Saving under a chosen path: the file path, the name and the caption follow it.
bool SaveUnder(frmPaint& doc, const QString& path)
{
    // The tags change only after a write succeeds, so a failed Save As keeps the old path and
    // caption.
    if (!FileCommands::WriteImage(doc, path)) return false;
    doc.Buffer().Tag = path;
    doc.Tag = path;
    doc.UpdateCaption();
    doc.SetDirtyFalse();
    return true;
}
}  // namespace

FileCommands::FileCommands(DocumentHost& host, QObject* parent) : QObject(parent), host_(host)
{
    // From here on, the host asks QueryClose before closing any document.
    host_.SetClosePolicy(&FileCommands::QueryClose);
}

FileCommands::~FileCommands() { delete new_; }

void FileCommands::BuildMenu(QMenu* file)
{
    NewImage = file->addAction(QStringLiteral("새로 만들기(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                               &FileCommands::DoNewImage);
    Open = file->addAction(QStringLiteral("열기(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O), this, &FileCommands::DoOpen);
    file->addSeparator();
    // The active document is fetched when the item is triggered, not when the menu is built.
    Save = file->addAction(QStringLiteral("저장(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                           [this] { DoSave(host_.ActiveDocument()); });
    SaveAs = file->addAction(QStringLiteral("다른 이름으로 저장(&A)"), QKeySequence(Qt::CTRL | Qt::Key_D), this,
                             [this] { DoSaveAs(host_.ActiveDocument()); });
    file->addSeparator();
    Close = file->addAction(QStringLiteral("닫기(&C)"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &FileCommands::DoClose);
    file->addSeparator();
    Exit = file->addAction(QStringLiteral("종료(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &FileCommands::DoExit);
    connect(file, &QMenu::aboutToShow, this, &FileCommands::UpdateMenu);
    // Sets the states once before the menu first opens; the `if (a)` below skips actions not yet
    // created.
    UpdateMenu();
}

void FileCommands::UpdateMenu()
{
    const bool doc = host_.ActiveDocument() != nullptr;
    for (QAction* a : {Save, SaveAs, Close})
        if (a) a->setEnabled(doc);
}

frmNew* FileCommands::NewDialog()
{
    if (!new_) new_ = new frmNew(host_);
    return new_;
}

void FileCommands::DoNewImage() { NewDialog()->Open(); }

QStringList FileCommands::FilterList()
{
    // The first filter, shown by default, covers all the image types the later filters list one by
    // one.
    return {QStringLiteral("모든 이미지 파일 (*.bmp *.gif *.jpeg *.jpg *.png)"),
            QStringLiteral("Windows 비트맵 파일 (*.bmp)"), QStringLiteral("JPG 파일 (*.jpg *.jpeg)"),
            QStringLiteral("GIF 파일 (*.gif)"), QStringLiteral("PNG 파일 (*.png)"), QStringLiteral("모든 파일 (*)")};
}

static QString ShowFileDialog(bool save, const QString& title)
{
    FileRequest r;
    r.save = save;
    r.title = title;
    r.filters = FileCommands::FilterList();
    return Dialogs().FileDialog(r);
}

QString FileCommands::ShowOpenDialog(const QString& title) { return ShowFileDialog(false, title); }
QString FileCommands::ShowSaveDialog(const QString& title) { return ShowFileDialog(true, title); }

void FileCommands::DoOpen()
{
    const QString path = ShowOpenDialog(QStringLiteral("열기..."));
    if (path.isEmpty()) return;
    OpenPicture(path);
}

QString FileCommands::PictureProblemText(const PictureResult& pic) { return vopa::PictureProblemText(pic); }

frmPaint* FileCommands::OpenPicture(const QString& path)
{
    PictureResult pic = LoadPicture(path);
    const QString name = QFileInfo(path).fileName();
    // A document is made only for a picture that decoded.
    auto* doc = pic.ok() ? new frmPaint : nullptr;
    // The document takes the decoded picture over; nothing is copied.
    if (doc && !doc->InitPicture(std::move(pic.image))) {
        delete doc;
        doc = nullptr;
        // A document that could not take the picture is reported as too large.
        pic.problem = PictureProblem::TooLarge;
    }
    if (!doc) {
        // The second line of the message explains why the file failed, from the load result.
        MsgBox(QStringLiteral("%1 파일을 열 수 없습니다.\r\n%2").arg(name, PictureProblemText(pic)),
               vbOKOnly | vbExclamation, QStringLiteral("열기"));
        return nullptr;
    }
    doc->Tag = path;
    doc->Buffer().Tag = path;
    doc->UpdateCaption();
    host_.ShowDocument(doc);
    // A damaged file that could be read: say so, so the user does not save
    // the patched copy over the original unaware.
    if (!pic.warning.isEmpty())
        MsgBox(QStringLiteral("%1 파일의 일부가 손상되어 있습니다.\r\n읽을 수 없는 부분은 채워서 열었습니다. "
                              "저장하면 원래 파일이 이 이미지로 바뀝니다.")
                   .arg(name),
               vbOKOnly | vbExclamation, QStringLiteral("열기"));
    return doc;
}

void FileCommands::OpenPictures(const QStringList& paths)
{
    // Each path is opened on its own; a failure shows its message and the loop goes on.
    for (const QString& path : paths) OpenPicture(path);
}

bool FileCommands::MayWriteOver(const QString& path)
{
    // Probes the file about to be replaced. Each question defaults to No, and a No to either one
    // stops the save.
    const ExistingPicture old = ProbeExistingPicture(path);
    const QString name = QFileInfo(path).fileName();
    auto yes = [](const QString& text) {
        return MsgBox(text, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("저장")) == vbYes;
    };
    if (old.severalFrames && !yes(QStringLiteral("%1 파일에는 이미지가 여러 장 들어 있습니다.\r\n저장하면 첫 번째 "
                                                 "이미지만 남습니다.\r\n저장하시겠습니까?")
                                      .arg(name)))
        return false;
    if (old.transparent &&
        !yes(QStringLiteral("%1 파일의 투명한 부분은 흰색으로 저장됩니다.\r\n저장하시겠습니까?").arg(name)))
        return false;
    return true;
}

bool FileCommands::WriteImage(frmPaint& doc, const QString& path)
{
    if (!MayWriteOver(path)) return false;
    QString error;
    if (SavePicture(doc.Buffer().Image(), path, &error)) return true;
    MsgBox(QStringLiteral("%1 파일에 저장하지 못했습니다.\r\n%2").arg(path, error), vbOKOnly | vbCritical,
           QStringLiteral("저장"));
    return false;
}

bool FileCommands::DoSave(frmPaint* doc)
{
    if (!doc) return false;
    const QString path = doc->Buffer().Tag;
    // A document with no path yet goes to Save As.
    if (path.isEmpty()) return DoSaveAs(doc);
    if (!WriteImage(*doc, path)) return false;
    doc->SetDirtyFalse();
    return true;
}

bool FileCommands::DoSaveAs(frmPaint* doc)
{
    if (!doc) return false;
    const QString path = ShowSaveDialog(kSaveTitle);
    if (path.isEmpty()) return false;
    return SaveUnder(*doc, path);
}

void FileCommands::DoClose()
{
    if (frmPaint* doc = host_.ActiveDocument()) host_.CloseDocument(doc);
}

void FileCommands::DoExit() { host_.Window()->close(); }

bool FileCommands::CloseAllDocuments()
{
    // Stops at the first document that refuses to close; those before it are already closed.
    for (frmPaint* doc : host_.Documents())
        if (!host_.CloseDocument(doc)) return false;
    return true;
}

bool FileCommands::QueryClose(frmPaint& doc)
{
    // Only Dirty = -1 counts as changed; any other value closes without asking.
    if (doc.Doc().Dirty != -1) return true;
    const MsgResult answer = MsgBox(
        QStringLiteral("작업 중이던 이미지가 변경 되었습니다.\r\n변경된 이미지를 저장하시겠습니까?"),
        vbYesNo | vbExclamation, QStringLiteral("이미지 변경"));
    // Only an explicit No discards; Esc or the title-bar close keeps the
    // document open and stops an Exit.
    if (answer == vbNo) return true;
    // Anything other than Yes or No keeps the document open.
    if (answer != vbYes) return false;
    // Saving under the existing path, as in DoSave.
    const QString path = doc.Buffer().Tag;
    if (!path.isEmpty()) {
        if (!WriteImage(doc, path)) return false;  // reported; the document stays open
        doc.SetDirtyFalse();
        return true;
    }
    const QString chosen = ShowSaveDialog(kSaveTitle);
    // SaveUnder fails when the write fails or an overwrite question gets No, and the document then
    // stays open.
    if (!chosen.isEmpty()) return SaveUnder(doc, chosen);
    // No name was chosen: stop the work (keep the document), or close it unsaved.
    const MsgResult stop = MsgBox(QStringLiteral("저장에 실패 했습니다.\r\n더 이상 작업을 진행하면 오류가 발생할 수 "
                                                 "있습니다.\r\n\r\n작업을 중단 하시겠습니까?"),
                                  vbYesNo | vbCritical, QStringLiteral("저장 실패"));
    // Esc or the title-bar close means Yes here: stop the work.
    return stop == vbNo;
}

}  // namespace vopa
