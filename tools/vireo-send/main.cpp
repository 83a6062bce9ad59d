// vireo-send: sends one capture to Vireo as a capture message.
//
//   vireo-send [--server NAME] [--key HEX] [--out FILE] CAPTURE.wir
//   vireo-send [--server NAME] [--key HEX] [--out FILE] --text "9000 4500 560 560 ..."
//   vireo-send ... -            (one text line of durations from standard input)
//
// The durations are scrambled with a key (random unless --key is given) into the message
// payload, packed into a ZemLZH1.00 container with our LZHUF encoder and written to the local
// socket NAME (default "Vireo") as a length-prefixed block. With --out the container is written
// to FILE instead of being sent. Exit status: 0 sent or written, 1 nothing listens or the send
// failed, 2 bad arguments or input.
#include <QByteArray>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QString>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "store/capture_file.h"
#include "store/capture_message.h"
#include "store/file_io.h"
#include "store/lzhuf_encoder.h"
#include "store/number_text.h"
#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"
#include "vireo_version.h"
#include "store/shown_text.h"

namespace {

// ParseLevels enforces this cap on text input only, so exactly 65536 durations are accepted and
// the 65537th is rejected.
constexpr std::size_t kMaxLevels = 65536;

const char kUsage[] =
    "usage: vireo-send [--server NAME] [--key HEX] [--out FILE] (CAPTURE.wir | --text LEVELS | -)\n"
    "  CAPTURE.wir     send this capture file's capture\n"
    "  --text LEVELS   send these durations in microseconds (blanks or commas between them)\n"
    "  -               send one line of durations read from standard input\n"
    "  --server NAME   the local socket to send to (default \"Vireo\")\n"
    "  --key HEX       the scrambling key, up to 8 hexadecimal digits (default: random)\n"
    "  --out FILE      write the container to FILE instead of sending it\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this text and exit\n";

// With a reason, both the reason and the usage go to stderr; without one (help), the usage goes to
// stdout. It always returns 2 so that callers can write `return Usage(...)`, and --help discards
// that value and exits 0.
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "vireo-send: %s\n", why);
    std::fputs(kUsage, why ? stderr : stdout);
    return 2;
}

// Durations separated by blanks or commas; false with a reason on anything else.
bool ParseLevels(const std::string& text, std::vector<int32_t>& out, std::string& why) {
    // Works on a copy so separators can be rewritten: commas, semicolons, tabs, CR and LF all
    // become blanks, so "9000,4500;560" splits into three tokens.
    std::string s = text;
    for (char& c : s)
        if (c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n') c = ' ';
    std::istringstream in(s);
    std::string token;
    while (in >> token) {
        // A single bad token fails the whole parse, and `out` may already hold the values read
        // before it.
        const std::optional<int32_t> v = vireo::ParseInt32(token);
        if (!v) {
            why = "not a duration: " + token;
            return false;
        }
        // The size is checked before the push, so the limit counts values already stored.
        if (out.size() >= kMaxLevels) {
            why = "more than 65536 durations";
            return false;
        }
        out.push_back(*v);
    }
    // Blank or empty text still succeeds, with no levels, and is sent as an empty capture.
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString server = QString::fromLatin1(vireo::kCaptureServerName);
    std::string outPath, text, file;
    bool haveText = false, haveKey = false;
    uint32_t key = 0;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument by advancing `i`. A missing value exits with status 2
        // directly because a lambda cannot return from main.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                Usage((std::string(name) + " needs a value").c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--server") {
            server = QString::fromLocal8Bit(value("--server"));
        } else if (a == "--out") {
            outPath = value("--out");
        } else if (a == "--key") {
            const char* k = value("--key");
            vireo::NumberSyntax hex;
            hex.bareHex = true;
            // Parsing as 64-bit lets the full 32-bit range be checked: "FFFFFFFF" is accepted as
            // 4294967295, while "100000000" or a negative value is rejected.
            const std::optional<int64_t> v = vireo::ParseInt64(k, hex);
            if (!v || *v < 0 || *v > 0xFFFFFFFFll) return Usage("--key needs up to 8 hexadecimal digits");
            key = uint32_t(*v);
            haveKey = true;
        } else if (a == "--text") {
            text = value("--text");
            haveText = true;
        } else if (a == "-h" || a == "--help") {
            Usage(nullptr);
            return 0;
        } else if (a == "--version") {
            std::printf("vireo-send %s\n", VIREO_VERSION);
            return 0;
        } else if (a == "-") {
            std::getline(std::cin, text);
            haveText = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage(("unknown option " + a).c_str());
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage("more than one capture given");
        }
    }
    // Exactly one source is required: text together with a file fails, and so does neither.
    if (haveText == !file.empty()) return Usage("give one capture: a .wir file, --text or -");

    std::vector<int32_t> levels;
    if (haveText) {
        std::string why;
        if (!ParseLevels(text, levels, why)) return Usage(why.c_str());
    } else {
        vireo::CaptureRecord rec;
        std::string error;
        if (!vireo::ReadCaptureFile(file, rec, &error)) {
            std::fprintf(stderr, "vireo-send: %s\n", vireo::ShownText(error).c_str());
            return 2;
        }
        // Only the first LevelCount() entries of the record are sent; any further storage in
        // `rec.levels` is ignored.
        levels.assign(rec.levels.begin(), rec.levels.begin() + rec.LevelCount());
    }

    // Tracking haveKey separately means an explicit --key 0 is kept rather than replaced by a
    // random key.
    if (!haveKey) key = std::random_device{}();
    const std::vector<uint8_t> payload = vireo::EncodeCaptureMessagePayload(levels, key);
    // The container is built once, so --out and the socket path carry identical bytes.
    const std::vector<uint8_t> container = vireo::PackContainer(payload);

    // With --out the socket is never opened, and a write failure exits 1 rather than 2.
    if (!outPath.empty()) {
        std::string error;
        if (!vireo::WriteFileAtomic(outPath, container, &error)) {
            std::fprintf(stderr, "vireo-send: %s\n", vireo::ShownText(error).c_str());
            return 1;
        }
        std::printf("wrote %zu levels (key %08X, container %zu bytes) to %s\n", levels.size(), key, container.size(),
                    outPath.c_str());
        return 0;
    }

    const QString path = vireo::LocalSocketPath(server);
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::WriteOnly);
    // Waits up to 2 seconds for the connection; no listener counts as a send failure with status
    // 1.
    if (!socket.waitForConnected(2000)) {
        std::fprintf(stderr, "vireo-send: nothing listens at %s (%s)\n", qPrintable(path),
                     qPrintable(socket.errorString()));
        return 1;
    }
    // write() only queues the frame, so the loop below blocks until the socket's buffer is empty,
    // allowing up to 3 seconds for each wait.
    socket.write(vireo::FrameMessage(reinterpret_cast<const char*>(container.data()), qsizetype(container.size())));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(3000)) {
            std::fprintf(stderr, "vireo-send: sending to %s failed (%s)\n", qPrintable(path),
                         qPrintable(socket.errorString()));
            return 1;
        }
    // Disconnecting only after the buffer drains means the success line is printed once every byte
    // has been handed to the socket.
    socket.disconnectFromServer();
    std::printf("sent %zu levels (key %08X, container %zu bytes) to %s\n", levels.size(), key, container.size(),
                qPrintable(path));
    return 0;
}
