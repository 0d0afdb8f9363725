#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

// vopa's own library and share folders as seen from the installed
// executable's folder (the build sets them from its install folders).
#ifndef VOPA_BIN_TO_LIB
#define VOPA_BIN_TO_LIB "../lib/vopa"
#endif
#ifndef VOPA_BIN_TO_DATA
#define VOPA_BIN_TO_DATA "../share/vopa"
#endif

namespace vopa {

namespace {
QString g_override;

QString Clean(const QString& path) { return QDir::cleanPath(path); }
}  // namespace

ProgramFolders ResolveProgramFolders(const QString& programFolder, bool programFolderWritable,
                                     const QString& userData, const QString& userRuntime)
{
    const QDir here(programFolder);
    const QString shared = Clean(here.filePath(QStringLiteral(VOPA_BIN_TO_DATA)));
    ProgramFolders f;
    f.installed = QFileInfo(shared + QStringLiteral("/swatches")).isDir();
    if (f.installed) {
        f.plugins = Clean(here.filePath(QStringLiteral(VOPA_BIN_TO_LIB "/filters")));
        f.shippedSwatches = shared + QStringLiteral("/swatches");
    } else {
        f.plugins = Clean(here.filePath(QStringLiteral("filters")));
        f.shippedSwatches = Clean(here.filePath(QStringLiteral("swatches")));
    }
    if (!f.installed && programFolderWritable) {
        f.swatches = f.shippedSwatches;
        f.exchange = Clean(here.filePath(QStringLiteral("Temp")));
    } else {
        f.swatches = Clean(userData + QStringLiteral("/vopa/swatches"));
        // Without a runtime folder of the user's own, the user's data folder.
        f.exchange = Clean(userRuntime.isEmpty() ? userData + QStringLiteral("/vopa/Temp")
                                                 : userRuntime + QStringLiteral("/vopa"));
    }
    return f;
}

ProgramFolders Folders()
{
    const QString folder = ProgramFolder();
    return ResolveProgramFolders(folder, QFileInfo(folder).isWritable(),
                                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                 UserRuntimeFolder());
}

bool IsPrivateFolder(const QString& dir)
{
    struct stat st {};
    return lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 0777) == 0700;
}

QString UserRuntimeFolder()
{
    // Read here rather than through Qt, which warns about a missing or
    // shared runtime folder and then makes one of its own in the shared
    // temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime) ? QDir::cleanPath(runtime) : QString();
}

QString ProgramFolder()
{
    if (!g_override.isEmpty()) return g_override;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolderForTesting(const QString& folder) { g_override = folder; }

}  // namespace vopa
