// Sends the 100-byte result notice to the companion program listening on the local socket
// "Pipit", when there is one. The send is synchronous but bounded by a short time-out, so a
// peer that does not read cannot freeze the window; a missing peer is not an error.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "store/capture_message.h"
#include "store/qt/local_socket_path.h"

namespace vireo {

class ResultNoticeClient {
public:
    explicit ResultNoticeClient(QString name = QString::fromLatin1(kNoticeServerName), int timeoutMs = 200)
        : name_(std::move(name)), timeoutMs_(timeoutMs) {}

    // Connects, writes the length (100) and the block, and disconnects. False when no peer
    // listens or the write did not complete in time.
    bool Send(const std::array<uint8_t, kNoticeSize>& block) const;

private:
    QString name_;
    int timeoutMs_;
};

}  // namespace vireo
