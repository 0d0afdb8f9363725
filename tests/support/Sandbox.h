#pragma once
// One test's own program folder (a temporary one, so nothing is written into
// the build tree) and a dialogs seam that records every box; both are put
// back when the sandbox goes.
#include "platform/Dialogs.h"
#include "support/ProgramFolderFixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vopa::test {

class Sandbox {
public:
    TemporaryProgramFolder folder;
    ScriptedDialogs dialogs;

    Sandbox() : previousDialogs_(&Dialogs()) { SetDialogs(&dialogs); }
    ~Sandbox() { SetDialogs(previousDialogs_); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    QString Path(const QString& relative) const { return folder.File(relative); }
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
    DialogSeam* previousDialogs_;
};

}  // namespace vopa::test
