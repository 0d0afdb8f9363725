#pragma once
// The folder beside the program that holds filters/, swatches/ and Temp/.
#include <QString>

namespace vopa {

// The program's own folder (QCoreApplication::applicationDirPath()), or the
// folder a test set.
QString ProgramFolder();
// A path inside it, e.g. ProgramPath("swatches/Default.swt").
QString ProgramPath(const QString& relative);
// Tests point the program at a temporary folder; an empty text restores
// the program's own folder.
void SetProgramFolderForTesting(const QString& folder);

}  // namespace vopa
