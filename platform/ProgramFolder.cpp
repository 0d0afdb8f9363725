#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vopa {

namespace {
QString g_override;
}

QString ProgramFolder()
{
    if (!g_override.isEmpty()) return g_override;
    return QCoreApplication::applicationDirPath();
}

QString ProgramPath(const QString& relative) { return QDir(ProgramFolder()).filePath(relative); }

void SetProgramFolderForTesting(const QString& folder) { g_override = folder; }

}  // namespace vopa
