#include "store/qt/result_notice_client.h"

#include <QByteArray>
#include <QLocalSocket>

#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"

namespace vireo {

bool ResultNoticeClient::Send(const std::array<uint8_t, kNoticeSize>& block) const {
    QLocalSocket socket;
    socket.connectToServer(LocalSocketPath(name_), QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs_)) return false;
    const QByteArray message = FrameMessage(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    const bool written = socket.write(message) == message.size() &&
                         (socket.bytesToWrite() == 0 || socket.waitForBytesWritten(timeoutMs_)) &&
                         socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.abort();
    return written;
}

}  // namespace vireo
