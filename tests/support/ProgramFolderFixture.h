#pragma once
// A temporary program folder for one test, so nothing is read from or
// written into the build tree: filters/ beside it holds the test plug-ins
// (the scripts of tests/pluginhost/plugins, and the real twirlfx).
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vopa::test {

class TemporaryProgramFolder {
public:
    // The folder name has a blank in it: plug-ins must be started all the same.
    TemporaryProgramFolder() : previous_(ProgramFolder())
    {
        QDir(root_.path()).mkdir(QStringLiteral("vopa program"));
        SetProgramFolderForTesting(Path());
    }
    ~TemporaryProgramFolder() { SetProgramFolderForTesting(previous_); }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    QString Path() const { return root_.filePath(QStringLiteral("vopa program")); }
    QString File(const QString& relative) const { return QDir(Path()).filePath(relative); }

    // filters/ with nothing in it.
    void MakeFilters() const { QDir(Path()).mkpath(QStringLiteral("filters")); }
    // Copies a file into filters/ under the given name, executable or not.
    bool Install(const QString& from, const QString& name, bool executable = true) const
    {
        MakeFilters();
        const QString to = File(QStringLiteral("filters/") + name);
        QFile::remove(to);
        if (!QFile::copy(from, to)) return false;
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) p |= QFile::ExeOwner;
        return QFile::setPermissions(to, p);
    }
#ifdef VOPA_TEST_PLUGINS
    // One of the test plug-in scripts, e.g. InstallScript("crash").
    bool InstallScript(const QString& script, const QString& name = QString()) const
    {
        return Install(QStringLiteral(VOPA_TEST_PLUGINS "/") + script + QStringLiteral(".sh"),
                       name.isEmpty() ? script : name);
    }
#endif
    bool InstallTwirlfx(const QString& name = QStringLiteral("twirlfx")) const
    {
        return Install(QStringLiteral(VOPA_BUILD_DIR "/filters/twirlfx"), name);
    }

private:
    QString previous_;
    QTemporaryDir root_;
};

}  // namespace vopa::test
