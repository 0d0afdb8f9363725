#pragma once
// A started main window (start-up run, no fade pauses) for tests that go
// through its controls.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "model/AppState.h"
#include "support/Sandbox.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vopa::test {

class MainTest : public ::testing::Test {
protected:
    // The program folder of this test (filters/ and swatches/ beside it),
    // and the message boxes from start-up on.
    Sandbox sandbox;
    ScriptedDialogs& dialogs = sandbox.dialogs;
    TemporaryProgramFolder& folder = sandbox.folder;
    std::unique_ptr<frmMain> main;

    // The swatch file start-up finds; null: none.
    virtual QByteArray SwatchFile() const { return "0 Black\r\n16777215 White\r\n"; }
    QString SwatchPath(const QString& name = QStringLiteral("Default.swt")) const
    {
        return sandbox.Path(QStringLiteral("swatches/") + name);
    }

    void SetUp() override
    {
        ResetApp();
        const QByteArray swatches = SwatchFile();
        if (!swatches.isNull()) ASSERT_TRUE(sandbox.Write(QStringLiteral("swatches/Default.swt"), swatches));
        main = std::make_unique<frmMain>();
        main->FadeDelayMs = 0;
        StartUp(*main);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* s : main ? main->MDI->subWindowList() : QList<QMdiSubWindow*>()) {
            if (auto* d = qobject_cast<frmPaint*>(s->widget())) d->SetDirtyFalse();
        }
        main.reset();
        ResetApp();
    }

    frmControls& C() { return *main->Controls; }

    frmPaint* OpenDocument(int w = 64, int h = 48)
    {
        frmPaint* d = main->AddDocument(QStringLiteral("제목 없음"), w, h, 0xFFFFFF);
        main->MDI->setActiveSubWindow(main->MDI->subWindowList().back());
        d->PaintArea->setFocus();
        QCoreApplication::processEvents();
        return d;
    }

    // Indices of the strips shown in the top bar.
    std::vector<int> ShownStrips()
    {
        std::vector<int> out;
        for (int i = 0; i < 14; ++i)
            if (C().DrawToolbar[i]->isVisible()) out.push_back(i);
        return out;
    }
    std::vector<int> PressedToolButtons()
    {
        std::vector<int> out;
        for (int i = 0; i < 14; ++i)
            if (main->Cmd[i]->CurrentLook() == Look::Pressed) out.push_back(i);
        return out;
    }
public:
    // A drag on a widget: press at from, one move to to, release there.
    static void Drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
};

}  // namespace vopa::test
