#pragma once
// Where the program finds its plug-ins and swatch files and where it keeps
// what it writes.
//
// From the build tree (and any copy of it) everything sits beside the
// executable: filters/, swatches/ and Temp/. An installed vopa (its shipped
// swatches in <prefix>/share/vopa/swatches, seen from <prefix>/bin) runs its
// plug-ins from <prefix>/lib/vopa/filters and reads its shipped swatches
// from there.
//
// What the program writes, the swatch file and the exchange folder, goes
// beside the executable when that folder can be written; otherwise, and
// always for an installed vopa (an installation is not one user's to
// change), into the user's own folders: $XDG_DATA_HOME/vopa/swatches and
// $XDG_RUNTIME_DIR/vopa. A swatch file is read from where it is written
// when it exists there, else from the shipped ones.
#include <QString>

namespace vopa {

struct ProgramFolders {
    bool installed = false;
    QString plugins;          // the plug-in programs
    QString shippedSwatches;  // the swatch files shipped with the program
    QString swatches;         // where the swatch file is written (and read first)
    QString exchange;         // the exchange folder of plug-in runs
};

// The folders for an executable in programFolder, from the folder's own
// content and the user's data and runtime folders (the runtime folder may be
// empty: none that is the user's own).
ProgramFolders ResolveProgramFolders(const QString& programFolder, bool programFolderWritable,
                                     const QString& userData, const QString& userRuntime);
// This program's folders.
ProgramFolders Folders();

// A directory (not a link) of this user's own that nobody else may enter:
// owned by the user, mode 0700.
bool IsPrivateFolder(const QString& dir);
// The user's runtime folder ($XDG_RUNTIME_DIR) when it is such a folder;
// empty otherwise.
QString UserRuntimeFolder();

// The executable's folder (QCoreApplication::applicationDirPath()), or the
// folder a test set.
QString ProgramFolder();
// Tests point the program at a temporary folder; an empty text restores
// the program's own folder.
void SetProgramFolderForTesting(const QString& folder);

}  // namespace vopa
