#pragma once
// Real vopa processes for the single-instance tests: started with a runtime
// folder of the test's own, their boxes answered and logged (VOPA_DIALOG_LOG),
// which also lists the windows they show.
#include "platform/Picture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vopa::test {

inline const QString kProgram = QStringLiteral(VOPA_BUILD_DIR "/vopa");

class VopaProcesses {
public:
    VopaProcesses()
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~VopaProcesses()
    {
        for (auto& p : started_)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    QString Runtime(const QString& name) const { return runtime.filePath(name); }
    QString File(const QString& name) const { return files.filePath(name); }

    // Starts vopa in the files folder; its boxes are answered and logged to
    // log (none: no log); extra adds to its environment.
    QProcess& Start(const QStringList& args, const QString& log = QString(),
                    const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcess& p = *started_.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("VOPA_DIALOG_LOG");
        if (!log.isEmpty()) {
            env.insert("VOPA_DIALOG_LOG", log);
            env.insert("VOPA_DIALOG_ANSWERS", "ok,ok,ok,ok");
        }
        env.insert(extra);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(files.path());
        p.start(kProgram, args);
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }
    // Waits until the running program holds its lock and listens.
    void WaitUntilRunning() const
    {
        for (int i = 0; i < 1200 && !(QFile::exists(Runtime("vopa.lock")) && QFile::exists(Runtime("vopa.socket"))); ++i)
            QTest::qWait(50);
        ASSERT_TRUE(QFile::exists(Runtime("vopa.lock")));
        ASSERT_TRUE(QFile::exists(Runtime("vopa.socket")));
    }
    // The logged lines of one kind ("message": title and text, line breaks
    // as "\r\n"; "window": its title).
    static QList<QStringList> Logged(const QString& log, const QString& kind = QStringLiteral("message"))
    {
        QFile f(log);
        QList<QStringList> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
            if (fields.size() >= 2 && fields[0] == kind) out << fields.mid(1);
        }
        return out;
    }
    static QList<QStringList> Boxes(const QString& log) { return Logged(log); }
    static QStringList Windows(const QString& log)
    {
        QStringList titles;
        for (const QStringList& w : Logged(log, QStringLiteral("window"))) titles << w.value(0);
        return titles;
    }
    // Waits until the log holds n boxes.
    static QList<QStringList> WaitForBoxes(const QString& log, int n)
    {
        for (int i = 0; i < 1200 && Boxes(log).size() < n; ++i) QTest::qWait(50);
        return Boxes(log);
    }

    // A picture file cut short: it opens with a warning, which shows in the
    // log which program opened it.
    QString DamagedBitmap(const QString& name) const
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(qRgb(10, 120, 230));
        QByteArray bmp = EncodeBMP24(img);
        bmp.chop(300);
        QFile f(File(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bmp) == bmp.size());
        return File(name);
    }
    static bool IsDamageWarning(const QStringList& box, const QString& fileName)
    {
        return box.value(0) == "열기" && box.value(1).startsWith(fileName + " 파일의 일부가 손상되어 있습니다.");
    }

    QTemporaryDir runtime, files;

private:
    std::vector<std::unique_ptr<QProcess>> started_;
};

}  // namespace vopa::test
