/*
 * Adapts a LocalMessageServer to capture messages: each received block goes to HandleDataBlock,
 * and the server's own drop reports are passed on through the same messageDropped signal.
 */
#include "store/qt/capture_message_server.h"

#include <span>

#include "store/capture_message.h"

namespace vireo {

CaptureMessageServer::CaptureMessageServer(const QString& name, QObject* parent)
    : QObject(parent), server_(name, kMaxMessageBytes) {
    connect(&server_, &LocalMessageServer::messageReceived, this, &CaptureMessageServer::HandleDataBlock);
    connect(&server_, &LocalMessageServer::messageDropped, this, &CaptureMessageServer::messageDropped);
}

void CaptureMessageServer::HandleDataBlock(const QByteArray& block) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(block.constData()),
                                         static_cast<std::size_t>(block.size()));
    CaptureMessage message = ReadCaptureMessage(bytes);
    // A rejected message reaches neither the callback nor captureAccepted; only its status text is
    // emitted.
    if (!message.accepted()) {
        emit messageDropped(QString::fromStdString(CaptureMessageStatusText(message)));
        return;
    }
    // The callback is optional, but captureAccepted is emitted even when none is set.
    if (callback_) callback_(message.levels);
    emit captureAccepted(static_cast<int>(message.levels.size()));
}

}  // namespace vireo
