// A local-socket server for length-prefixed messages: each message is a 32-bit little-endian
// length followed by that many bytes. Access is limited to this user. A client announcing a
// message above the size limit is disconnected (the rest of its stream cannot be framed).
// Several messages may follow each other on one connection; a message cut short by the
// client's disconnect is dropped.
//
// Any program of this user may connect, so the server guards itself against clients that
// misbehave and against running out of resources:
// - at most kMaxConnections connections are served at once; further clients wait in the
//   listen queue until one closes, or until an idle connection (one that has no message under
//   way and has been idle for kIdleGraceMs) is closed to make room: idle clients cannot hold a
//   real message up for longer than it takes to cycle through them;
// - a connection must finish each message within the client timeout of its start or of the
//   previous message's end (idle and slow clients alike are closed then);
// - a connection holds at most one unfinished message: bytes are taken from the socket only
//   as far as the current message goes, and Qt's read buffer is bounded;
// - when the process is out of file descriptors, accepting pauses (the socket file and the
//   lock stay) and is tried again every kAcceptRetryMs until descriptors are free.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

class QLocalSocket;
class QSocketNotifier;

namespace vireo {

// One message as a client sends it: the 32-bit little-endian length, then the bytes.
QByteArray FrameMessage(const char* data, qsizetype size);

class LocalMessageServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 16;
    static constexpr int kDefaultClientTimeoutMs = 5000;
    static constexpr int kAcceptRetryMs = 250;
    // An idle connection is closed for a waiting client once idle this long (a real client
    // sends right after connecting).
    static constexpr int kIdleGraceMs = 100;

    LocalMessageServer(QString name, qint64 maxMessageBytes, QObject* parent = nullptr);
    ~LocalMessageServer() override;

    // Starts listening at LocalSocketPath(name). A socket file left by a crashed instance is
    // removed first, but only while holding the lock file next to it, so the socket of a live
    // instance is never taken away. False, with errorString(), when another instance holds the
    // name or listening fails.
    bool Listen();
    // Stops listening, removes the socket file, releases the lock and closes every connection.
    void Close();
    bool IsListening() const { return listenFd_ >= 0; }
    QString errorString() const { return error_; }
    // After Listen failed because another instance holds the name: that instance's process id
    // (0 when unknown).
    qint64 HolderPid() const { return holderPid_; }
    QString fullPath() const;

    // How long a client may take for one message (also how long an idle connection stays).
    void SetClientTimeout(int milliseconds) { clientTimeoutMs_ = milliseconds; }
    int ConnectionCount() const { return int(connections_.size()); }
    // True while accepting waits for file descriptors to become free.
    bool IsWaitingForDescriptors() const { return retry_.isActive(); }

signals:
    void messageReceived(const QByteArray& data);
    void messageDropped(const QString& reason);

private:
    struct Connection {
        QByteArray partial;  // the unfinished message, its 4 length bytes included
        quint32 length = 0;  // of the unfinished message, once its 4 bytes are in
        QTimer* deadline = nullptr;
        qint64 idleSince = 0;  // clock_ time of the accept or of the last message's end
    };

    void OnAcceptable();
    void AddConnection(QLocalSocket* socket);
    void OnReadyRead(QLocalSocket* socket);
    void OnDisconnected(QLocalSocket* socket);
    void OnDeadline(QLocalSocket* socket);
    void UpdateAccepting();
    void CloseListener();
    // At the connection limit with a client waiting: closes the connection idle longest when
    // it has been idle for kIdleGraceMs. False when none can go yet (accepting then pauses
    // until one can, or until a connection ends).
    bool MakeRoom();
    void Drop(QLocalSocket* socket);

    QString name_;
    qint64 maxMessageBytes_;
    int clientTimeoutMs_ = kDefaultClientTimeoutMs;
    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
    QTimer grace_;  // waits for an idle connection to pass its grace
    bool full_ = false;  // at the limit with nothing to close: accepting waits for a change
    QElapsedTimer clock_;
    std::map<QLocalSocket*, Connection> connections_;
    std::unique_ptr<QLockFile> lock_;
    QString error_;
    qint64 holderPid_ = 0;
};

}  // namespace vireo
