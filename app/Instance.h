#pragma once
// One running program per user. The running program holds a lock
// (InstanceLockPath, in Startup.h) and listens on a local socket beside it;
// a later start that names files hands them over there and ends.
//
// The hand-over: "vopa", a version and the byte count of a QDataStream'ed
// list of absolute paths, then the list; the program answers "OK\n" once it
// has taken them. Only a process of the same user is listened to.
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace vopa {

// The socket beside the lock.
QString InstanceSocketPath();

// The files named on the command line, as absolute paths (relative ones are
// taken from the current folder). "--help" prints the usage and ends the
// program; an unknown option prints why and ends it with status 1.
QStringList CommandLineFiles(const QStringList& arguments);

// Hands the files to the running program. True once it has taken them;
// false when none took them within timeoutMs (a program that is only just
// starting gets that long to open its socket).
bool HandOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs = 5000);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    // Listens at path. Whoever holds the lock owns the path: a socket left
    // there by a program that ended without removing it is removed first.
    bool Listen(const QString& path);
    QString ServerPath() const { return server_.fullServerName(); }
    // While the program is exiting, hand-overs are answered "EXITING\n"
    // and their files are not taken.
    void SetExiting(bool exiting) { exiting_ = exiting; }

    // The largest hand-over taken; a longer one is dropped.
    static constexpr qint64 kMaxBytes = 1 << 20;

signals:
    void FilesHandedOver(const QStringList& files);

private:
    void Accept();
    void Read(QLocalSocket* socket);
    QLocalServer server_;
    bool exiting_ = false;
};

}  // namespace vopa
