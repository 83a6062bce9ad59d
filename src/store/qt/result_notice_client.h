// Sends the 100-byte result notice to the companion program listening on the local socket
// "Pipit", when there is one. The connection is opened at the first notice and kept open for
// the ones that follow (a connection per capture cost more than the rest of the notice); a peer
// that went away or restarted is reconnected to at the next notice. The window is never held up:
// connecting is bounded by a short time-out, writes are queued and flushed without waiting, and
// a peer that stops reading has its connection dropped once kMaxQueuedBytes pile up.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "store/capture_message.h"
#include "store/qt/local_socket_path.h"

class QLocalSocket;

namespace vireo {

class ResultNoticeClient {
public:
    static constexpr qint64 kMaxQueuedBytes = 64 * 1024;

    explicit ResultNoticeClient(QString name = QString::fromLatin1(kNoticeServerName), int timeoutMs = 200);
    // Hands what is still queued to the peer (bounded by the time-out) and disconnects.
    ~ResultNoticeClient();
    ResultNoticeClient(const ResultNoticeClient&) = delete;
    ResultNoticeClient& operator=(const ResultNoticeClient&) = delete;

    // Writes the length (100) and the block on the kept connection, connecting first when there
    // is none. False when no peer listens or the connection failed under the write.
    bool Send(const std::array<uint8_t, kNoticeSize>& block);
    bool Connected() const;

private:
    bool Connect();
    bool Write(const QByteArray& message);

    QString name_;
    int timeoutMs_;
    std::unique_ptr<QLocalSocket> socket_;
};

}  // namespace vireo
