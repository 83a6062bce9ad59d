#include "store/qt/capture_message_server.h"

#include <span>

#include "store/capture_message.h"
#include "store/container.h"

namespace vireo {

CaptureMessageServer::CaptureMessageServer(const QString& name, QObject* parent)
    : QObject(parent), server_(name, kMaxMessageBytes) {
    connect(&server_, &LocalMessageServer::messageReceived, this, &CaptureMessageServer::HandleDataBlock);
    connect(&server_, &LocalMessageServer::messageDropped, this, &CaptureMessageServer::messageDropped);
}

void CaptureMessageServer::HandleDataBlock(const QByteArray& block) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(block.constData()),
                                         static_cast<std::size_t>(block.size()));
    UnpackResult unpacked = UnpackContainer(bytes);
    if (!unpacked.accepted()) {
        emit messageDropped(QStringLiteral("container rejected: %1")
                                .arg(QString::fromLatin1(ContainerStatusText(unpacked.status))));
        return;
    }
    std::optional<std::vector<int32_t>> levels = DecodeCaptureMessagePayload(unpacked.bytes);
    if (!levels) {
        emit messageDropped(QStringLiteral("payload of %1 bytes holds no level count").arg(unpacked.bytes.size()));
        return;
    }
    if (callback_) callback_(*levels);
    emit captureAccepted(static_cast<int>(levels->size()));
}

}  // namespace vireo
