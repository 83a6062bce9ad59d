// The live capture road as the user meets it: 1,000 sampler packets enter the main window's
// session one poll at a time, each is parsed, placed, averaged, decoded, added to the history,
// announced to a listening companion program over the local socket and drawn into the view of a
// shown (offscreen) window, with the event loop running so paint events and timers happen.
// Reported: process CPU time per capture (cpu_ms_per_capture), which includes the companion's
// side of the socket and every paint.
//   Stream: the packets back to back, one per loop turn (a backlog draining).
//   Paced:  one packet every 20 ms of wall time, so every capture is painted on its own.
#include <ctime>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "app/qt/main_window.h"
#include "app/session.h"
#include "sampler/packet_encoder.h"
#include "sampler/packet_parser.h"
#include "store/qt/local_socket_path.h"

namespace {

using namespace vireo;

constexpr int kPackets = 1000;

// Remote-control frames of three protocols and an air-conditioner frame, with jitter that differs
// from capture to capture, as a hand-held remote gives.
std::vector<std::vector<uint8_t>> Packets() {
    std::vector<std::vector<int32_t>> frames;
    auto necLike = [](uint32_t code) {
        std::vector<int32_t> l{9000, 4500};
        for (int b = 0; b < 32; ++b) {
            l.push_back(560);
            l.push_back((code >> b) & 1 ? 1690 : 560);
        }
        l.push_back(560);
        return l;
    };
    frames.push_back(necLike(0xE51AFF00u));
    frames.push_back(necLike(0xBF40FE01u));
    std::vector<int32_t> rc5{889, 889};
    for (int b = 0; b < 24; ++b) rc5.push_back(b % 3 ? 889 : 1778);
    frames.push_back(rc5);
    std::vector<int32_t> air{4400, 4400};
    for (int b = 0; b < 96; ++b) {
        air.push_back(540);
        air.push_back(b % 5 ? 1620 : 540);
    }
    air.push_back(540);
    frames.push_back(air);

    std::vector<std::vector<uint8_t>> packets;
    uint32_t seed = 12345;
    for (int i = 0; i < kPackets; ++i) {
        std::vector<int32_t> levels = frames[std::size_t(i) % frames.size()];
        for (auto& l : levels) {
            seed = seed * 1103515245u + 12345u;
            l += int32_t((seed >> 16) % 61) - 30;
        }
        packets.push_back(EncodeLevels(PacketKind::Words, levels, 0, PacketKeys{uint8_t(i), uint8_t(i * 7)}));
    }
    return packets;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A companion program that reads the notices and drops them.
class NoticeSink : public QObject {
public:
    explicit NoticeSink(const QString& name) {
        QLocalServer::removeServer(LocalSocketPath(name));
        server_.listen(LocalSocketPath(name));
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = server_.nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, s, [s, this] { received_ += s->readAll().size(); });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    qint64 Received() const { return received_; }

private:
    QLocalServer server_;
    qint64 received_ = 0;
};

void RunRoad(benchmark::State& state, int paceMs) {
    static const auto packets = Packets();
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString tag = QString::number(QCoreApplication::applicationPid());
        NoticeSink sink("vireo-bench-notice-" + tag);
        MessageNames names;
        names.captureServer = "vireo-bench-capture-" + tag;
        names.noticePeer = "vireo-bench-notice-" + tag;
        auto* window = new MainWindow(dir.path(), nullptr, names);
        window->show();
        QCoreApplication::processEvents();
        const double cpu0 = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < kPackets; ++i) {
            window->Model().ReceiveBytes(packets[std::size_t(i)]);
            QCoreApplication::processEvents();
            if (paceMs > 0) {
                const qint64 rest = qint64(i + 1) * paceMs - wall.elapsed();
                if (rest > 0) QThread::msleep(unsigned(rest));
                QCoreApplication::processEvents();
            }
        }
        // Whatever repaint is still due happens before the clock stops.
        for (int k = 0; k < 5; ++k) {
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
        const double cpu = ProcessCpuSeconds() - cpu0;
        state.SetIterationTime(cpu);
        state.counters["cpu_ms_per_capture"] = cpu * 1000.0 / kPackets;
        state.counters["history"] = double(window->Model().GetLibrary().History().Count());
        state.counters["notice_bytes"] = double(sink.Received());
        window->Model().Close(std::time(nullptr));
        delete window;
    }
}

void BM_LiveRoadStream(benchmark::State& s) { RunRoad(s, 0); }
void BM_LiveRoadPaced(benchmark::State& s) { RunRoad(s, 20); }

BENCHMARK(BM_LiveRoadStream)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveRoadPaced)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
