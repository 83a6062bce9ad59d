// vireo-decode: decodes captures from files without the window.
//   vireo-decode --stream FILE [--cutoff-ms T] --json
// Exit status: 0 success; 2 bad command line or an input that cannot be read (the other
// inputs are still processed); 1 output could not be written.
#include <cstdio>
#include <string>

#include "cli_options.h"
#include "output.h"
#include "sampler/sampler_commands.h"
#include "stream_input.h"

using namespace vireo;
using namespace vireo::cli;

int main(int argc, char** argv) {
    Options options;
    const auto parsed = ParseOptions(argc, argv, options);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return parsed.ok || parsed.error == "no input given" ? 0 : 2;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "vireo-decode: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }

    const CutoffTiming timing = CutoffFromMicroseconds(CutoffMicroseconds(options.cutoffMs));
    Output output(stdout, options.format);
    int status = 0;
    for (const auto& input : options.inputs) {
        std::string bytes, error;
        if (!ReadWholeFile(input.path, bytes, error)) {
            std::fprintf(stderr, "vireo-decode: cannot read '%s': %s\n", input.path.c_str(), error.c_str());
            status = 2;
            continue;
        }
        switch (input.kind) {
            case InputKind::Stream:
                ParseSamplerStream(bytes, input.path, timing, output);
                break;
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vireo-decode: cannot write the output\n");
        return status ? status : 1;
    }
    return status;
}
