#include "store/qt/local_message_server.h"

#include <QList>
#include <QLocalSocket>
#include <QVariant>

#include "store/qt/local_socket_path.h"

namespace vireo {

namespace {
constexpr const char* kBufferProperty = "vireoFrameBuffer";

quint32 LittleEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}
}  // namespace

QByteArray FrameMessage(const char* data, qsizetype size) {
    QByteArray message(4, '\0');
    const quint32 n = quint32(size);
    for (int i = 0; i < 4; ++i) message[i] = char((n >> (8 * i)) & 0xFF);
    message.append(data, size);
    return message;
}

LocalMessageServer::LocalMessageServer(QString name, qint64 maxMessageBytes, QObject* parent)
    : QObject(parent), name_(std::move(name)), maxMessageBytes_(maxMessageBytes) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LocalMessageServer::OnNewConnection);
}

LocalMessageServer::~LocalMessageServer() { Close(); }

QString LocalMessageServer::fullPath() const { return LocalSocketPath(name_); }

bool LocalMessageServer::Listen() {
    if (server_.isListening()) return true;
    const QString path = fullPath();
    lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Held for the server's whole life: only a lock whose owner has died counts as stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(100)) {
        error_ = QStringLiteral("%1 is in use by another running instance").arg(path);
        lock_.reset();
        return false;
    }
    QLocalServer::removeServer(path);
    if (!server_.listen(path)) {
        error_ = server_.errorString();
        lock_->unlock();
        lock_.reset();
        return false;
    }
    error_.clear();
    return true;
}

void LocalMessageServer::Close() {
    if (server_.isListening()) server_.close();
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

bool LocalMessageServer::IsListening() const { return server_.isListening(); }

void LocalMessageServer::OnNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Data that arrived together with the hang-up is still read.
            OnReadyRead(socket);
            const QByteArray rest = socket->property(kBufferProperty).toByteArray();
            if (!rest.isEmpty()) emit messageDropped(QStringLiteral("message cut short by the sender"));
            socket->setProperty(kBufferProperty, QByteArray());
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) OnReadyRead(socket);
    }
}

void LocalMessageServer::OnReadyRead(QLocalSocket* socket) {
    if (!socket->isOpen()) return;  // dropped earlier, only its hang-up is left
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    buffer += socket->readAll();
    QList<QByteArray> complete;
    qsizetype used = 0;
    while (buffer.size() - used >= 4) {
        const quint32 length = LittleEndian32(buffer.constData() + used);
        if (qint64(length) > maxMessageBytes_) {
            socket->setProperty(kBufferProperty, QByteArray());
            socket->abort();
            emit messageDropped(QStringLiteral("message of %1 bytes exceeds the limit of %2 bytes")
                                    .arg(length)
                                    .arg(maxMessageBytes_));
            return;
        }
        if (buffer.size() - used - 4 < qsizetype(length)) break;
        complete.append(buffer.mid(used + 4, qsizetype(length)));
        used += 4 + qsizetype(length);
    }
    buffer.remove(0, used);
    // Store the rest before handing anything out: a handler that runs a nested event loop
    // (a message box) may bring us back here for the same socket.
    socket->setProperty(kBufferProperty, buffer);
    for (const QByteArray& data : complete) emit messageReceived(data);
}

}  // namespace vireo
