// Test entry point: a QApplication on the offscreen platform (also when the
// test list is collected at build time) and a private runtime directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime(QDir::tempPath() + "/vopa-test-runtime-XXXXXX");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    // The program folder (swatches/, filters/, Temp/) is a temporary one, so
    // no test writes into the build tree.
    QTemporaryDir programFolder(QDir::tempPath() + "/vopa-test-program-XXXXXX");
    vopa::SetProgramFolderForTesting(programFolder.path());
    // No test may ever block on a modal box: the default seam answers.
    static vopa::ScriptedDialogs scripted;
    vopa::SetDialogs(&scripted);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
