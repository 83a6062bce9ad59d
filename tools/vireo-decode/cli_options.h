// Command line of vireo-decode. Inputs are kept in the order given so the output follows it.
#pragma once

#include <string>
#include <vector>

namespace vireo::cli {

enum class InputKind {
    Stream,  // a raw sampler byte stream (--stream FILE)
};

struct InputSpec {
    InputKind kind;
    std::string path;
};

enum class OutputFormat {
    JsonLines,  // one JSON object per line (--json; also the default)
};

struct Options {
    std::vector<InputSpec> inputs;
    int cutoffMs = 32;  // the sampler's cut-off time: gives the timing values the echo is tested against
    OutputFormat format = OutputFormat::JsonLines;
    bool help = false;
};

struct ParseOutcome {
    bool ok = false;
    std::string error;  // why the command line was refused
};

ParseOutcome ParseOptions(int argc, char** argv, Options& out);
std::string UsageText();

}  // namespace vireo::cli
