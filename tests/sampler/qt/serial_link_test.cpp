#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include "sampler/packet_encoder.h"
#include "sampler/packet_parser.h"
#include "sampler/qt/serial_link.h"

using namespace vireo;

namespace {

struct Counter : PacketListener {
    int captures = 0;
    void OnLevels(std::span<const int32_t>) override { ++captures; }
    void OnSendTimingRequested() override {}
};

// The master side of a new pseudo-terminal; its slave's path in *slave.
int OpenPty(QString* slave) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return -1;
    *slave = QString::fromLocal8Bit(ptsname(fd));
    return fd;
}

}  // namespace

class SerialLinkTest : public QObject {
    Q_OBJECT
private slots:
    // Packets cut short by the line (the board reset, a loose plug) followed by whole ones, at
    // the line's pace: every whole packet comes out of the poll, however much the cut headers
    // claimed.
    void CutPacketsCostNoWholePacket() {
        QString slave;
        const int master = OpenPty(&slave);
        QVERIFY(master >= 0);
        CutoffTiming timing = CutoffFromText("32");
        Counter counter;
        PacketParser parser(&counter);
        parser.SetTiming(timing);
        SerialLink link;
        link.SetTickHandler([&](std::span<const uint8_t> bytes) {
            parser.Append(bytes);
            parser.ParseOnePacket();
        });
        QVERIFY2(link.Open(slave), qPrintable(link.ErrorText()));

        std::vector<uint8_t> stream;
        const std::vector<uint16_t> longWords(500, 900);
        int whole = 0;
        for (int cut = 0; cut < 5; ++cut) {
            const auto pkt = EncodeWordsPacket(longWords, uint16_t(timing.reload), {uint8_t(cut), 0x5A});
            stream.insert(stream.end(), pkt.begin(), pkt.begin() + 40 + 90 * cut);
            for (int i = 0; i < 5; ++i, ++whole) {
                const std::vector<uint16_t> words{uint16_t(4000 + whole), 600, 600, 1200, 600};
                const auto good = EncodeWordsPacket(words, uint16_t(timing.reload), {uint8_t(whole), 3});
                stream.insert(stream.end(), good.begin(), good.end());
            }
        }
        // 19200 baud is about 2 bytes a millisecond: 64 bytes every 30 ms.
        QElapsedTimer clock;
        clock.start();
        std::size_t sent = 0;
        while (sent < stream.size() && clock.elapsed() < 20000) {
            const std::size_t n = std::min<std::size_t>(64, stream.size() - sent);
            const ssize_t w = ::write(master, stream.data() + sent, n);
            if (w > 0) sent += std::size_t(w);
            QTest::qWait(30);
        }
        QCOMPARE(sent, stream.size());
        // The last cut packet's claim is met by the idle line's later bytes: the board's next
        // burst, here filler.
        const std::vector<uint8_t> filler(2000, 0x00);
        QCOMPARE(::write(master, filler.data(), filler.size()), ssize_t(filler.size()));
        QTRY_COMPARE_WITH_TIMEOUT(counter.captures, whole, 10000);
        link.Close();
        ::close(master);
    }
};

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "serial_link_test.moc"
