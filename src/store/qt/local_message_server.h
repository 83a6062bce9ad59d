// A local-socket server for length-prefixed messages: each message is a 32-bit little-endian
// length followed by that many bytes. Access is limited to this user. A client announcing a
// message above the size limit is disconnected (the rest of its stream cannot be framed).
// Several messages may follow each other on one connection; a message cut short by the
// client's disconnect is dropped.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;

namespace vireo {

// One message as a client sends it: the 32-bit little-endian length, then the bytes.
QByteArray FrameMessage(const char* data, qsizetype size);

class LocalMessageServer : public QObject {
    Q_OBJECT
public:
    LocalMessageServer(QString name, qint64 maxMessageBytes, QObject* parent = nullptr);
    ~LocalMessageServer() override;

    // Starts listening at LocalSocketPath(name). A socket file left by a crashed instance is
    // removed first, but only while holding the lock file next to it, so the socket of a live
    // instance is never taken away. False, with errorString(), when another instance holds the
    // name or listening fails.
    bool Listen();
    void Close();
    bool IsListening() const;
    QString errorString() const { return error_; }
    QString fullPath() const;

signals:
    void messageReceived(const QByteArray& data);
    void messageDropped(const QString& reason);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QString name_;
    qint64 maxMessageBytes_;
    QLocalServer server_;
    std::unique_ptr<QLockFile> lock_;
    QString error_;
};

}  // namespace vireo
