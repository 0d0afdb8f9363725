// Where the program looks for its plug-ins and swatches and where it writes:
// beside the executable in the build tree, the installed folders for an
// installed program, the user's own folders for whatever cannot or must not
// be written beside the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/ProgramFolder.h"

namespace vopa {
namespace {

TEST(ProgramFolder, BuildTreeInstalledTreeAndTheUsersFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    // A build tree: the executable with filters/ and swatches/ beside it.
    ASSERT_TRUE(QDir().mkpath(r + "/build/filters") && QDir().mkpath(r + "/build/swatches"));
    // An installed tree: bin/, lib/vopa/filters, share/vopa/swatches (where
    // the build installs them).
    const QString lib = QDir::cleanPath(r + "/usr/bin/" VOPA_BIN_TO_LIB "/filters");
    const QString shipped = QDir::cleanPath(r + "/usr/bin/" VOPA_BIN_TO_DATA "/swatches");
    ASSERT_TRUE(QDir().mkpath(r + "/usr/bin") && QDir().mkpath(lib) && QDir().mkpath(shipped));
    const QString data = r + "/home/.local/share", runtime = r + "/run/user";

    struct Case {
        const char* name;
        QString folder;
        bool writable;
        QString runtime;
        ProgramFolders want;
    };
    const Case cases[] = {
        {"build tree", r + "/build", true, runtime,
         {false, r + "/build/filters", r + "/build/swatches", r + "/build/swatches", r + "/build/Temp"}},
        {"build tree that cannot be written", r + "/build", false, runtime,
         {false, r + "/build/filters", r + "/build/swatches", data + "/vopa/swatches", runtime + "/vopa"}},
        {"installed", r + "/usr/bin", false, runtime,
         {true, lib, shipped, data + "/vopa/swatches", runtime + "/vopa"}},
        // An installation the user could write to is still not written to.
        {"installed where the user may write", r + "/usr/bin", true, runtime,
         {true, lib, shipped, data + "/vopa/swatches", runtime + "/vopa"}},
        {"no runtime folder of the user's own", r + "/usr/bin", false, QString(),
         {true, lib, shipped, data + "/vopa/swatches",
          data + "/vopa/Temp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramFolders got = ResolveProgramFolders(c.folder, c.writable, data, c.runtime);
        EXPECT_EQ(got.installed, c.want.installed);
        EXPECT_EQ(got.plugins, c.want.plugins);
        EXPECT_EQ(got.shippedSwatches, c.want.shippedSwatches);
        EXPECT_EQ(got.swatches, c.want.swatches);
        EXPECT_EQ(got.exchange, c.want.exchange);
    }
}

}  // namespace
}  // namespace vopa
