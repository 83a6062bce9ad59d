/*
 * Parses vireo-decode's command line into Options in one left-to-right pass, then checks the
 * options against each other. Inputs are appended in the order given, so decoding follows the
 * command line, while a repeated scalar option keeps its last value. The first bad value returns
 * at once with r.error set, leaving Options partly filled. Arguments the loop does not know go to
 * ParseRemoteOption before being refused, and a bare argument is an input only when it ends in
 * .wir.
 */
#include "cli_options.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>

#include "decode/decode_options.h"
#include "interchange/ir_text.h"
#include "protocol_output.h"
#include "remote_options.h"
#include "sampler/sampler_commands.h"
#include "store/number_text.h"

namespace vireo::cli {

// The highest row --row accepts; the usage text and the --row message spell out 88 themselves and
// must change with it.
inline constexpr int kProtocolRows = 88;

namespace {

// Compares the last four characters without regard to case, so a.WIR counts; a path under four
// characters never does. tolower gets an unsigned char because a negative char is undefined for
// it.
bool EndsWithWir(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wir";
}

// A whole decimal integer within [lo, hi].
bool ParseInt(std::string_view text, int lo, int hi, int& out) {
    int32_t v = 0;
    // out is written only on success, so a refused text leaves the option's earlier value in
    // place.
    if (!ReadDecimalInt(text, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A decimal number, all of the text, that fits a 32-bit float. The program itself reads a box
// by its longest numeric prefix; on the command line a text that is not wholly a number is a
// mistake worth refusing.
bool IsCoefficient(std::string_view text) {
    NumberSyntax syntax;
    syntax.blanks = {};
    return ParseFloat(text, syntax).has_value();
}

}  // namespace

// The adjacent literals join into one string; appending RemoteUsageText's string places the remote
// options between output and other.
std::string UsageText() {
    return "usage: vireo-decode [options] INPUT...\n"
           "inputs (decoded in the order given):\n"
           "  --stream FILE        raw byte stream as the sampler sends it on the serial line\n"
           "  --text FILE          one capture per line: level durations in microseconds separated\n"
           "                       by blanks or commas, first a burst; lines starting with # are skipped\n"
           "  FILE.wir             a capture file\n"
           "  --records FILE       a record list (the program's \"history\" or \"lib\")\n"
           "  --container FILE     a capture message's container (ZemLZH1.00): unpacked, its durations\n"
           "                       unscrambled and decoded as a new capture; a payload without a level\n"
           "                       count gives the event no-capture; a rejected container is an error\n"
           "  --unpack OUT         also write the unpacked bytes of the --container input to OUT; with\n"
           "                       OUT = - to standard output (the results then go to standard error)\n"
           "  --pronto FILE        Pronto hex codes, learned form (0000 FREQ N1 N2 ...), any white space\n"
           "  --mode2 FILE         LIRC mode2 text (pulse N / space N, or ir-ctl's +N -N); a capture ends\n"
           "                       at a timeout line or a space longer than the cut-off (--cutoff-ms)\n"
           "  --flipper FILE       a Flipper-style .ir file: its raw signals, with their names\n"
           "  --durations FILE     one capture per line: durations in microseconds, blanks or commas,\n"
           "                       optional + (burst) / - (gap) signs\n"
           "                       FILE - reads standard input; a refused signal is reported with its\n"
           "                       line (FILE:LINE: ...) and the others still decoded\n"
           "  --generate \"NAME FIELD=VALUE ...\"\n"
           "                       the signal of a protocol of the library (repeatable); repeat=N adds\n"
           "                       N repeat frames; fields with a default may be left out; an\n"
           "                       air-conditioner brand takes its settings (\"Daikin power=1 mode=cool\n"
           "                       temperature=24\"), the others at their defaults\n"
           "  --protocols          list the library's protocols with their fields and ranges, then stop\n"
           "decoding (each capture alone, as the program decodes a new capture):\n"
           "  --row N              standard protocol row N (1..88) only; default: every row in turn\n"
           "  --coefficient X      standard timing coefficient (default 1.0)\n"
           "  --port-index I       serial-port index 0..7 (default 0); from 2 on, the automatic\n"
           "                       search tries rows 1..20 only, as the program does\n"
           "  --air-row R          air-conditioner protocol: 1 \"388\" (default), 2 \"09NV\"\n"
           "  --air-coefficient X  air-conditioner timing coefficient (default 1.0)\n"
           "  --userdef FILE       user-defined schemes (a \"userdef\" file); every checked scheme is\n"
           "                       tried in turn\n"
           "  --user-coefficient X user-scheme timing coefficient (default 1.0)\n"
           "  --user-row I         only scheme I (counted from 0) of the --userdef file\n"
           "  --compensate         when no standard row matches, retry as if the receiver had\n"
           "                       lengthened each burst and shortened each gap (+-50..200 us)\n"
           "  --jobs N             decode on N threads (default: one per processor); the output is\n"
           "                       the same, in input order\n"
           "output:\n"
           "  (default)            an aligned table: index, protocol, custom code, key code, result\n"
           "                       (\"...\" after a frame that goes on, then the compensation used)\n"
           "  --json               one JSON object per capture or event; the decode adds \"also\" (the\n"
           "                       further rows: row, protocol, custom, key, result), \"continues\"\n"
           "                       and \"compensation\" (us, 0 when not used); \"extended\" lists what the\n"
           "                       protocol library names: protocol, fields, frames, continues (an\n"
           "                       air-conditioner brand adds state, checksum_ok and settings)\n"
           "  --levels             every capture line carries its levels (JSON lines always do; the\n"
           "                       table gets them as a last column)\n"
           "  --analyse            each capture also gets the analysis of what it sends: scheme, bits,\n"
           "                       bit order and frames (JSON: the key \"analysis\")\n"
           "  --compare            after all inputs, the bits of every capture read, aligned in rows\n"
           "                       with their field boundaries and the bits that differ marked\n"
           "  --cutoff-ms T        the sampler's cut-off time in ms (default 32); a packet whose echo\n"
           "                       matches neither timing value derived from it reports send-timing\n"
           "  --export F           instead of the decode output, write every capture read as F: pronto\n"
           "                       (one code a line; carrier from the input or the capture's estimate,\n"
           "                       else 38 kHz), mode2, flipper (one file) or durations (one a line)\n" +
           RemoteUsageText() +
           "other:\n"
           "  --list-ports         list the serial ports COM1..COM8 (as ir.ini maps them), the kernel IR\n"
           "                       receivers and other serial devices, with whether they can be opened\n"
           "  --version            print the version and exit\n"
           "  -h, --help           print this text and exit\n"
           "exit status: 0 success; 2 bad command line or bad input (the message names the file and\n"
           "line; a malformed text line is skipped and the rest still decoded)\n";
}

ParseOutcome ParseOptions(int argc, char** argv, Options& out) {
    ParseOutcome r;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it. At the end of the line it sets r.error to
        // "X needs a value" and gives false, and each caller then returns r at once.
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
            // Read by ParseBoxInteger rather than ParseInt, so no range is enforced here; any
            // value it accepts is stored.
            const auto ms = ParseBoxInteger(v);
            if (!ms) {
                r.error = "--cutoff-ms needs an integer number of milliseconds, not '" + v + "'";
                return r;
            }
            out.cutoffMs = *ms;
        } else if (arg == "--container") {
            if (!value(v)) return r;
            out.inputs.push_back({InputKind::Container, v});
        } else if (arg == "--unpack") {
            if (!value(v)) return r;
            // Only the path is kept; whether a --container input exists is checked after the loop,
            // since the two may come in either order.
            out.unpackPath = v;
        } else if (arg == "--pronto" || arg == "--mode2" || arg == "--flipper" || arg == "--durations") {
            if (!value(v)) return r;
            const InputKind kind = arg == "--pronto"    ? InputKind::Pronto
                                   : arg == "--mode2"   ? InputKind::Mode2
                                   : arg == "--flipper" ? InputKind::Flipper
                                                        : InputKind::Durations;
            out.inputs.push_back({kind, v});
        } else if (arg == "--generate") {
            if (!value(v)) return r;
            // A --generate text is checked while parsing, so a bad one stops the command line
            // before any input is read.
            const std::string problem = GenerateProblem(v);
            if (!problem.empty()) {
                r.error = "--generate: " + problem;
                return r;
            }
            out.inputs.push_back({InputKind::Generate, v});
        } else if (arg == "--protocols") {
            out.listProtocols = true;
        } else if (arg == "--export") {
            if (!value(v)) return r;
            // The name must be known to either the capture formats or the remote formats; it is
            // stored as the text given.
            if (!IrFormatFromName(v) && !RemoteFormatFromName(v)) {
                r.error =
                    "--export needs pronto, mode2, flipper, durations, " + RemoteFormatList() + ", not '" + v + "'";
                return r;
            }
            out.exportFormat = v;
        } else if (arg == "--levels") {
            out.levels = true;
        } else if (arg == "--compensate") {
            out.compensate = true;
        } else if (arg == "--jobs") {
            if (!value(v)) return r;
            // Accepts 1 to 1024 threads.
            if (!ParseInt(v, 1, 1024, out.jobs)) {
                r.error = "--jobs needs a number of threads from 1 to 1024, not '" + v + "'";
                return r;
            }
        } else if (arg == "--analyse" || arg == "--analyze") {
            out.analyse = true;
        } else if (arg == "--compare") {
            out.compare = true;
        } else if (arg == "--text" || arg == "--records") {
            if (!value(v)) return r;
            out.inputs.push_back({arg == "--text" ? InputKind::Text : InputKind::Records, v});
        } else if (arg == "--row") {
            if (!value(v)) return r;
            if (!ParseInt(v, 1, kProtocolRows, out.row)) {
                r.error = "--row needs a protocol row from 1 to 88, not '" + v + "'";
                return r;
            }
        } else if (arg == "--port-index") {
            if (!value(v)) return r;
            // -1 is accepted too; the message names it as none.
            if (!ParseInt(v, -1, 7, out.portIndex)) {
                r.error = "--port-index needs a port index from 0 to 7 (or -1 for none), not '" + v + "'";
                return r;
            }
        } else if (arg == "--air-row") {
            if (!value(v)) return r;
            // 0 is accepted as none beside rows 1 and 2.
            if (!ParseInt(v, 0, 2, out.airRow)) {
                r.error = "--air-row needs 1 (\"388\") or 2 (\"09NV\") (0: none), not '" + v + "'";
                return r;
            }
        } else if (arg == "--user-row") {
            if (!value(v)) return r;
            // Any index from 0 up is accepted here. The check after the loop treats a non-negative
            // userRow as given and demands a --userdef file for it.
            if (!ParseInt(v, 0, INT32_MAX, out.userRow)) {
                r.error = "--user-row needs a scheme index from 0, not '" + v + "'";
                return r;
            }
        } else if (arg == "--userdef") {
            if (!value(v)) return r;
            out.userdef = v;
        } else if (arg == "--coefficient" || arg == "--air-coefficient" || arg == "--user-coefficient") {
            if (!value(v)) return r;
            // The coefficient is checked as a whole decimal number but stored as its text in the
            // field of the option named.
            if (!IsCoefficient(v)) {
                r.error = std::string(arg) + " needs a decimal number that fits a 32-bit float, not '" + v + "'";
                return r;
            }
            (arg == "--coefficient"       ? out.coefficient
             : arg == "--air-coefficient" ? out.airCoefficient
                                          : out.userCoefficient) = v;
        } else if (!arg.starts_with("-") && EndsWithWir(arg)) {
            // A bare argument is a capture file only if it ends in .wir and does not start with
            // "-"; "-x.wir" falls through to the checks below.
            out.inputs.push_back({InputKind::CaptureFile, std::string(arg)});
        } else if (arg == "--json") {
            out.format = OutputFormat::JsonLines;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--list-ports") {
            out.listPorts = true;
        } else if (const int taken = ParseRemoteOption(argc, argv, i, out, r.error); taken != 0) {
            if (taken < 0) return r;
        } else {
            // A leftover argument starting with "-" is an unknown option; any other is a file
            // without a .wir ending, and the message lists the input options.
            r.error = arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                           : "'" + std::string(arg) +
                                                 "' is not a capture file (.wir); give --stream, --text, --records, "
                                                 "--pronto, --mode2, --flipper or --durations";
            return r;
        }
    }
    // These cross checks run after the loop because options may come in any order; each returns
    // without setting ok.
    if (out.userRow >= 0 && out.userdef.empty()) {
        r.error = "--user-row needs --userdef FILE";
        return r;
    }
    if (!out.unpackPath.empty() && std::none_of(out.inputs.begin(), out.inputs.end(),
                                                [](const InputSpec& s) { return s.kind == InputKind::Container; })) {
        r.error = "--unpack needs a --container input";
        return r;
    }
    // Counts inputs of every kind named "-". unpackPath is not an input, so --unpack - (standard
    // output) is not counted.
    if (std::count_if(out.inputs.begin(), out.inputs.end(), [](const InputSpec& s) { return s.path == "-"; }) > 1) {
        r.error = "standard input (-) can be read only once";
        return r;
    }
    // --help, --version, --list-ports and --protocols each let the command line pass without
    // inputs.
    if (!out.help && !out.version && !out.listPorts && !out.listProtocols && out.inputs.empty()) {
        r.error = "no input given";
        return r;
    }
    // ok is set only on this path, after every check has passed.
    r.ok = true;
    return r;
}

}  // namespace vireo::cli
