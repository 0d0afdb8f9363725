#pragma once
// "폰트 목록": the borderless pop-up under the text tool's font button, a
// scrolling list of every installed font, each row its name and a sample in
// the font itself. A click on a row makes it the text tool's font.
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vopa {

class frmControls;

// The installed screen font families, in the platform's order, each name
// once.
QStringList InstalledFontFamilies();
// Where InstalledFontFamilies takes its names from; null: the platform's
// font database. Tests put a list of their own in its place.
using FontFamilySource = QStringList (*)();
void SetFontFamilySource(FontFamilySource source);

// The names in the order of a sorted list box: ignoring case, otherwise as
// they came.
QStringList SortedFontNames(QStringList names);

// The rows of the font pop-ups: labels that report the pointer moving over
// them and clicks to the filter, shown in the window colours or, under the
// pointer, in the title-bar colours.
void MakeRowLabel(QLabel* label, int row, QObject* filter);
void SetRowHighlight(std::initializer_list<QLabel*> row, bool highlighted);
// Moves the hover highlight from row hover to row i; paint(row, on) shows a
// row highlighted or not.
void MoveRowHighlight(int& hover, int i, const std::function<void(int, bool)>& paint);
enum class RowEvent { None, Hover, Click };
// What an event the filter sees means for the rows; row is set for Hover
// and Click.
RowEvent RowEventOf(QObject* o, QEvent* e, int& row);

class frmFonts : public QWidget {
    Q_OBJECT
public:
    // A child of the main window's client area, hidden; building it fills
    // the list and names its first font in the strip's LblFont.
    frmFonts(QWidget* parent, frmControls& controls);

    QStringList ListFonts;  // the names in list order
    QWidget* FontBg = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* FontScroll = nullptr;
    std::vector<QLabel*> lblFontName;
    std::vector<QLabel*> lblFont;
    std::vector<QLabel*> LblSplit;
    QLabel* lblFontTest = nullptr;
    int HoverIndex = -1;  // the row shown highlighted; -1 none

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Load();
    void HighlightFontRow(int i);
    void PickFont(int i);
    frmControls& controls_;
};

}  // namespace vopa
