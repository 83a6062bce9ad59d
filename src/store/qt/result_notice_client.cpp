#include "store/qt/result_notice_client.h"

#include <QByteArray>
#include <QLocalSocket>

#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"

namespace vireo {

ResultNoticeClient::ResultNoticeClient(QString name, int timeoutMs) : name_(std::move(name)), timeoutMs_(timeoutMs) {}

ResultNoticeClient::~ResultNoticeClient() {
    if (!socket_) return;
    if (socket_->state() == QLocalSocket::ConnectedState && socket_->bytesToWrite() > 0)
        socket_->waitForBytesWritten(timeoutMs_);
    socket_->abort();
}

bool ResultNoticeClient::Connected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

bool ResultNoticeClient::Connect() {
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(LocalSocketPath(name_), QIODevice::WriteOnly);
    if (socket_->waitForConnected(timeoutMs_)) return true;
    socket_.reset();
    return false;
}

bool ResultNoticeClient::Write(const QByteArray& message) {
    if (socket_->write(message) != message.size()) return false;
    // Whatever the socket takes at once goes now; the rest when the event loop runs.
    socket_->flush();
    return socket_->state() == QLocalSocket::ConnectedState;
}

bool ResultNoticeClient::Send(const std::array<uint8_t, kNoticeSize>& block) {
    const QByteArray message = FrameMessage(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    // A peer that does not read loses its connection rather than have notices pile up here.
    if (Connected() && socket_->bytesToWrite() > kMaxQueuedBytes) socket_.reset();
    if (Connected() && Write(message)) return true;
    // No connection yet, or the peer went away (a restarted peer is a new server): once more on
    // a new connection. A notice half written to the old one may have been lost with it.
    if (!Connect()) return false;
    return Write(message);
}

}  // namespace vireo
