// vireo-encode-stream: writes the byte stream the sampler would send for captures given as
// text (see stream_script.h for the format).
//   vireo-encode-stream [--kind aa|bb|cc] [--cutoff-ms T] [-o OUT] FILE
// Exit status: 0 success, 2 bad command line, unreadable input or refused text, 1 write error.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "sampler/sampler_commands.h"
#include "stream_script.h"
#include "vireo_version.h"
#include "store/shown_text.h"

using namespace vireo;

namespace {

// Printed after the reason on stderr for a refused command line, and alone on stdout for --help.
const char kUsage[] =
    "usage: vireo-encode-stream [--kind aa|bb|cc] [--cutoff-ms T] [-o OUT] FILE\n"
    "  FILE: one capture per line, durations in microseconds\n"
    "  --kind K        packet kind: aa (words, the default), bb (deltas) or cc (table)\n"
    "  --cutoff-ms T   the cut-off time whose timing value the packets echo (default 32)\n"
    "  -o OUT          write the stream to OUT instead of standard output\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this text and exit\n";

// Every refusal of the command line goes through here and ends the program with status 2.
int Usage(const char* why) {
    std::fprintf(stderr, "vireo-encode-stream: %s\n%s", why, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ScriptSettings settings;
    int cutoffMs = kDefaultCutoffMs;
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Checked before any option is dispatched, so the argv[++i] reads below never go past the
        // last argument; "vireo-encode-stream --kind" stops here instead of reading argv[argc].
        if ((arg == "--kind" || arg == "--cutoff-ms" || arg == "-o") && i + 1 >= argc)
            return Usage("option needs a value");
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("vireo-encode-stream %s\n", VIREO_VERSION);
            return 0;
        } else if (arg == "--kind") {
            const std::string_view k = argv[++i];
            // The same three codes are taken by a script's "kind" line, which can switch the
            // coding for the captures after it.
            if (k == "aa")
                settings.kind = PacketKind::Words;
            else if (k == "bb")
                settings.kind = PacketKind::Deltas;
            else if (k == "cc")
                settings.kind = PacketKind::Table;
            else
                return Usage("--kind takes aa, bb or cc");
        } else if (arg == "--cutoff-ms") {
            // An empty result from ParseBoxInteger ends with status 2; an accepted number is used
            // as given.
            const auto ms = ParseBoxInteger(argv[++i]);
            if (!ms) return Usage("--cutoff-ms needs an integer");
            cutoffMs = *ms;
        } else if (arg == "-o") {
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(("unknown option " + std::string(arg)).c_str());
        } else if (input.empty()) {
            input = arg;
        } else {
            return Usage("only one input file");
        }
    }
    // Runs only after every argument is read, so --cutoff-ms counts wherever it appears. The
    // milliseconds become microseconds, then a timing whose reload value is cut to 16 bits to fit
    // ScriptSettings::echo. A script's "echo" line can still replace it for the packets that
    // follow.
    if (input.empty()) return Usage("no input file");
    // Packets echo the reload value of the cut-off time, as a board that got the timing does.
    settings.echo = uint16_t(CutoffFromMicroseconds(CutoffMicroseconds(cutoffMs)).reload);

    // Binary mode hands the text over unchanged; the script tokenizer treats '\r' as a separator,
    // so CRLF files still read.
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vireo-encode-stream: cannot read '%s'\n", ShownText(input).c_str());
        return 2;
    }
    // The whole file is read at once. EncodeStreamScript stops at the first refused line, and a
    // refusal returns before any output is opened.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto result = tools::EncodeStreamScript(text, settings);
    if (!result.error.empty()) {
        std::fprintf(stderr, "vireo-encode-stream: %s: %s\n", ShownText(input).c_str(),
                     ShownText(result.error).c_str());
        return 2;
    }
    // OUT is opened only after encoding succeeds, so a refused script never creates or truncates
    // it.
    std::FILE* out = output.empty() ? stdout : std::fopen(output.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "vireo-encode-stream: cannot write '%s'\n", ShownText(output).c_str());
        return 1;
    }
    const bool ok = std::fwrite(result.bytes.data(), 1, result.bytes.size(), out) == result.bytes.size();
    // Standard output is flushed but left open; a file is closed, so an error in writing out its
    // buffer shows in the result.
    const bool closed = out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0;
    if (!ok || !closed) {
        std::fprintf(stderr, "vireo-encode-stream: write failed\n");
        return 1;
    }
    // The summary goes to stderr, so it never mixes with the stream when the stream goes to
    // standard output.
    std::fprintf(stderr, "vireo-encode-stream: %d packets, %zu bytes\n", result.packets, result.bytes.size());
    return 0;
}
