#pragma once
// One test's own program folder (a temporary one, so nothing is written into
// the build tree) and a dialogs seam that records every box; both are put
// back when the sandbox goes.
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vopa::test {

class Sandbox {
public:
    QTemporaryDir folder;
    ScriptedDialogs dialogs;

    Sandbox() : previousFolder_(ProgramFolder()), previousDialogs_(&Dialogs())
    {
        SetProgramFolderForTesting(folder.path());
        SetDialogs(&dialogs);
    }
    ~Sandbox()
    {
        SetDialogs(previousDialogs_);
        SetProgramFolderForTesting(previousFolder_);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    QString Path(const QString& relative) const { return folder.filePath(relative); }
    // Writes a file of the program folder, making its folder first.
    bool Write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile f(Path(relative));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString previousFolder_;
    DialogSeam* previousDialogs_;
};

}  // namespace vopa::test
