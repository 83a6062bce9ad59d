// Runs the vireo-decode program on small sampler streams and checks its lines and exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sampler/packet_encoder.h"
#include "sampler/sampler_commands.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

// Fixture that runs vireo-decode on byte streams written to scratch files.
class VireoDecodeStream : public test::ToolTest {
protected:
    VireoDecodeStream() : ToolTest("vireo-decode", "vireo-decode-test-") {}
};

// Joins the byte vectors in order into one stream, so that packets can be laid out one after
// another.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(VireoDecodeStream, CapturesAndTimingEventsInOrder) {
    // The reload word for the default 32 ms cut-off; a packet that echoes it is taken to match the
    // tool's setting.
    const uint16_t reload = uint16_t(CutoffFromText("32").reload);
    const std::vector<uint16_t> repeat{4147, 1037, 258};  // 8999, 2250, 559 us
    // Expected output: the leading noise bytes give nothing. Capture 0 echoes the right value and
    // adds no event. The one-word packet with the wrong echo gives only a send-timing event.
    // Capture 1, also with the wrong echo, gives a capture and then an event.
    const auto stream = Concat({
        {0x01, 0x02, 0x03},  // noise
        EncodeWordsPacket(repeat, reload, {0x10, 0x20}),  // capture 0
        EncodeWordsPacket(std::vector<uint16_t>{50}, 7, {}),  // no capture, but wrong echo
        EncodeWordsPacket(repeat, 7, {0x30, 0x40}),  // capture 1, then send-timing
    });
    const auto file = WriteScratch("s.stream", stream);
    const ToolRun r = Exec("--stream " + ShellQuote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto& lines = r.lines;
    ASSERT_EQ(lines.size(), 4u) << r.out;
    const std::string src = "{\"source\": \"" + file.string() + "\", ";
    // Capture indices count only captures, so the one-word packet uses up no index.
    EXPECT_EQ(lines[0].rfind(src + "\"index\": 0, \"count\": 3, \"levels\": [8999, 2250, 559]", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "{\"event\": \"send-timing\"}");
    EXPECT_EQ(lines[2].rfind(src + "\"index\": 1, \"count\": 3, ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "{\"event\": \"send-timing\"}");
}

TEST_F(VireoDecodeStream, CutoffChangesTheEchoTest) {
    // A packet that echoes the 100 ms cut-off. Under the default 32 ms the echo differs and a
    // send-timing line follows. With --cutoff-ms 100 it matches and only the capture line is
    // written.
    const uint16_t reload100 = uint16_t(CutoffFromText("100").coarse);
    const auto file = WriteScratch("c.stream", EncodeWordsPacket(std::vector<uint16_t>{100, 100, 100}, reload100, {}));
    const ToolRun dflt = Exec("--stream " + ShellQuote(file.string()) + " --json");
    EXPECT_EQ(dflt.lines.size(), 2u);  // capture + send-timing at 32 ms
    const ToolRun at100 = Exec("--stream " + ShellQuote(file.string()) + " --cutoff-ms 100 --json");
    EXPECT_EQ(at100.status, 0);
    EXPECT_EQ(at100.lines.size(), 1u);
}

TEST_F(VireoDecodeStream, SourceNameIsEscaped) {
    const auto file =
        WriteScratch("we\"ird\\name.stream", EncodeWordsPacket(std::vector<uint16_t>{100, 100, 100}, 36044, {}));
    const ToolRun r = Exec("--stream " + ShellQuote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0);
    // In the C++ literal this is the JSON text we\"ird\\name.stream", with each special character
    // escaped by a backslash.
    EXPECT_NE(r.out.find("we\\\"ird\\\\name.stream\""), std::string::npos) << r.out;
}

TEST_F(VireoDecodeStream, RefusedCommandLinesAndInputs) {
    struct Case {
        const char* name;
        std::string args;
        const char* stderrHas;
    };
    // Each refused command line or input must exit with status 2, write nothing to standard
    // output, and name the problem on standard error.
    const Case cases[] = {
        {"missing file", "--stream " + ShellQuote((dir / "nope.stream").string()) + " --json", "nope.stream"},
        {"directory", "--stream " + ShellQuote(dir.string()), "cannot read"},
        {"unknown option", "--bogus", "unknown option"},
        {"no value", "--stream", "needs a value"},
        {"bad cut-off", "--stream x --cutoff-ms abc", "--cutoff-ms"},
        {"no input", "--json", "no input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = Exec(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(VireoDecodeStream, EmptyStreamIsFine) {
    // A zero-byte stream is no error: status 0 and no lines at all.
    const auto file = WriteScratch("empty.stream", std::vector<uint8_t>{});
    const ToolRun r = Exec("--stream " + ShellQuote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace vireo
