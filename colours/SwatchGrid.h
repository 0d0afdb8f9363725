#pragma once
// The swatch grid on the right bar: named colour cells read from the swatch
// file at start-up and written back whenever one is added. A click on a cell
// makes its colour the one the RGB bars edit; a click on the empty part of
// the grid opens frmNewSwatch, which adds the tool colour under a name.
#include "colours/ColourBars.h"
#include "colours/SwatchFile.h"

#include <QScrollBar>
#include <memory>
#include <vector>

namespace vopa {

class frmNewSwatch;

class SwatchGrid : public QObject {
    Q_OBJECT
public:
    // Builds the panel into the right bar (Picture3 at 4, 4).
    SwatchGrid(QWidget* rightBar, ColourBars& bars);
    ~SwatchGrid() override;

    QWidget* Picture3 = nullptr;
    QWidget* SwatchBg = nullptr;       // the viewport, 125 x 97 with a 2-pixel border
    QWidget* SwatchView = nullptr;     // SwatchBg's inside, 121 x 93
    ColourBox* SwatchScroll = nullptr; // holds the cells; scrolled by its top
    std::vector<ColourBox*> Swatch;    // Swatch[0] exists from the start (hidden, black)
    QScrollBar* ScrollSwatch = nullptr;

    static constexpr int kCell = 13;

    // The cells that hold a swatch (Swatch[0] may be an empty, hidden cell).
    int SwatchCount() const { return count_; }
    QString Name(int i) const { return Swatch[std::size_t(i)]->toolTip(); }
    QList<SwatchEntry> Entries() const;

    // Builds the grid from swatches/<fileName>; a missing file gives one
    // black swatch, a new default file and a message.
    void LoadSwatches(const QString& fileName);
    // Writes the grid to swatches/<fileName>; a failure says so and leaves
    // the old file as it was. The file start-up read, whatever the case of
    // its name, is the one written. One that exists but could not be read is
    // replaced only when the user says so; otherwise the swatches stay in
    // memory for the rest of the run and nothing is written.
    bool SaveSwatches(const QString& fileName);
    void UpdateSwatchScrollBar();

    // Event handlers.
    void SwatchClick(int i);
    void SwatchScrollClick();
    // Adds a cell of colour c and that name after the last one and writes
    // the file.
    void AddSwatch(Colour c, const QString& name);

    // The dialog, loaded at its first use.
    frmNewSwatch* NewSwatchDialog() const { return dialog_.get(); }
    // The main window's unload step.
    void UnloadDialog();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Clear();
    ColourBox* Cell(int i);
    void Place(int i, int x, int y, const SwatchEntry& e);
    // One black swatch named "Black", after a file that is missing or
    // cannot be read.
    void DefaultSwatch(bool writeFile);

    // Whether the file at path may be written: asks once about the unreadable
    // file start-up found there.
    bool MayWrite(const QString& path);

    ColourBars& bars_;
    int count_ = 0;
    QString readPath_;        // the file start-up read, when one was there
    QString unreadablePath_;  // the file start-up found but could not read
    bool memoryOnly_ = false; // the user kept the unreadable file: nothing is written
    std::unique_ptr<frmNewSwatch> dialog_;
};

}  // namespace vopa
