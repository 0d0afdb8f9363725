#pragma once
// A frame of document windows with the Filters menu and its plug-in host,
// over a temporary program folder.
#include "model/AppState.h"
#include "platform/Dialogs.h"
#include "pluginhost/GuiApi.h"
#include "support/MdiHost.h"
#include "support/ProgramFolderFixture.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vopa::test {

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApp();
        SetDialogs(&dialogs);
        // A twirlfx started by the host logs its boxes instead of waiting.
        qputenv("VOPA_DIALOG_LOG", logDir.filePath(QStringLiteral("twirlfx.log")).toLocal8Bit());
        host = std::make_unique<MdiHost>();
        api = new GuiApi(*host, host.get());
        api->BuildMenu(host->menuBar()->addMenu(QStringLiteral("필터(&F)")));
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        qunsetenv("VOPA_DIALOG_LOG");
        qunsetenv("TWIRLFX_PRESS");
        SetDialogs(nullptr);
        ResetApp();
    }

    frmPaint* Open(const QImage& picture)
    {
        auto* d = new frmPaint;
        EXPECT_TRUE(d->InitPicture(picture));
        d->Tag = QStringLiteral("test");
        host->ShowDocument(d);
        return d;
    }
    // Opens the Filters menu and chooses plug-in entry i.
    void Choose(int i)
    {
        emit api->Filters->aboutToShow();
        ASSERT_LT(i, api->Filter.size());
        ASSERT_TRUE(api->Filter[i]->isEnabled());
        api->Filter[i]->trigger();
    }
    bool ExchangeFileExists() const { return QFileInfo::exists(folder.File(QStringLiteral("Temp/filter.bmp"))) ||
                                             QFileInfo(folder.File(QStringLiteral("Temp/filter.bmp"))).isSymLink(); }

    TemporaryProgramFolder folder;
    QTemporaryDir logDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MdiHost> host;
    GuiApi* api = nullptr;
};

}  // namespace vopa::test
