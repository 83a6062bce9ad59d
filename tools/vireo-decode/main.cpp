// vireo-decode: decodes captures from files without the window, each one as the program decodes
// a new capture.
//   vireo-decode [--stream FILE | --text FILE | FILE.wir | --records FILE | --container FILE |
//                 --pronto FILE | --mode2 FILE | --flipper FILE | --durations FILE |
//                 --generate "NAME FIELD=VALUE ..."]...  |  vireo-decode --protocols [--json]
//                [options] [--json] [--levels] [--unpack OUT] [--export FORMAT] [--analyse] [--compare]
//                [--jobs N]
//   vireo-decode --list-ports | --version | --help
// Exit status: 0 success; 2 bad command line or bad input (an input that cannot be read, a
// malformed line of a text file; the other inputs and lines are still decoded); 1 output
// could not be written.
#include <cstdio>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/data_dir.h"
#include "cli_options.h"
#include "container_input.h"
#include "decode/user_scheme.h"
#include "decode_session.h"
#include "export_output.h"
#include "file_inputs.h"
#include "identify_output.h"
#include "ir_inputs.h"
#include "output.h"
#include "protocol_output.h"
#include "parallel_output.h"
#include "port_list.h"
#include "sampler/sampler_commands.h"
#include "stream_input.h"
#include "ui/ui_text.h"
#include "vireo_version.h"
#include "store/shown_text.h"

using namespace vireo;
using namespace vireo::cli;

// Parses the command line, answers the modes that need no decoding (help, version, port list,
// protocol list) and returns early, then builds the decode settings, picks one sink for every
// capture and feeds it each input in command-line order before finishing the output.
int main(int argc, char** argv) {
    Options options;
    const auto parsed = ParseOptions(argc, argv, options);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        // A parse that failed only because no input was named still exits 0 here, so --help on its
        // own succeeds; any other parse error shown with the usage text exits 2.
        return parsed.ok || parsed.error == "no input given" ? 0 : 2;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "vireo-decode: %s\n%s", ShownText(parsed.error).c_str(), UsageText().c_str());
        return 2;
    }
    if (options.version) {
        std::printf("vireo-decode %s\n", VIREO_VERSION);
        return 0;
    }
    if (options.listPorts) {
        std::ostringstream text;
        const int status = ListPorts(text, DataFilePath("ir.ini"));
        std::fputs(text.str().c_str(), stdout);
        return status;
    }

    if (options.listProtocols) {
        WriteProtocolList(stdout, options.format);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }

    // The same cutoff in microseconds is computed again below for the IR text formats; this timing
    // form is used only by sampler streams.
    const CutoffTiming timing = CutoffFromMicroseconds(CutoffMicroseconds(options.cutoffMs));
    DecodeState state;
    DecodeOptions& o = state.options;
    // Row 0 selects the automatic standard search; any other row is 1-based, so row 3 becomes
    // index 2.
    o.stdAuto = options.row == 0;
    o.stdIndex = options.row == 0 ? 0 : options.row - 1;
    o.stdCoefficientText = options.coefficient;
    o.portIndex = options.portIndex;
    // airRow is 1-based, so the index is airRow - 1; the JSON output adds 1 back to name the row.
    o.airIndex = options.airRow - 1;
    o.airCoefficientText = options.airCoefficient;
    o.userCoefficientText = options.userCoefficient;
    o.compensate = options.compensate;
    // A negative userRow selects the automatic user-scheme search; a non-negative one is already
    // 0-based and is checked against the number of schemes below.
    o.userAuto = options.userRow < 0;
    o.userIndex = options.userRow < 0 ? 0 : options.userRow;
    if (!options.userdef.empty()) {
        std::string bytes, error;
        if (!ReadWholeFile(options.userdef, bytes, error)) {
            std::fprintf(stderr, "vireo-decode: cannot read '%s': %s\n", ShownText(options.userdef).c_str(),
                         ShownText(error).c_str());
            return 2;
        }
        // Only whole schemes are parsed; a file holding two schemes plus some extra bytes loads
        // the two and warns about the rest without failing.
        state.schemes =
            ParseUserSchemes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (bytes.size() % kUserSchemeSize != 0)
            std::fprintf(stderr, "vireo-decode: %s: the last %zu bytes make no whole scheme; ignored\n",
                         ShownText(options.userdef).c_str(), bytes.size() % kUserSchemeSize);
        // The index is 0-based, so a userRow equal to the scheme count is out of range and ends
        // the run with status 2.
        if (options.userRow >= 0 && std::size_t(options.userRow) >= state.schemes.size()) {
            std::fprintf(stderr, "vireo-decode: %s holds %zu schemes; there is no scheme %d\n",
                         ShownText(options.userdef).c_str(), state.schemes.size(), options.userRow);
            return 2;
        }
    }
    // The third argument records whether user schemes were loaded at all.
    DecodeSession session(std::move(state), UiTextStore().Error(), !options.userdef.empty());
    // With --unpack - standard output carries the unpacked bytes; the results go to standard error.
    FILE* const results = options.unpackPath == "-" ? stderr : stdout;
    // The unpacked bytes come in pieces of at most 4 KiB; a larger buffer writes them in fewer calls.
    if (options.unpackPath == "-") std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
    Output output(results, options.format, session);
    output.SetTableLevels(options.levels);
    CompareCollector compare;
    output.SetAnalysis(options.analyse, options.compare ? &compare : nullptr);
    std::optional<RemoteIndex> remotes;
    // The RemoteIndex lives in this optional until main returns, because Output keeps only a
    // pointer to it.
    if (options.identify) output.SetIdentify(&remotes.emplace(OpenRemoteIndex(options.identifyDbs)));
    std::optional<ExportOutput> exporter;
    // An IR format name or a remote format name makes an exporter; a name that matches neither
    // leaves Output as the sink.
    if (const auto format = IrFormatFromName(options.exportFormat)) exporter.emplace(results, *format);
    if (const auto format = RemoteFormatFromName(options.exportFormat)) exporter.emplace(results, *format, session);
    // Decoding on several threads; the results on standard error (--unpack -) stay with the
    // messages written there as they come.
    std::optional<ParallelOutput> parallel;
    // A --jobs value of 0 or less uses every processor this process may run on.
    const int jobs = options.jobs > 0 ? options.jobs : AvailableCores();
    // Threads are used only when results go to standard output and nothing is exported; with
    // --unpack - or an exporter, decoding stays on the main thread.
    if (!exporter && jobs > 1 && results == stdout) parallel.emplace(output, session, jobs);
    // Exporter first, then the parallel sink, then plain Output: exactly one sink receives every
    // capture and event.
    CaptureSink& sink = exporter   ? static_cast<CaptureSink&>(*exporter)
                        : parallel ? static_cast<CaptureSink&>(*parallel)
                                   : static_cast<CaptureSink&>(output);
    const uint32_t cutoffUs = CutoffMicroseconds(options.cutoffMs);
    int status = 0;
    // A failed input sets status 2 and the loop moves on, so the remaining inputs are still
    // decoded.
    for (const auto& input : options.inputs) {
        std::string bytes, error;
        if (input.kind == InputKind::Generate) {
            // For --generate the path field holds the generate text itself, not a file name.
            if (!GenerateInput(input.path, sink)) status = 2;
            continue;
        }
        if (input.kind == InputKind::Container) {
            // Streamed from the file: a container of any size unpacks in little memory.
            const int fd = OpenInput(input.path, error);
            if (fd < 0) {
                std::fprintf(stderr, "vireo-decode: cannot read '%s': %s\n", ShownText(input.path).c_str(),
                             ShownText(error).c_str());
                status = 2;
                continue;
            }
            if (!ReadContainerInput(fd, input.path, options.unpackPath, sink, error)) {
                std::fprintf(stderr, "vireo-decode: %s: %s\n", ShownText(input.path).c_str(), ShownText(error).c_str());
                status = 2;
            }
            // Descriptor 0 is standard input and is left open; any other descriptor is closed once
            // the container is done.
            if (fd != 0) ::close(fd);
            continue;
        }
        // Every other kind is read whole into memory before its parser runs.
        if (!ReadInputBytes(input.path, bytes, error)) {
            std::fprintf(stderr, "vireo-decode: cannot read '%s': %s\n", ShownText(input.path).c_str(),
                         ShownText(error).c_str());
            status = 2;
            continue;
        }
        switch (input.kind) {
            // Stream parsing returns no result, so a bad stream never changes the exit status.
            case InputKind::Stream: ParseSamplerStream(bytes, input.path, timing, sink); break;
            case InputKind::Text:
                if (ReadTextCaptures(bytes, input.path, sink) != 0) status = 2;
                break;
            case InputKind::CaptureFile:
                if (!ReadCaptureFileInput(bytes, input.path, sink, error)) {
                    std::fprintf(stderr, "vireo-decode: %s: %s\n", ShownText(input.path).c_str(),
                                 ShownText(error).c_str());
                    status = 2;
                }
                break;
            case InputKind::Records: ReadRecordListInput(bytes, input.path, sink); break;
            case InputKind::Container:
            case InputKind::Generate: break;  // read above
            case InputKind::Pronto:
            case InputKind::Mode2:
            case InputKind::Flipper:
            case InputKind::Durations: {
                const IrFormat format = input.kind == InputKind::Pronto    ? IrFormat::Pronto
                                        : input.kind == InputKind::Mode2   ? IrFormat::Mode2
                                        : input.kind == InputKind::Flipper ? IrFormat::Flipper
                                                                           : IrFormat::Durations;
                // A nonzero return means some line was malformed; the lines that parsed have
                // already reached the sink.
                if (ReadIrInput(format, bytes, input.path, cutoffUs, sink) != 0) status = 2;
                break;
            }
        }
    }
    // The parallel sink must write all of its batches before the compare report and the final
    // flush, so that every capture line comes first and the report covers every capture.
    if (parallel) parallel->Finish();
    if (options.compare && !exporter) std::fputs(compare.Render(options.format, options.airRow).c_str(), results);
    // A write failure gives status 1 unless an earlier input error already set 2, which is kept.
    if (exporter && !exporter->Finish()) {
        std::fprintf(stderr, "vireo-decode: cannot write the output\n");
        return status ? status : 1;
    }
    // Only standard output is flushed and checked here; when results go to standard error, that
    // stream is not checked.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vireo-decode: cannot write the output\n");
        return status ? status : 1;
    }
    return status;
}
