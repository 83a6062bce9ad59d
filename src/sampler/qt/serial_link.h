// The sampler's serial line: opens the device at 19200 8N1 without flow control, polls it every
// 10 ms and hands each tick's bytes (at most 999) to the packet parser, and writes the sampler
// commands without waiting for them. A device that goes away while open (a USB adapter pulled,
// a simulator that exits) closes the link and is reported once, so the switch can turn off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QObject>
#include <QString>

#include "sampler/sampler_port.h"

class QSerialPort;
class QTimer;

namespace vireo {

class SerialLink : public QObject, public SamplerPort {
    Q_OBJECT
public:
    static constexpr int kPollMs = 10;
    static constexpr int kMaxBytesPerTick = 999;
    static constexpr int kBaudRate = 19200;

    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Called once per poll tick with the bytes read in that tick (possibly none), so the
    // parser also works off a backlog one packet per tick.
    using TickHandler = std::function<void(std::span<const uint8_t>)>;
    void SetTickHandler(TickHandler handler) { tickHandler_ = std::move(handler); }

    // Opens the device for reading and writing and starts the poll. Already open: true.
    // On failure nothing stays open and ErrorText() says why.
    bool Open(const QString& devicePath);
    bool Open(const std::string& devicePath, std::string* error) override;
    // Stops the poll and closes the device; bytes not yet read are discarded by the driver.
    void Close() override;
    bool IsOpen() const override;
    QString DevicePath() const { return devicePath_; }
    QString ErrorText() const { return errorText_; }

    // Queues the bytes for writing; skipped silently while closed. Never waits.
    void Write(std::span<const uint8_t> bytes) override;

    // One poll tick, also callable directly by tests.
    void Poll();

    bool PollActive() const;

    // The bytes read from the device as it went away (what the driver and the port still held),
    // handed over once: they belong in the parser before the loss is reported.
    std::vector<uint8_t> TakeLastBytes() { return std::move(lastBytes_); }

signals:
    // The device failed while open (read error, device removed); the link is already closed and
    // TakeLastBytes holds what could still be read.
    void Lost(const QString& devicePath, const QString& reason);

private:
    void OnError(int error);

    QSerialPort* port_ = nullptr;
    QTimer* poll_ = nullptr;
    QString devicePath_;
    QString errorText_;
    TickHandler tickHandler_;
    std::vector<uint8_t> lastBytes_;
};

}  // namespace vireo
