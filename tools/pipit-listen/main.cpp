// pipit-listen: listens on the local socket "Pipit" as the companion program does and prints
// one line per result notice received from Vireo:
//
//   key=1A custom=000000FF protocol=uPD6121G
//
// (key code as upper-case hexadecimal with at least two digits, custom code with eight, then
// the protocol name up to its NUL, converted from GBK when it is not UTF-8 already). Each line
// is flushed at once so a pipe sees it immediately. "listening on PATH" goes to standard error
// when ready.
//
//   pipit-listen [--server NAME] [--count N]     (stop after N notices)
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <climits>
#include <cstdlib>
#include <string>

#include "store/capture_record.h"
#include "store/gbk_text.h"
#include "store/number_text.h"
#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"
#include "vireo_version.h"

namespace {
const char kUsage[] =
    "usage: pipit-listen [--server NAME] [--count N]\n"
    "  --server NAME   listen on this local socket instead of \"Pipit\"\n"
    "  --count N       stop after N notices (0: never)\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this text and exit\n";
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString name = QString::fromLatin1(vireo::kNoticeServerName);
    long limit = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--server" && i + 1 < argc) {
            name = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--count" && i + 1 < argc) {
            const std::optional<int64_t> n = vireo::ParseInt64(argv[++i]);
            limit = n ? long(*n) : -1;
            if (!n || *n < 0 || *n > LONG_MAX) {
                std::fprintf(stderr, "pipit-listen: --count needs a number\n");
                return 2;
            }
        } else if (a == "--version") {
            std::printf("pipit-listen %s\n", VIREO_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }

    vireo::LocalMessageServer server(name, 4096);
    if (!server.Listen()) {
        std::fprintf(stderr, "pipit-listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::fprintf(stderr, "listening on %s\n", qPrintable(server.fullPath()));
    std::fflush(stderr);

    long seen = 0;
    QObject::connect(&server, &vireo::LocalMessageServer::messageReceived, [&](const QByteArray& data) {
        if (data.size() < 8) {
            std::fprintf(stderr, "pipit-listen: notice of %lld bytes is too short\n",
                         static_cast<long long>(data.size()));
            return;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
        const int32_t key = vireo::GetI32(p);
        const int32_t custom = vireo::GetI32(p + 4);
        std::string nameBytes(data.constData() + 8, static_cast<std::size_t>(data.size() - 8));
        nameBytes = nameBytes.substr(0, nameBytes.find('\0'));
        const std::string protocol = vireo::IsValidUtf8(nameBytes) ? nameBytes : vireo::GbkToUtf8(nameBytes);
        std::printf("key=%02X custom=%08X protocol=%s\n", static_cast<uint32_t>(key), static_cast<uint32_t>(custom),
                    protocol.c_str());
        std::fflush(stdout);
        if (limit > 0 && ++seen >= limit) QCoreApplication::quit();
    });
    QObject::connect(&server, &vireo::LocalMessageServer::messageDropped,
                     [](const QString& why) { std::fprintf(stderr, "pipit-listen: dropped: %s\n", qPrintable(why)); });
    return QCoreApplication::exec();
}
