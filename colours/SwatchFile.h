#pragma once
// Swatch files: one swatch per line, the colour as a signed decimal 0x00BBGGRR
// value, one blank and the name; lines end in CR LF. Written in UTF-8; a file
// whose bytes are not UTF-8 (made on Korean Windows) is read as CP949.
#include "platform/Numeric.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vopa {

struct SwatchEntry {
    Colour colour = 0;
    bool hasColour = false;  // false: the text before the first blank is no colour 0..16777215
    QString name;
};

// The file's text: UTF-8 when its bytes are valid UTF-8, else CP949.
QString DecodeSwatchText(const QByteArray& bytes);

// One entry per line that is not empty, in file order. The colour is the
// text before the first blank; the name the text after it, without the
// blanks around it. A line without a blank has no colour and is all name.
QList<SwatchEntry> ParseSwatches(const QByteArray& bytes);

// "colour name" CR LF per entry, in UTF-8. A line break inside a name would
// split its line: it is written as a blank.
QByteArray SwatchFileText(const QList<SwatchEntry>& entries);

// The swatch file of that name where the program writes it (ProgramFolders:
// swatches/ beside the program, or the user's own folder). Names differing
// only in case are one name: an existing file whose name matches without
// regard to case is the one meant.
QString SwatchFilePath(const QString& fileName);
// The swatch file read at start: the written one when it exists, else the
// one shipped with the program, else (missing) the written one's path.
QString SwatchReadPath(const QString& fileName);

}  // namespace vopa
