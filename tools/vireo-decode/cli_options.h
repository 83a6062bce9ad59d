// Command line of vireo-decode. Inputs are kept in the order given so the output follows it.
#pragma once

#include <string>
#include <vector>

namespace vireo::cli {

enum class InputKind {
    Stream,  // a raw sampler byte stream (--stream FILE)
    Text,  // level lists, one capture per line (--text FILE)
    CaptureFile,  // a capture file (FILE.wir)
    Records,  // a record list, "history" or "lib" (--records FILE)
    Container,  // a capture-message container, "ZemLZH1.00" (--container FILE)
    Pronto,  // Pronto hex codes, learned form (--pronto FILE)
    Mode2,  // LIRC mode2 text (--mode2 FILE)
    Flipper,  // a Flipper-style .ir file, raw signals (--flipper FILE)
    Durations,  // plain duration lists, one signal a line, optional +/- (--durations FILE)
    Generate,  // a protocol's signal from field values (--generate "NAME FIELD=VALUE ..."); path holds the text
};

struct InputSpec {
    InputKind kind;
    std::string path;  // "-": standard input (for Generate: the text)
};

enum class OutputFormat {
    Table,  // one aligned line per capture for a person to read (the default)
    JsonLines,  // one JSON object per line (--json)
};

struct Options {
    std::vector<InputSpec> inputs;
    int cutoffMs = 32;  // the sampler's cut-off time: gives the timing values the echo is tested against
    OutputFormat format = OutputFormat::Table;
    bool levels = false;  // --levels: every capture line carries its levels (JSON lines always do)
    std::string unpackPath;  // --unpack OUT: also write the unpacked bytes of a --container input
    std::string exportFormat;  // --export F: write the captures as pronto, mode2, flipper, durations or a remote format
    bool help = false;
    bool listProtocols = false;  // --protocols: list the protocol library and stop
    bool version = false;  // --version
    bool listPorts = false;  // --list-ports: the serial ports and IR receivers, and their access
    bool analyse = false;  // --analyse: each capture also gets its signal analysis
    bool compare = false;  // --compare: the bits of all captures side by side at the end
    // Decoding, as the program's decode options.
    int row = 0;  // --row N: only standard row N (1..88); 0: every row in turn
    std::string coefficient = "1.0";  // --coefficient X: standard timing scale
    int portIndex = 0;  // --port-index I: below 2 every row is tried, else rows 1..20
    int airRow = 1;  // --air-row R: air-conditioner row (1 "388", 2 "09NV")
    std::string airCoefficient = "1.0";  // --air-coefficient X
    std::string userdef;  // --userdef FILE: user schemes; none when empty
    std::string userCoefficient = "1.0";  // --user-coefficient X
    int userRow = -1;  // --user-row I: only scheme I (from 0); -1: every checked scheme
    bool compensate = false;  // --compensate: receiver compensation when nothing matched
    int jobs = 0;  // --jobs N: decode on N threads; 0: one per processor
    bool identify = false;  // --identify: each JSON line names the remotes that send the capture
    std::vector<std::string> identifyDbs;  // --identify-db DIR (repeatable): folders of remote files
};

struct ParseOutcome {
    bool ok = false;
    std::string error;  // why the command line was refused
};

ParseOutcome ParseOptions(int argc, char** argv, Options& out);
std::string UsageText();

}  // namespace vireo::cli
