// vireo-sampler-sim: a simulated sampler board on a pseudo-terminal. It prints the terminal's
// device path as its first line, replays captures as sampler packets every interval with the
// echo of the last timing command it received, and logs every command the program sends.
//
//   vireo-sampler-sim [--link PATH] [--kind aa|bb|cc] [--interval MS] [--wait-open]
//                     [--log FILE] INPUT...
//
// INPUT is a capture file (.wir), --records FILE (a history or favourites list) or --text FILE
// (one capture per line). Exit status 0 when every capture was sent, 2 on a usage or input
// error, 1 when the terminal cannot be set up.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "command_reader.h"
#include "sim_inputs.h"
#include "sim_packet.h"
#include "store/number_text.h"
#include "vireo_version.h"
#include "store/shown_text.h"

using namespace vireo::sim;
using Clock = std::chrono::steady_clock;

namespace {

// Goes to stderr after an argument error and to stdout for --help.
const char kUsage[] =
    "usage: vireo-sampler-sim [--link PATH] [--kind aa|bb|cc] [--interval MS] [--wait-open]\n"
    "                         [--log FILE] INPUT...\n"
    "  INPUT: FILE.wir | --records FILE | --text FILE\n"
    "  --link PATH      also make PATH a symbolic link to the terminal\n"
    "  --kind K         packet kind: aa (words), bb (deltas, the default) or cc (table)\n"
    "  --interval MS    time between captures in milliseconds (default 300)\n"
    "  --wait-open      send nothing until the program has sent its first timing command\n"
    "  --log FILE       log the commands received to FILE instead of standard output\n"
    "  --version        print the version and exit\n"
    "  -h, --help       print this text and exit\n";

void Usage(std::FILE* to = stderr) { std::fputs(kUsage, to); }

// OnSignal sets this on SIGINT or SIGTERM, and the main loop checks it on every pass.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

struct Options {
    std::string link;
    vireo::PacketKind kind = vireo::PacketKind::Deltas;
    int intervalMs = 300;
    bool waitOpen = false;
    std::string log;
    std::vector<SimInput> inputs;
};

// Reads the arguments in one pass from left to right, so the inputs keep their order and a
// repeated option keeps its last value. A lone "-" counts as a capture file. On failure it prints
// the reason and returns false, and main adds the usage and exits with 2.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, failing when the option comes
        // last.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vireo-sampler-sim: %s needs a value\n", vireo::ShownText(a).c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--link") {
            if (!value(o.link)) return false;
        } else if (a == "--kind") {
            if (!value(v)) return false;
            if (v == "aa")
                o.kind = vireo::PacketKind::Words;
            else if (v == "bb")
                o.kind = vireo::PacketKind::Deltas;
            else if (v == "cc")
                o.kind = vireo::PacketKind::Table;
            else {
                std::fprintf(stderr, "vireo-sampler-sim: --kind must be aa, bb or cc\n");
                return false;
            }
        } else if (a == "--interval") {
            if (!value(v)) return false;
            vireo::NumberSyntax syntax;
            syntax.blanks = " \t\n\v\f\r";
            const std::optional<int64_t> ms = vireo::ParseInt64(v, syntax);
            if (!ms || *ms < 1 || *ms > 3600000) {
                std::fprintf(stderr, "vireo-sampler-sim: --interval must be 1..3600000 ms\n");
                return false;
            }
            o.intervalMs = int(*ms);
        } else if (a == "--wait-open") {
            o.waitOpen = true;
        } else if (a == "--log") {
            if (!value(o.log)) return false;
        } else if (a == "--records") {
            if (!value(v)) return false;
            o.inputs.push_back({SimInput::Kind::RecordList, v});
        } else if (a == "--text") {
            if (!value(v)) return false;
            o.inputs.push_back({SimInput::Kind::TextLines, v});
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            std::exit(0);
        } else if (a == "--version") {
            std::printf("vireo-sampler-sim %s\n", VIREO_VERSION);
            std::exit(0);
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "vireo-sampler-sim: unknown option %s\n", vireo::ShownText(a).c_str());
            return false;
        } else {
            o.inputs.push_back({SimInput::Kind::CaptureFile, a});
        }
    }
    if (o.inputs.empty()) {
        std::fprintf(stderr, "vireo-sampler-sim: no input\n");
        return false;
    }
    return true;
}

// The master side of a raw pseudo-terminal. The simulator keeps the slave side open itself, so
// the terminal lives (and buffers) whether or not the program has it open.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
};

// Creates the terminal, keeps its slave side open in raw mode and makes the master non-blocking. A
// failing step returns false and main reports errno.
bool OpenPty(Pty& p) {
    p.master = posix_openpt(O_RDWR | O_NOCTTY);
    // grantpt and unlockpt must succeed before the slave named by ptsname can be opened.
    if (p.master < 0 || grantpt(p.master) != 0 || unlockpt(p.master) != 0) return false;
    const char* name = ptsname(p.master);
    if (!name) return false;
    p.path = name;
    p.slave = open(name, O_RDWR | O_NOCTTY);
    if (p.slave < 0) return false;
    termios t{};
    if (tcgetattr(p.slave, &t) != 0) return false;
    // Raw mode passes bytes unchanged, with no echo, line editing or newline translation, so
    // packets and commands reach the other side as written.
    cfmakeraw(&t);
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    if (tcsetattr(p.slave, TCSANOW, &t) != 0) return false;
    // Because the master does not block, a write into a full terminal buffer returns at once with
    // what it took, and the main loop keeps the rest queued.
    int fl = fcntl(p.master, F_GETFL);
    fcntl(p.master, F_SETFL, fl | O_NONBLOCK);
    return true;
}

class Log {
public:
    bool Open(const std::string& path) {
        if (path.empty()) {
            f_ = stdout;
            return true;
        }
        f_ = std::fopen(path.c_str(), "w");
        return f_ != nullptr;
    }
    // Each line is flushed at once, so a watcher sees every command as it arrives.
    void Line(const std::string& s) {
        std::fprintf(f_, "%s\n", s.c_str());
        std::fflush(f_);
    }
    ~Log() {
        if (f_ && f_ != stdout) std::fclose(f_);
    }

private:
    FILE* f_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        Usage();
        return 2;
    }
    // The inputs are loaded before the log and the terminal are set up, so an input error exits
    // with 2 without creating a terminal.
    std::vector<Levels> captures;
    for (const auto& in : o.inputs) {
        std::string error;
        if (!LoadInput(in, captures, error)) {
            std::fprintf(stderr, "vireo-sampler-sim: %s\n", vireo::ShownText(error).c_str());
            return 2;
        }
    }
    Log log;
    if (!log.Open(o.log)) {
        std::fprintf(stderr, "vireo-sampler-sim: %s: cannot be written\n", vireo::ShownText(o.log).c_str());
        return 2;
    }

    Pty pty;
    if (!OpenPty(pty)) {
        std::fprintf(stderr, "vireo-sampler-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!o.link.empty()) {
        // symlink fails when the path already exists, so the old entry is removed first.
        unlink(o.link.c_str());  // a link left by an earlier run
        if (symlink(pty.path.c_str(), o.link.c_str()) != 0) {
            std::fprintf(stderr, "vireo-sampler-sim: %s: cannot make the link: %s\n", vireo::ShownText(o.link).c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    // Flushing makes the path visible at once even when standard output is a pipe, so a caller can
    // read it before any packet is sent.
    std::printf("%s\n", pty.path.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A write that would raise SIGPIPE now fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    CommandReader reader;
    uint16_t echo = 0;  // the board echoes the timing it was last given; none yet
    bool timingSeen = false;
    // Encoded bytes not yet written. Whole packets are appended here and removed as the terminal
    // accepts them.
    std::deque<uint8_t> out;
    size_t next = 0;
    const auto interval = std::chrono::milliseconds(o.intervalMs);
    auto due = Clock::now() + interval;
    bool finishing = false;  // every capture queued: one more interval, then stop
    auto endAt = Clock::time_point::max();

    while (!gStop) {
        auto now = Clock::now();
        // The run ends only when the last capture has been queued, its extra interval has passed
        // and every byte has been written.
        if (finishing && now >= endAt && out.empty()) break;
        bool ready = !o.waitOpen || timingSeen;
        // captures is never empty and finishing is set as soon as next reaches its size, so
        // captures[next] stays in range. due counts from now, so a late pass delays later packets
        // instead of sending several at once.
        if (ready && !finishing && now >= due) {
            auto packet = EncodeSimPacket(o.kind, captures[next], echo, uint32_t(next));
            out.insert(out.end(), packet.begin(), packet.end());
            ++next;
            due = now + interval;
            if (next == captures.size()) {
                finishing = true;
                endAt = now + interval;
            }
        }
        if (!out.empty()) {
            // A deque is not contiguous, so the queued bytes are copied into one buffer. Only the
            // n bytes the write took are removed, and on -1 nothing is.
            std::vector<uint8_t> chunk(out.begin(), out.end());
            ssize_t n = write(pty.master, chunk.data(), chunk.size());
            if (n > 0) out.erase(out.begin(), out.begin() + n);
        }
        auto wake = finishing ? endAt : due;
        // Without this cap, a due time that passed while not ready would give a zero timeout on
        // every pass and the loop would spin.
        if (o.waitOpen && !timingSeen) wake = now + interval;
        // For example, a wake time 120 ms ahead gives a 120 ms poll, and one already passed gives
        // 0.
        int timeout = int(std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count());
        if (timeout < 0) timeout = 0;
        if (!out.empty() && timeout > 10) timeout = 10;  // the terminal's buffer was full: retry soon
        pollfd pfd{pty.master, POLLIN, 0};
        int r = poll(&pfd, 1, timeout);
        if (r > 0 && (pfd.revents & POLLIN)) {
            uint8_t buf[512];
            ssize_t n = read(pty.master, buf, sizeof buf);
            if (n > 0) {
                reader.Feed(std::span<const uint8_t>(buf, size_t(n)));
                // One read may complete several commands, so all of them are taken before the next
                // poll.
                while (auto cmd = reader.Next()) {
                    log.Line(cmd->LogLine());
                    if (cmd->kind == SamplerCommand::Kind::Timing) {
                        // Later packets carry the new echo, while packets already queued keep the
                        // old one.
                        echo = cmd->reload;
                        if (!timingSeen) {
                            timingSeen = true;
                            // With --wait-open, the first packet goes out one interval after the
                            // first timing command.
                            due = Clock::now() + interval;
                        }
                    }
                }
            }
        }
    }
    if (!o.link.empty()) unlink(o.link.c_str());
    close(pty.slave);
    close(pty.master);
    // The status is 1 when a signal stopped the run and 0 when every capture was sent and written.
    return gStop ? 1 : 0;
}
