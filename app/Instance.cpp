#include "app/Instance.h"

#include "app/Startup.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace vopa {

namespace {

constexpr char kMagic[4] = {'v', 'o', 'p', 'a'};
constexpr quint32 kVersion = 1;
constexpr qint64 kHeaderBytes = 12;

// The paths in the file system's own encoding, each ended by a NUL (which
// no path holds).
QByteArray EncodeFiles(const QStringList& files)
{
    QByteArray body;
    for (const QString& f : files) body += QFile::encodeName(f) + '\0';
    return body;
}

QStringList DecodeFiles(const QByteArray& body)
{
    QStringList files;
    for (const QByteArray& f : body.split('\0'))
        if (!f.isEmpty()) files << QFile::decodeName(f);
    return files;
}

// Only a process of this program's own user may hand files over.
bool SameUser(QLocalSocket* socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == geteuid();
}

}  // namespace

QString InstanceSocketPath() { return QFileInfo(InstanceLockPath()).absolutePath() + QStringLiteral("/vopa.socket"); }

QStringList CommandLineFiles(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tintaro: 그림 파일을 열어 그리고 편집합니다."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("파일"), QStringLiteral("열 그림 파일 (BMP, GIF, JPEG, PNG)"),
                                 QStringLiteral("[파일...]"));
    parser.process(arguments);
    QStringList files;
    for (const QString& f : parser.positionalArguments())
        if (!f.isEmpty()) files << QFileInfo(f).absoluteFilePath();
    return files;
}

bool HandOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs)
{
    QByteArray message(kMagic, sizeof kMagic);
    const QByteArray body = EncodeFiles(files);
    if (body.size() > InstanceServer::kMaxBytes) return false;
    char numbers[8];
    qToBigEndian(kVersion, numbers);
    qToBigEndian(quint32(body.size()), numbers + 4);
    message += QByteArray(numbers, sizeof numbers) + body;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1)))) break;
        // Nobody listens yet: the program holding the lock may be starting.
        if (deadline.hasExpired()) return false;
        QThread::msleep(100);
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1)))) return false;
    QByteArray answer;
    while (answer.size() < 3 && socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
        answer += socket.readAll();
    return answer.startsWith("OK\n");
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

bool InstanceServer::Listen(const QString& path)
{
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void InstanceServer::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        Read(socket);
    }
}

void InstanceServer::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kHeaderBytes) return;
    const QByteArray head = socket->peek(kHeaderBytes);
    const quint32 version = qFromBigEndian<quint32>(head.constData() + 4);
    const quint32 length = qFromBigEndian<quint32>(head.constData() + 8);
    if (!head.startsWith(QByteArray(kMagic, sizeof kMagic)) || version != kVersion || length > kMaxBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length)) return;
    socket->skip(kHeaderBytes);
    QStringList files = DecodeFiles(socket->read(length));
    // This program's current folder is not the sender's: whole paths only.
    files.removeIf([](const QString& f) { return !QDir::isAbsolutePath(f); });
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(exiting_ ? "EXITING\n" : "OK\n");
    socket->flush();
    socket->disconnectFromServer();
    if (!exiting_) emit FilesHandedOver(files);
}

}  // namespace vopa
