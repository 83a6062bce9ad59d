#include "sampler/qt/serial_link.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include <QSerialPort>
#include <QTimer>

namespace vireo {

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
    port_ = new QSerialPort(this);
    poll_ = new QTimer(this);
    poll_->setObjectName("tmrRec");
    poll_->setInterval(kPollMs);
    poll_->setTimerType(Qt::PreciseTimer);
    connect(poll_, &QTimer::timeout, this, &SerialLink::Poll);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { OnError(int(e)); });
}

SerialLink::~SerialLink() {
    poll_->stop();
    if (port_->isOpen()) port_->close();
}

bool SerialLink::IsOpen() const { return port_->isOpen(); }

bool SerialLink::PollActive() const { return poll_->isActive(); }

bool SerialLink::Open(const QString& devicePath) {
    if (port_->isOpen()) return true;
    errorText_.clear();
    devicePath_ = devicePath;
    port_->setPortName(devicePath);
    if (!port_->open(QIODevice::ReadWrite)) {
        errorText_ = port_->errorString();
        // Qt reports a held lock file as a permission error too; only a device this user may
        // not open gets the advice about groups.
        const QByteArray path = devicePath.toLocal8Bit();
        if (port_->error() == QSerialPort::PermissionError && ::access(path.constData(), R_OK | W_OK) != 0 &&
            errno == EACCES)
            errorText_ = QString::fromLatin1(kPortPermissionDenied.data(), qsizetype(kPortPermissionDenied.size()));
        if (port_->isOpen()) port_->close();
        port_->clearError();
        return false;
    }
    // The line settings the board expects. The control lines are held off; a pseudo-terminal
    // refuses DTR and RTS, which is harmless, so failures of these calls are not checked.
    port_->setBaudRate(kBaudRate);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
    port_->clearError();
    poll_->start();
    return true;
}

bool SerialLink::Open(const std::string& devicePath, std::string* error) {
    const bool ok = Open(QString::fromStdString(devicePath));
    if (!ok && error) *error = errorText_.toStdString();
    return ok;
}

void SerialLink::Close() {
    poll_->stop();
    if (port_->isOpen()) port_->close();
    port_->clearError();
}

void SerialLink::Write(std::span<const uint8_t> bytes) {
    if (!port_->isOpen() || bytes.empty()) return;
    port_->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

void SerialLink::Poll() {
    if (!port_->isOpen()) return;
    std::array<uint8_t, kMaxBytesPerTick> buf;
    qint64 n = port_->bytesAvailable();
    if (n > kMaxBytesPerTick) n = kMaxBytesPerTick;
    qint64 got = 0;
    if (n > 0) {
        got = port_->read(reinterpret_cast<char*>(buf.data()), n);
        if (got < 0) got = 0;  // only bytes actually read may reach the parser
    }
    if (tickHandler_) tickHandler_(std::span<const uint8_t>(buf.data(), size_t(got)));
}

void SerialLink::OnError(int error) {
    auto e = QSerialPort::SerialPortError(error);
    // A vanished device reports read errors in a tight loop; either kind ends the session.
    if (e != QSerialPort::ReadError && e != QSerialPort::ResourceError) return;
    if (!port_->isOpen()) return;
    QString reason = port_->errorString();
    // Whatever is still buffered was received before the device went: keep it for the parser.
    const QByteArray rest = port_->readAll();
    lastBytes_.insert(lastBytes_.end(), rest.begin(), rest.end());
    Close();
    emit Lost(devicePath_, reason);
}

}  // namespace vireo
