#pragma once
// The Image menu "그림(&I)": mirrors, the negative, the two-tone colour
// submenu and the image size, on the active document's image or its
// floating selection.
#include "document/DocumentHost.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <array>

namespace vopa {

class frmSize;

class ImageCommands : public QObject {
    Q_OBJECT
public:
    explicit ImageCommands(DocumentHost& host, QObject* parent = nullptr);
    ~ImageCommands() override;

    // Fills the menu; its enabled states are computed when it opens.
    void BuildMenu(QMenu* image);
    void UpdateMenu();

    QAction* FlipHorizontal = nullptr;
    QAction* FlipVertical = nullptr;
    QAction* InvertImage = nullptr;
    QAction* CustomColorImageChange = nullptr;  // has no command
    QMenu* GreyScalemenu = nullptr;
    std::array<QAction*, 10> Greyscale{};  // the separators at 1, 4 and 7
    QAction* ImageSize = nullptr;

    frmSize* SizeDialog();  // loaded at its first use

    void DoFlip(bool horizontal);
    void DoInvert();
    void DoGreyscale(int index);
    void DoImageSize();

private:
    DocumentHost& host_;
    frmSize* size_ = nullptr;
};

}  // namespace vopa
