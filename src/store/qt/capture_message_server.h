// The server that receives the capture message: other programs of this user connect to the
// local socket "Vireo" and send a length-prefixed data block holding a compressed container.
// The container is unpacked, the payload's level durations are unscrambled, and the result is
// handed to the level callback (the main window hands it to the session).
// A rejected container, one that declares more than one capture can fill, a payload that holds
// no valid capture, or an oversized message is ignored; messageDropped tells why, for logs.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"

namespace vireo {

class CaptureMessageServer : public QObject {
    Q_OBJECT
public:
    // A data block above this size is dropped without reading it: a capture of 1024 levels
    // packs into about 5 KB, and even a stream of the worst codes (a 21-bit path per byte)
    // for the largest accepted payload stays below 13 KB, so 64 KiB leaves room for any
    // real sender while bounding what each connection may hold.
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;

    using LevelsCallback = std::function<void(const std::vector<int32_t>& levels)>;

    explicit CaptureMessageServer(const QString& name = QString::fromLatin1(kCaptureServerName),
                                  QObject* parent = nullptr);

    void SetLevelsCallback(LevelsCallback callback) { callback_ = std::move(callback); }
    bool Listen() { return server_.Listen(); }
    void Close() { server_.Close(); }
    bool IsListening() const { return server_.IsListening(); }
    QString errorString() const { return server_.errorString(); }
    qint64 HolderPid() const { return server_.HolderPid(); }
    QString fullPath() const { return server_.fullPath(); }
    // The connection guards of the server underneath (see local_message_server.h).
    LocalMessageServer& Connections() { return server_; }
    bool IsWaitingForDescriptors() const { return server_.IsWaitingForDescriptors(); }

    // What a received data block goes through; public so it can be driven without a socket.
    void HandleDataBlock(const QByteArray& block);

signals:
    void captureAccepted(int levelCount);
    void messageDropped(const QString& reason);

private:
    LocalMessageServer server_;
    LevelsCallback callback_;
};

}  // namespace vireo
