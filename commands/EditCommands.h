#pragma once
// The Edit menu: the one-step undo, cut, copy, paste, paste as a
// new image, select all and delete selection, on the active document and
// its floating selection, with the system clipboard in its image format.
#include "document/DocumentHost.h"
#include "platform/Surface.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QObject>

namespace vopa {

class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(DocumentHost& host, QObject* parent = nullptr);

    // Fills the "편집(&E)" menu. Its enabled states are computed when it
    // opens; while it is closed every item stays enabled, so a shortcut
    // always reaches its command, which checks its own condition again.
    void BuildMenu(QMenu* edit);

    QAction* Undo = nullptr;
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* PasteSpecial = nullptr;
    QAction* SelectAll = nullptr;
    QAction* ClearSelection = nullptr;

    // The clipboard's picture while it is pasted (sized to the picture, no
    // border); a blank 21 x 25 surface before the first paste.
    Surface ClipBoardTemp;

    void UpdateMenu();  // the enabled states, as the menu opens
    void EnableAll();   // as the menu closes

    void DoUndo();
    void DoCut();
    void DoCopy();
    void DoPaste();
    void DoPasteSpecial();
    void DoSelectAll();
    void DoClearSelection();

    // The clipboard holds a picture.
    static bool ClipboardHasPicture();
    // The clipboard's picture, its transparency put on white; its size is
    // checked against the memory guard before its pixels are decoded.
    // A null image when there is none or it is too large (problem then
    // says which).
    enum class ClipProblem { None, NoPicture, TooLarge };
    static QImage ClipboardPicture(ClipProblem* problem = nullptr, QSize* size = nullptr);
    // A picture with an alpha channel composed over white, as RGB32.
    static QImage OnWhite(const QImage& picture);

private:
    // Loads the clipboard's picture into ClipBoardTemp; reports a picture
    // too large for memory (title: the command's name).
    bool LoadClipboard(const QString& title);
    // Cut's and Delete selection's clearing of the floating selection, a
    // change of its own.
    void Clear(frmPaint& doc);

    DocumentHost& host_;
};

}  // namespace vopa
