// vireo-accuracy: how well the standard decode does on a labelled corpus.
//
//   vireo-accuracy [--json] [--library] FILE      (FILE - reads standard input)
//
// Each line of FILE is one capture: a JSON object with "levels" (microseconds, starting with a
// burst) and "protocol_hint" (the label). Every capture is decoded as the program decodes a new
// capture (every row in turn, first match wins, the further matching rows kept); one that no row
// decodes is tried again with receiver compensation. A line that cannot be read is reported on
// standard error as FILE:LINE: reason and left out of the counts ("skipped").
//
// Exit status: 0 success (skipped lines included), 2 bad command line or unreadable file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <string>

#include "corpus_line.h"
#include "decode/decode_driver.h"
#include "library_check.h"
#include "store/capture_record.h"
#include "tally.h"
#include "store/shown_text.h"

namespace {

constexpr const char* kUsage =
    "usage: vireo-accuracy [--json] [--library] FILE\n"
    "  FILE    JSON lines, one capture each: \"levels\" (us) and \"protocol_hint\" (label); - reads stdin\n"
    "  --json  one JSON object with the counts per label and in total\n"
    "  --library  also: of the captures no row decodes, how many the protocol library names and how\n"
    "          many of those its regenerated signal matches (JSON: a second line)\n"
    "counts per label: captures; decoded (a row matched as received); also (another row matched too);\n"
    "continues (the decoded frame goes on at once); comp-only (only receiver compensation matched);\n"
    "undecoded; and the captures each row won.\n"
    "exit status: 0 success; 2 bad command line or unreadable file\n";

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    bool library = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--library") {
            library = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vireo-accuracy: unknown option '%s'\n%s", vireo::ShownText(arg).c_str(), kUsage);
            return 2;
        } else if (path.empty()) {
            path = arg;
        } else {
            std::fprintf(stderr, "vireo-accuracy: one corpus file only\n%s", kUsage);
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "vireo-accuracy: no corpus file\n%s", kUsage);
        return 2;
    }
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "vireo-accuracy: cannot read '%s'\n", vireo::ShownText(path).c_str());
            return 2;
        }
    }
    std::istream& in = path == "-" ? std::cin : file;

    vireo::DecodeState plainState;
    vireo::DecodeState compensatedState;
    compensatedState.options.compensate = true;
    vireo::DecodeWorkspace ws;
    const std::string errorText = "Error";
    vireo::accuracy::Tally tally;
    vireo::accuracy::LibraryCheck libraryCheck;
    uint64_t skipped = 0;
    std::string line;
    vireo::accuracy::CorpusCapture capture;
    std::string error;
    for (uint64_t lineNo = 1; std::getline(in, line); ++lineNo) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!vireo::accuracy::ParseCorpusLine(line, capture, error)) {
            std::fprintf(stderr, "%s:%llu: %s\n", vireo::ShownText(path).c_str(), (unsigned long long)lineNo,
                         vireo::ShownText(error).c_str());
            ++skipped;
            continue;
        }
        vireo::Channel plain;
        plain.capture = vireo::NewCapture(std::span<const int32_t>(capture.levels));  // at most 1024 levels
        vireo::DecodeChannel(plainState, ws, plain, errorText, nullptr);
        if (plain.protocolRow != 0) {
            tally.Add(capture.label, plain, nullptr);
            continue;
        }
        if (library)
            libraryCheck.Add(capture.label,
                             std::span<const int32_t>(plain.capture.levels.data(), plain.capture.LevelCount()));
        vireo::Channel compensated;
        compensated.capture = plain.capture;
        vireo::DecodeChannel(compensatedState, ws, compensated, errorText, nullptr);
        tally.Add(capture.label, plain, &compensated);
    }
    if (json) {
        std::fputs((tally.Json(skipped) + "\n").c_str(), stdout);
        if (library) std::fputs((libraryCheck.Json() + "\n").c_str(), stdout);
    } else {
        std::fputs(tally.Text().c_str(), stdout);
        if (skipped) std::printf("skipped lines: %llu\n", (unsigned long long)skipped);
        if (library) std::fputs(libraryCheck.Text().c_str(), stdout);
    }
    return 0;
}
