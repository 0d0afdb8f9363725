#pragma once
// The File menu: new image, open, save, save as, close and exit, the file
// dialogs with their filter list, and the question asked when a changed
// document closes.
#include "document/DocumentHost.h"
#include "platform/Picture.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QStringList>

namespace vopa {

class frmNew;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(DocumentHost& host, QObject* parent = nullptr);
    ~FileCommands() override;

    // Fills the "파일(&F)" menu; its enabled states are computed when it opens.
    void BuildMenu(QMenu* file);

    QAction* NewImage = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* Close = nullptr;
    QAction* Exit = nullptr;

    frmNew* NewDialog();  // loaded at its first use

    void DoNewImage();
    void DoOpen();
    bool DoSave(frmPaint* doc);
    bool DoSaveAs(frmPaint* doc);
    void DoClose();
    void DoExit();
    void UpdateMenu();

    // Closes every document, asking about each changed one; stops at the
    // first that stays open and returns false then.
    bool CloseAllDocuments();

    // The filter list of both file dialogs: all pictures, BMP, JPEG, GIF,
    // PNG, all files.
    static QStringList FilterList();
    static QString ShowOpenDialog(const QString& title);
    static QString ShowSaveDialog(const QString& title);
    // Opens a picture file in a new document window; reports a file that
    // cannot be read and opens nothing then.
    frmPaint* OpenPicture(const QString& path);
    // Opens each file as Open does (files given on the command line, handed
    // over by a later start, or dropped on the window), in order.
    void OpenPictures(const QStringList& paths);
    // Why a picture file was refused, in the user's words.
    static QString PictureProblemText(const PictureResult& pic);
    // Writes the image in the format the path's name asks for (Save, Save
    // As and the closing question all come here). First asks before writing
    // over what the program never showed (MayWriteOver); false when the
    // user says No there, or when the write fails, which is reported.
    static bool WriteImage(frmPaint& doc, const QString& path);
    // Asks before writing over a GIF of several images (only the first is
    // kept) and over a PNG or GIF with transparent pixels (they become
    // white); false unless every question is answered Yes.
    static bool MayWriteOver(const QString& path);
    // The question asked when a changed document closes; false keeps it open.
    static bool QueryClose(frmPaint& doc);

private:
    DocumentHost& host_;
    frmNew* new_ = nullptr;
};

}  // namespace vopa
