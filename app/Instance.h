#pragma once
// One running program per user.
//
// The folder: the lock "vopa.lock" and the socket "vopa.socket" live only in
// a folder of the user's own, a directory (not a link) owned by the user
// with mode 0700: the runtime folder (XDG_RUNTIME_DIR) when it is one, else
// "vopa" in the user's cache folder, made with mode 0700. With no such
// folder, or a lock there that is not the user's own file, the program runs
// without a lock and neither listens nor hands anything over.
//
// The start: a process that takes the lock is the running program; it
// listens on the socket (removing whatever a program that ended left
// there). A later start finds the lock held: without files it shows the
// "프로그램 실행 중" warning and ends; with files it hands them over and ends
// once they are taken.
//
// The hand-over: the later start connects only to a socket owned by the
// user and, before it sends anything, checks with SO_PEERCRED that the
// listening process runs as the user; the running program likewise hears
// only processes of its own user. The later start sends "vopa", the
// version (1) and the byte count of the list as 32-bit big-endian numbers,
// then the absolute paths in the file system's encoding, each ended by a
// NUL; at most kMaxBytes, else the connection is dropped. The program
// answers "OK\n" when it takes the files, or "EXITING\n" from the moment an
// exit begins (before its first question) until it ends.
//
// A later start told "EXITING" keeps its files and waits, without a window,
// handing them over again every fifth of a second: when the exit is
// cancelled the program takes them; when it has ended, the lock is free and
// the later start becomes the running program and opens them itself. A
// program that gives no answer within five seconds (and never said it was
// exiting) gets the warning instead.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace vopa {

// The user's own folder for the lock and the socket; empty when there is none.
QString InstanceFolder();
// Without a runtime folder of the user's own (a login without a session, a
// shell under su), Qt would warn at start-up and make one in the shared
// temporary folder: names the private folder above as the runtime folder
// instead, for Qt and for the plug-ins. Called before the application
// object exists.
void SettleRuntimeFolder();
// The lock and the socket in it (empty without a folder).
QString InstanceLockPath();
QString InstanceSocketPath();

enum class InstanceLock {
    Mine,           // this process is the running program
    HeldByAnother,  // a running program holds it
    Unusable,       // no folder, or a lock that is not the user's own file: run alone
};
// Takes the lock at lock's path when it is free, or stale (its process gone).
InstanceLock TakeInstanceLock(QLockFile& lock);

// The files named on the command line, as absolute paths (relative ones are
// taken from the current folder). "--help" prints the usage and ends the
// program; an unknown option prints why and ends it with status 1.
QStringList CommandLineFiles(const QStringList& arguments);

enum class HandOver { Taken, Exiting, NotTaken };
// Hands the files to the running program. NotTaken when nobody answered
// within timeoutMs (a program that is only just starting gets that long to
// open its socket), or the socket or its listener is not the user's own.
HandOver HandOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs = 5000);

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
    // A later start was told that the program is exiting.
    void ToldExiting();

private:
    void Accept();
    void Read(QLocalSocket* socket);
    QLocalServer server_;
    bool exiting_ = false;
};

}  // namespace vopa
