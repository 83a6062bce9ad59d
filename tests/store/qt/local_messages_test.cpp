#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "store/capture_file.h"
#include "store/capture_message.h"
#include "store/lzhuf_encoder.h"
#include "store/qt/capture_message_server.h"
#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"
#include "store/qt/result_notice_client.h"

using namespace vireo;

namespace {

QByteArray Framed(const QByteArray& data, quint32 announced) {
    QByteArray m(4, '\0');
    for (int i = 0; i < 4; ++i) m[i] = char((announced >> (8 * i)) & 0xFF);
    return m + data;
}
QByteArray Framed(const QByteArray& data) { return Framed(data, quint32(data.size())); }

QByteArray ToBytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

QByteArray PackedMessage(const std::vector<int32_t>& levels, uint32_t key) {
    return ToBytes(PackContainer(EncodeCaptureMessagePayload(levels, key)));
}

// A client on a bare descriptor: connecting it needs no new descriptor, so it works while the
// process has none left.
int RawSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }
bool RawConnect(int fd, const QString& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(a.sun_path, p.constData(), std::size_t(p.size()));
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}
bool RawWrite(int fd, const QByteArray& bytes) {
    return ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
}

// Uses up every descriptor the process may open, under a lowered soft limit; gives them back
// and restores the limit when it goes.
class DescriptorExhaustion {
public:
    DescriptorExhaustion() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) break;
            held_.push_back(fd);
        }
        exhausted_ = errno == EMFILE;
    }
    ~DescriptorExhaustion() { Release(); }
    bool exhausted() const { return exhausted_; }
    void Release() {
        for (int fd : held_) ::close(fd);
        held_.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    rlimit saved_{};
    std::vector<int> held_;
    bool exhausted_ = false;
};

}  // namespace

class LocalMessagesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir runtime_;
    QString unique_;
    int serial_ = 0;

    QString Name(const char* base) { return QStringLiteral("%1-%2-%3").arg(base).arg(unique_).arg(++serial_); }

    // Connects a raw client and writes bytes as given.
    static bool Write(QLocalSocket& s, const QString& name, const QByteArray& bytes) {
        if (s.state() != QLocalSocket::ConnectedState) {
            s.connectToServer(LocalSocketPath(name));
            if (!s.waitForConnected(2000)) return false;
        }
        s.write(bytes);
        return s.waitForBytesWritten(2000) || s.bytesToWrite() == 0;
    }

private slots:
    void initTestCase() {
        // Everything below, child processes included, meets in a private runtime directory,
        // and names are unique, so a running program instance is never touched.
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        unique_ = QString::number(QCoreApplication::applicationPid());
    }

    // What the clients send is the frame the server reads: the length lowest byte first.
    void frameMessageMatchesTheServersFraming() {
        const QByteArray data(300, 'x');
        QCOMPARE(FrameMessage(data.constData(), data.size()), Framed(data));
        QCOMPARE(FrameMessage(nullptr, 0), QByteArray(4, '\0'));
    }

    void captureMessagesReachTheCallback() {
        CaptureMessageServer server(Name("Vireo"));
        std::vector<std::vector<int32_t>> got;
        server.SetLevelsCallback([&](const std::vector<int32_t>& l) { got.push_back(l); });
        QVERIFY2(server.Listen(), qPrintable(server.errorString()));
        QCOMPARE(QFileInfo(server.fullPath()).absolutePath(), QFileInfo(runtime_.path()).absoluteFilePath());
        // Owner-only: no access for group or others.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(server.fullPath()) & others, QFile::Permissions());

        const std::vector<int32_t> a{9000, 4500, 560, 560, 560, 1690};
        // More levels than a capture keeps, as many as one message may carry.
        const std::vector<int32_t> b(kMaxCaptureMessageSize / 4 - 1, 560);
        // Two messages in one write, then one split across writes.
        QLocalSocket client;
        QVERIFY(Write(client, server.fullPath(), Framed(PackedMessage(a, 0xDEADBEEF)) + Framed(PackedMessage(b, 0))));
        const QByteArray third = Framed(PackedMessage({7, kMaxReceivedLevel}, 0x80000001));
        QVERIFY(Write(client, server.fullPath(), third.left(3)));
        QTest::qWait(50);
        QVERIFY(Write(client, server.fullPath(), third.mid(3)));
        QTRY_COMPARE(got.size(), std::size_t(3));
        QVERIFY(got[0] == a);
        QVERIFY(got[1] == b);  // all of them; the analyser keeps the first 1024
        QVERIFY(got[2] == (std::vector<int32_t>{7, kMaxReceivedLevel}));
    }

    void badMessagesAreDropped() {
        CaptureMessageServer server(Name("Vireo"));
        int accepted = 0;
        server.SetLevelsCallback([&](const std::vector<int32_t>&) { ++accepted; });
        QSignalSpy dropped(&server, &CaptureMessageServer::messageDropped);
        QVERIFY(server.Listen());

        const std::vector<uint8_t> tiny{1, 2};
        QByteArray declaresMegabytes("ZemLZH1.00\0\0\0\1\xFF\xFF\xFF\xFF\xFF", 19);
        const QByteArray rejected[] = {
            QByteArray("ZemLZH1.0X\x01\0\0\0", 14),  // wrong magic
            declaresMegabytes,  // 16 MiB: more than one capture
            PackedMessage({-3, 560}, 0x1234),  // no valid capture
            QByteArray(),  // empty block
            ToBytes(PackContainer(tiny)),  // payload without a level count
        };
        QLocalSocket client;
        for (const QByteArray& m : rejected) QVERIFY(Write(client, server.fullPath(), Framed(m)));
        QTRY_COMPARE(dropped.count(), 5);
        QVERIFY(dropped.at(1).at(0).toString().contains("16777216"));

        // An oversized announcement closes the connection; the server goes on serving others.
        QVERIFY(Write(client, server.fullPath(), Framed(QByteArray(16, 'x'), 2u << 20)));
        QTRY_COMPARE(dropped.count(), 6);
        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        // A message cut short by the sender's hang-up is dropped too.
        QLocalSocket quitter;
        QVERIFY(Write(quitter, server.fullPath(), Framed(QByteArray(100, 'x')).left(50)));
        quitter.disconnectFromServer();
        QTRY_COMPARE(dropped.count(), 7);

        QLocalSocket other;
        QVERIFY(Write(other, server.fullPath(), Framed(PackedMessage({1, 2, 3}, 5))));
        QTRY_COMPARE(accepted, 1);
    }

    // Older versions closed the server for good on the first failed accept: the socket file
    // went away and the lock stayed, so the program could not be reached until restarted.
    void outOfDescriptorsPausesAcceptingAndResumes() {
        CaptureMessageServer server(Name("Vireo"));
        int accepted = 0;
        server.SetLevelsCallback([&](const std::vector<int32_t>&) { ++accepted; });
        QVERIFY(server.Listen());
        const int client = RawSocket();
        QVERIFY(client >= 0);
        {
            DescriptorExhaustion exhaustion;
            QVERIFY(exhaustion.exhausted());
            QVERIFY(RawConnect(client, server.fullPath()));  // queued, not yet accepted
            QVERIFY(RawWrite(client, Framed(PackedMessage({900, 450}, 9))));
            QTRY_VERIFY(server.IsWaitingForDescriptors());
            // Still reachable by name: the socket file and the listener stay.
            QTest::qWait(3 * LocalMessageServer::kAcceptRetryMs);
            QVERIFY(server.IsListening());
            QVERIFY(QFileInfo::exists(server.fullPath()));
            QCOMPARE(accepted, 0);
        }
        // Descriptors free again: the queued client is served.
        QTRY_COMPARE(accepted, 1);
        QVERIFY(!server.IsWaitingForDescriptors());
        ::close(client);
        QLocalSocket later;
        QVERIFY(Write(later, server.fullPath(), Framed(PackedMessage({5, 6}, 1))));
        QTRY_COMPARE(accepted, 2);
    }

    // A burst of clients that connect and say nothing: at most 16 are held at once, the rest
    // wait in the queue, the silent ones are closed after the timeout, and a real client that
    // waited behind them is served.
    void clientsAreLimitedAndSilentOnesTimeOut() {
        LocalMessageServer server(Name("Vireo"), 4096);
        server.SetClientTimeout(300);
        QSignalSpy received(&server, &LocalMessageServer::messageReceived);
        QSignalSpy dropped(&server, &LocalMessageServer::messageDropped);
        QVERIFY(server.Listen());
        std::vector<int> silent;
        for (int i = 0; i < 40; ++i) {
            silent.push_back(RawSocket());
            QVERIFY(RawConnect(silent.back(), server.fullPath()));
        }
        // Half of a message, then nothing: a slow client with one unfinished message.
        QVERIFY(RawWrite(silent[0], Framed(QByteArray(100, 'x')).left(30)));
        const int real = RawSocket();
        QVERIFY(RawConnect(real, server.fullPath()));
        QVERIFY(RawWrite(real, Framed("hello")));
        QTRY_COMPARE(server.ConnectionCount(), LocalMessageServer::kMaxConnections);
        QTest::qWait(50);
        QCOMPARE(server.ConnectionCount(), LocalMessageServer::kMaxConnections);
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("hello"));
        // Only the unfinished message is reported; the idle ones close quietly.
        QTRY_COMPARE_WITH_TIMEOUT(server.ConnectionCount(), 0, 10000);
        QCOMPARE(dropped.count(), 1);
        QVERIFY(dropped.at(0).at(0).toString().contains("not finished"));
        for (int fd : silent) ::close(fd);
        ::close(real);
    }

    // Hundreds of clients that connect and say nothing, queued ahead of a real sender (a real
    // process): idle connections are closed to make room once their short grace is over, so the
    // real message does not wait for each batch of 16 to time out (300 of them once held it up
    // for 89 s).
    void idleClientsCannotHoldUpARealMessage() {
        const QString bin = qEnvironmentVariable("VIREO_BIN_DIR");
        if (bin.isEmpty() || !QFile::exists(bin + "/vireo-send")) QSKIP("VIREO_BIN_DIR does not hold vireo-send");
        const QString name = Name("Vireo");
        CaptureMessageServer server(name);
        std::vector<std::vector<int32_t>> got;
        server.SetLevelsCallback([&](const std::vector<int32_t>& levels) { got.push_back(levels); });
        QVERIFY(server.Listen());
        std::vector<int> idle;
        for (int i = 0; i < 300; ++i) {
            idle.push_back(RawSocket());
            QVERIFY(RawConnect(idle.back(), server.fullPath()));
        }
        QProcess send;
        send.start(bin + "/vireo-send", {"--server", name, "--text", "9000 4500 560 560 560 1690 560 40000"});
        QVERIFY(send.waitForStarted());
        // Well below the 5 s client timeout times 300 / 16.
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), std::size_t(1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 10000);  // it may be done already
        QCOMPARE(send.exitCode(), 0);
        // Clients that send are never closed for idle ones: a second sender behind more idle
        // clients is served too, and its message is whole.
        for (int i = 0; i < 100; ++i) {
            idle.push_back(RawSocket());
            QVERIFY(RawConnect(idle.back(), server.fullPath()));
        }
        send.start(bin + "/vireo-send", {"--server", name, "--text", "800 1200 800"});
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), std::size_t(2), 20000);
        QVERIFY(got[1] == (std::vector<int32_t>{800, 1200, 800}));
        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 10000);
        QVERIFY(server.Connections().ConnectionCount() <= LocalMessageServer::kMaxConnections);
        for (int fd : idle) ::close(fd);
    }

    // A client that streams many messages at once is read one message at a time: what the
    // server holds for it stays one unfinished message, and every message arrives in order.
    void aFloodIsReadOneMessageAtATime() {
        LocalMessageServer server(Name("Vireo"), 4096);
        QList<QByteArray> got;
        connect(&server, &LocalMessageServer::messageReceived, this, [&](const QByteArray& d) { got.append(d); });
        QVERIFY(server.Listen());
        QByteArray stream;
        for (int i = 0; i < 2000; ++i) stream += Framed(QByteArray::number(i).repeated(100));
        QLocalSocket client;
        QVERIFY(Write(client, server.fullPath(), stream));
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2000, 20000);
        for (int i = 0; i < 2000; i += 499) QCOMPARE(got[i], QByteArray::number(i).repeated(100));
    }

    void staleSocketIsReplacedButALiveOneIsKept() {
        const QString name = Name("Vireo");
        // A leftover file at the socket path, as after a crash.
        QFile stale(LocalSocketPath(name));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        CaptureMessageServer first(name);
        QVERIFY2(first.Listen(), qPrintable(first.errorString()));

        CaptureMessageServer second(name);
        QVERIFY(!second.Listen());
        QVERIFY(!second.errorString().isEmpty());
        // It names the instance that holds the name.
        QCOMPARE(second.HolderPid(), QCoreApplication::applicationPid());
        QVERIFY2(second.errorString().contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(second.errorString()));
        int accepted = 0;
        first.SetLevelsCallback([&](const std::vector<int32_t>&) { ++accepted; });
        QLocalSocket client;
        QVERIFY(Write(client, first.fullPath(), Framed(PackedMessage({5, 6}, 1))));
        QTRY_COMPARE(accepted, 1);

        // Once the first has closed, the name is free again.
        first.Close();
        QVERIFY(second.Listen());
    }

    void noticeReachesAListenerAndIsHarmlessWithoutOne() {
        ResultNoticeClient nobody(Name("Pipit"), 200);
        QElapsedTimer t;
        t.start();
        QVERIFY(!nobody.Send(BuildResultNotice(1, 2, "x")));

        const QString name = Name("Pipit");
        LocalMessageServer listener(name, 4096);
        QSignalSpy received(&listener, &LocalMessageServer::messageReceived);
        QVERIFY(listener.Listen());
        QVERIFY(ResultNoticeClient(name).Send(BuildResultNotice(0x1A, 0xFF, "uPD6121G")));
        QTRY_COMPARE(received.count(), 1);
        const QByteArray block = received.at(0).at(0).toByteArray();
        QCOMPARE(block.size(), 100);
        QCOMPARE(block.at(0), char(0x1A));
        QCOMPARE(block.at(4), char(0xFF));
        QCOMPARE(QByteArray(block.constData() + 8), QByteArray("uPD6121G"));
    }

    // One connection carries every notice; a peer that restarts gets the next notice on a new one.
    void noticeConnectionIsKeptAndRenewedWhenThePeerRestarts() {
        const QString name = Name("Pipit");
        ResultNoticeClient client(name);
        auto first = std::make_unique<LocalMessageServer>(name, 4096);
        QSignalSpy firstReceived(first.get(), &LocalMessageServer::messageReceived);
        QVERIFY(first->Listen());
        for (int i = 0; i < 3; ++i) QVERIFY(client.Send(BuildResultNotice(i, 0, "x")));
        QTRY_COMPARE(firstReceived.count(), 3);
        QVERIFY(client.Connected());

        first.reset();  // the peer exits: nobody takes the notice ...
        QVERIFY(!client.Send(BuildResultNotice(8, 0, "lost")));
        LocalMessageServer second(name, 4096);  // ... until it starts again
        QSignalSpy secondReceived(&second, &LocalMessageServer::messageReceived);
        QVERIFY(second.Listen());
        QVERIFY(client.Send(BuildResultNotice(7, 0, "again")));
        QTRY_COMPARE(secondReceived.count(), 1);
        QCOMPARE(secondReceived.at(0).at(0).toByteArray().at(0), char(7));
        QCOMPARE(firstReceived.count(), 3);
    }

    // The whole road between programs: vireo-send hands a capture to the server, the callback
    // sees it (where the main window would place and decode it) and sends the notice, which
    // pipit-listen prints.
    void endToEndWithTheTools() {
        const QString bin = qEnvironmentVariable("VIREO_BIN_DIR");
        if (bin.isEmpty() || !QFile::exists(bin + "/vireo-send") || !QFile::exists(bin + "/pipit-listen"))
            QSKIP("VIREO_BIN_DIR does not hold vireo-send and pipit-listen");

        const QString vireoName = Name("Vireo"), pipitName = Name("Pipit");
        QProcess listener;
        listener.start(bin + "/pipit-listen", {"--server", pipitName, "--count", "2"});
        QVERIFY(listener.waitForStarted());
        QByteArray listenerErr;
        QTRY_VERIFY2_WITH_TIMEOUT((listenerErr += listener.readAllStandardError()).contains("listening on"),
                                  listenerErr.constData(), 10000);

        CaptureMessageServer server(vireoName);
        std::vector<std::vector<int32_t>> got;
        server.SetLevelsCallback([&](const std::vector<int32_t>& levels) {
            got.push_back(levels);
            ResultNoticeClient(pipitName).Send(BuildResultNotice(0x1A, 0x00FF, got.size() == 1 ? "uPD6121G" : "遥控"));
        });
        QVERIFY(server.Listen());

        QProcess send;
        send.start(bin + "/vireo-send", {"--server", vireoName, "--text", "9000 4500 560 560 560 1690 560 40000"});
        QVERIFY(send.waitForFinished(10000));
        QCOMPARE(send.exitCode(), 0);
        QTRY_COMPARE(got.size(), std::size_t(1));
        QVERIFY(got[0] == (std::vector<int32_t>{9000, 4500, 560, 560, 560, 1690, 560, 40000}));

        // From a capture file: its levels as stored, bit 31 cleared.
        CaptureRecord rec;
        rec.count = 3;
        rec.levels[0] = int32_t(0x80000000u | 800);
        rec.levels[1] = 1200;
        rec.levels[2] = 800;
        QTemporaryDir files;
        const std::string wir = (files.path() + "/a.wir").toStdString();
        QVERIFY(WriteCaptureFile(wir, rec));
        send.start(bin + "/vireo-send", {"--server", vireoName, QString::fromStdString(wir)});
        QVERIFY(send.waitForFinished(10000));
        QCOMPARE(send.exitCode(), 0);
        QTRY_COMPARE(got.size(), std::size_t(2));
        QVERIFY(got[1] == (std::vector<int32_t>{800, 1200, 800}));

        QVERIFY(listener.waitForFinished(10000));
        const QList<QByteArray> lines = listener.readAllStandardOutput().split('\n');
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[0], QByteArray("key=1A custom=000000FF protocol=uPD6121G"));
        QCOMPARE(QString::fromUtf8(lines[1]), QStringLiteral("key=1A custom=000000FF protocol=遥控"));

        // Nothing listening: vireo-send says so with status 1.
        server.Close();
        send.start(bin + "/vireo-send", {"--server", vireoName, "--text", "1 2 3"});
        QVERIFY(send.waitForFinished(10000));
        QCOMPARE(send.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(LocalMessagesTest)
#include "local_messages_test.moc"
