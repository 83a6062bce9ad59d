#include "store/qt/local_message_server.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QLocalSocket>
#include <QSocketNotifier>

#include "store/qt/local_socket_path.h"

namespace vireo {

namespace {

quint32 LittleEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// What Qt may hold for one connection before we take it: a little more than one message.
constexpr qint64 kReadBufferBytes = 16 * 1024;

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
    retry_.setSingleShot(true);
    retry_.setInterval(kAcceptRetryMs);
    connect(&retry_, &QTimer::timeout, this, &LocalMessageServer::UpdateAccepting);
    grace_.setSingleShot(true);
    connect(&grace_, &QTimer::timeout, this, &LocalMessageServer::UpdateAccepting);
    clock_.start();
}

LocalMessageServer::~LocalMessageServer() { Close(); }

QString LocalMessageServer::fullPath() const { return LocalSocketPath(name_); }

bool LocalMessageServer::Listen() {
    if (IsListening()) return true;
    const QString path = fullPath();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof address.sun_path)) {
        error_ = QStringLiteral("%1: the socket path is too long").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));

    lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Held for the server's whole life: only a lock whose owner has died counts as stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(100)) {
        // Which instance holds it, so that the user can tell the two apart.
        qint64 pid = 0;
        QString host, app;
        holderPid_ = lock_->getLockInfo(&pid, &host, &app) ? pid : 0;
        error_ = holderPid_ > 0
                     ? QStringLiteral("%1 is in use by another running instance (process %2)").arg(path).arg(holderPid_)
                     : QStringLiteral("%1 is in use by another running instance").arg(path);
        lock_.reset();
        return false;
    }
    ::unlink(native.constData());  // a crashed instance's socket; we hold the lock
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Owner-only before anyone can connect: listen() comes after the mode is set.
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::chmod(native.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, SOMAXCONN) == 0;
    if (!ok) {
        error_ = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(native.constData());
        }
        lock_->unlock();
        lock_.reset();
        return false;
    }
    listenFd_ = fd;
    notifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalMessageServer::OnAcceptable);
    error_.clear();
    return true;
}

void LocalMessageServer::CloseListener() {
    retry_.stop();
    grace_.stop();
    delete notifier_;
    notifier_ = nullptr;
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        ::unlink(QFile::encodeName(fullPath()).constData());
    }
}

void LocalMessageServer::Close() {
    CloseListener();
    // The connections go without reports: what they still held was never finished.
    auto open = std::move(connections_);
    connections_.clear();
    for (auto& [socket, connection] : open) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

void LocalMessageServer::UpdateAccepting() {
    if (!notifier_) return;
    // Called whenever a connection ends or finishes a message: room may be made again.
    full_ = false;
    notifier_->setEnabled(!retry_.isActive() && !grace_.isActive());
}

void LocalMessageServer::Drop(QLocalSocket* socket) {
    connections_.erase(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool LocalMessageServer::MakeRoom() {
    QLocalSocket* oldest = nullptr;
    qint64 since = 0;
    for (auto& [socket, c] : connections_) {
        if (!c.partial.isEmpty()) continue;  // a message under way has its own deadline
        // Bytes not yet taken from the descriptor mean a message is arriving.
        char b;
        if (socket->bytesAvailable() > 0 || ::recv(int(socket->socketDescriptor()), &b, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
            continue;
        if (!oldest || c.idleSince < since) {
            oldest = socket;
            since = c.idleSince;
        }
    }
    if (!oldest) {
        full_ = true;
        return false;
    }
    const qint64 idle = clock_.elapsed() - since;
    if (idle < kIdleGraceMs) {
        grace_.start(int(kIdleGraceMs - idle));
        return false;
    }
    Drop(oldest);  // quietly: it held nothing
    return true;
}

void LocalMessageServer::OnAcceptable() {
    while (IsListening()) {
        if (ConnectionCount() >= kMaxConnections) {
            pollfd waiting{listenFd_, POLLIN, 0};
            if (::poll(&waiting, 1, 0) <= 0) break;  // nobody waits: every connection stays
            if (!MakeRoom()) {
                // Nothing to close yet: stop listening for the queue until a timer or a
                // connection's change says otherwise (the socket stays readable meanwhile).
                notifier_->setEnabled(false);
                return;
            }
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            // Out of descriptors or kernel memory (EMFILE, ENFILE, ENOBUFS, ENOMEM) or anything
            // else: the waiting client stays queued and accepting pauses, since the socket would
            // otherwise report "readable" without end. The socket file stays where it is.
            retry_.start();
            break;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(qintptr(fd), QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(fd);
            delete socket;
            continue;
        }
        AddConnection(socket);
    }
    UpdateAccepting();
}

void LocalMessageServer::AddConnection(QLocalSocket* socket) {
    socket->setReadBufferSize(kReadBufferBytes);
    Connection& connection = connections_[socket];
    connection.deadline = new QTimer(socket);
    connection.deadline->setSingleShot(true);
    connect(connection.deadline, &QTimer::timeout, this, [this, socket] { OnDeadline(socket); });
    connection.deadline->start(clientTimeoutMs_);
    connection.idleSince = clock_.elapsed();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { OnDisconnected(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
}

void LocalMessageServer::OnDisconnected(QLocalSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) return;  // closed by us, already reported
    // Data that arrived together with the hang-up is still read.
    OnReadyRead(socket);
    const auto again = connections_.find(socket);
    if (again == connections_.end()) return;
    const bool unfinished = !again->second.partial.isEmpty();
    connections_.erase(again);
    socket->disconnect(this);
    socket->deleteLater();
    if (unfinished) emit messageDropped(QStringLiteral("message cut short by the sender"));
    UpdateAccepting();
}

void LocalMessageServer::OnDeadline(QLocalSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end()) return;
    OnReadyRead(socket);  // what is already here still counts
    const auto again = connections_.find(socket);
    if (again == connections_.end()) return;
    const bool unfinished = !again->second.partial.isEmpty();
    connections_.erase(again);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (unfinished)
        emit messageDropped(
            QStringLiteral("message not finished within %1 ms; connection closed").arg(clientTimeoutMs_));
    UpdateAccepting();
}

void LocalMessageServer::OnReadyRead(QLocalSocket* socket) {
    const auto it = connections_.find(socket);
    if (it == connections_.end() || !socket->isOpen()) return;
    Connection& c = it->second;
    QList<QByteArray> complete;
    for (;;) {
        // Only as much as the current message still needs: the rest stays in the socket.
        const qint64 need = c.partial.size() < 4 ? 4 - c.partial.size() : 4 + qint64(c.length) - c.partial.size();
        const QByteArray chunk = need > 0 ? socket->read(need) : QByteArray();
        c.partial += chunk;
        if (c.partial.size() == 4 && !chunk.isEmpty()) {
            c.length = LittleEndian32(c.partial.constData());
            if (qint64(c.length) > maxMessageBytes_) {
                const quint32 length = c.length;
                connections_.erase(it);
                socket->disconnect(this);
                socket->abort();
                socket->deleteLater();
                UpdateAccepting();
                for (const QByteArray& data : complete) emit messageReceived(data);
                emit messageDropped(QStringLiteral("message of %1 bytes exceeds the limit of %2 bytes")
                                        .arg(length)
                                        .arg(maxMessageBytes_));
                return;
            }
        }
        if (c.partial.size() >= 4 && c.partial.size() == 4 + qsizetype(c.length)) {
            complete.append(c.partial.mid(4));
            c.partial.clear();
            c.length = 0;
            c.deadline->start(clientTimeoutMs_);
            c.idleSince = clock_.elapsed();
            if (full_) UpdateAccepting();  // this connection may now make room
            continue;
        }
        if (chunk.isEmpty()) break;
    }
    // The state is stored before anything is handed out: a handler that runs a nested event
    // loop (a message box) may bring us back here for the same socket.
    for (const QByteArray& data : complete) emit messageReceived(data);
}

}  // namespace vireo
