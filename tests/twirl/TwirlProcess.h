#pragma once
// Runs the real twirlfx program from the build tree.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace vopa::test {

inline QString TwirlfxPath() { return QStringLiteral(VOPA_BUILD_DIR "/filters/twirlfx"); }

struct TwirlRun {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
};

// press: the TWIRLFX_PRESS answer ("" for none); dialogLog: where message
// boxes are logged instead of shown.
inline TwirlRun RunTwirlfx(const QStringList& arguments, const QString& press, const QString& dialogLog)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("TWIRLFX_PRESS"));
    if (!press.isEmpty()) env.insert(QStringLiteral("TWIRLFX_PRESS"), press);
    env.insert(QStringLiteral("VOPA_DIALOG_LOG"), dialogLog);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(TwirlfxPath(), arguments);
    TwirlRun run;
    // A window waiting for a user would never end: give up after a minute.
    run.finished = p.waitForFinished(60000);
    if (!run.finished) p.kill(), p.waitForFinished();
    run.exitCode = p.exitCode();
    run.status = p.exitStatus();
    return run;
}

}  // namespace vopa::test
