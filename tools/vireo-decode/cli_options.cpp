#include "cli_options.h"

#include <string_view>

#include "sampler/sampler_commands.h"

namespace vireo::cli {

std::string UsageText() {
    return "usage: vireo-decode --stream FILE [--stream FILE ...] [--cutoff-ms T] [--json]\n"
           "  --stream FILE    raw byte stream as the sampler sends it on the serial line\n"
           "  --cutoff-ms T    the sampler's cut-off time in ms (default 32); a packet whose echo\n"
           "                   matches neither timing value derived from it reports send-timing\n"
           "  --json           one JSON object per line (the default output)\n"
           "exit status: 0 success, 2 bad command line or unreadable input\n";
}

ParseOutcome ParseOptions(int argc, char** argv, Options& out) {
    ParseOutcome r;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                r.error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--stream") {
            if (!value(v)) return r;
            out.inputs.push_back({InputKind::Stream, v});
        } else if (arg == "--cutoff-ms") {
            if (!value(v)) return r;
            const auto ms = ParseBoxInteger(v);
            if (!ms) {
                r.error = "--cutoff-ms needs an integer number of milliseconds, not '" + v + "'";
                return r;
            }
            out.cutoffMs = *ms;
        } else if (arg == "--json") {
            out.format = OutputFormat::JsonLines;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else {
            r.error = "unknown option '" + std::string(arg) + "'";
            return r;
        }
    }
    if (!out.help && out.inputs.empty()) {
        r.error = "no input given";
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace vireo::cli
