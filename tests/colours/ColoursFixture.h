#pragma once
// The colour controls of a main window without the rest of it: a window with
// a left and a right bar holding the colour bars and the swatch grid, a
// temporary program folder and a dialogs seam that records every box.
#include "colours/ColourBars.h"
#include "colours/SwatchGrid.h"
#include "model/AppState.h"
#include "support/Sandbox.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vopa::test {

class ColoursTest : public ::testing::Test {
protected:
    Sandbox sandbox;
    ScriptedDialogs& dialogs = sandbox.dialogs;
    std::unique_ptr<QWidget> main;
    QWidget* leftBar = nullptr;
    QWidget* rightBar = nullptr;
    ColourBars* bars = nullptr;
    SwatchGrid* grid = nullptr;

    void SetUp() override
    {
        ResetApp();
        main = std::make_unique<QWidget>();
        main->resize(400, 600);
        leftBar = new QWidget(main.get());
        leftBar->setGeometry(0, 0, 65, 600);
        rightBar = new QWidget(main.get());
        rightBar->setGeometry(250, 0, 147, 600);
        bars = new ColourBars(leftBar, rightBar, QCursor(Qt::CrossCursor));
        grid = new SwatchGrid(rightBar, *bars);
        main->show();
    }
    void TearDown() override
    {
        main.reset();
        ResetApp();
    }

    QString SwatchesFolder() const { return sandbox.Path(QStringLiteral("swatches")); }
    QString SwatchPath(const QString& name) const { return SwatchesFolder() + QLatin1Char('/') + name; }
    void WriteSwatches(const QByteArray& bytes, const QString& name = QStringLiteral("Default.swt"))
    {
        ASSERT_TRUE(sandbox.Write(QStringLiteral("swatches/") + name, bytes));
    }
    static QByteArray ReadAll(const QString& path) { return Sandbox::ReadAll(path); }
    // Names in the swatches folder, hidden ones too: left-over temporary files show up.
    QStringList SwatchFiles() const
    {
        return QDir(SwatchesFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // n swatches named "c<i>" of colour i.
    static QByteArray Numbered(int n)
    {
        QByteArray out;
        for (int i = 0; i < n; ++i) out += QByteArray::number(i) + " c" + QByteArray::number(i) + "\r\n";
        return out;
    }
    QPoint CellAt(int i) const { return grid->Swatch[std::size_t(i)]->pos(); }
};

}  // namespace vopa::test
