// What each reader refuses, the line it names, and that the good signals around a bad one are
// still read; also the forms of real files that must be accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/ir_text.h"
#include "interchange/mode2_text.h"

namespace vireo {
namespace {

// Builds n copies of word, each preceded by a space, so the result can be appended directly after
// a header. For example, Repeat("0010", 2) gives " 0010 0010", and n of 0 gives an empty string.
std::string Repeat(const std::string& word, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " " + word;
    return s;
}

// One malformed input, with the first error's line (counted from 1), part of its message, and how
// many signals are still read.
struct BadCase {
    const char* label;
    IrFormat format;
    std::string text;
    int line;  // the line the first error names
    const char* message;  // part of its message
    std::size_t good;  // signals still read
};

TEST(IrFormatsMalformed, RefusedWithTheLineAndWhy) {
    const std::string pair = " 0010 0010";
    const std::vector<BadCase> cases = {
        // Pronto
        {"pronto bad word", IrFormat::Pronto, "0000 006D 0002 0000\n0010 00G0 0010 0010", 2, "word 6 '00G0'", 0},
        {"pronto long word", IrFormat::Pronto, "0000 006D 0001 0000 00010 0010", 1, "word 5 '00010'", 0},
        {"pronto not learned", IrFormat::Pronto, "0100 006D 0001 0000 0010 0010", 1, "word 1 '0100'", 0},
        {"pronto zero carrier", IrFormat::Pronto, "0000 0000 0001 0000 0010 0010", 1, "carrier word of 0", 0},
        {"pronto no pairs", IrFormat::Pronto, "0000 006D 0000 0000", 1, "no burst/gap pairs", 0},
        {"pronto cut short", IrFormat::Pronto, "0000 006D 0002 0000 0010 0010\n0010", 2, "after 3 of the 4", 0},
        {"pronto zero duration", IrFormat::Pronto, "0000 006D 0001 0000 0010 0010\n0000 006D 0001 0000 0000 0010", 2,
         "zero duration", 1},
        {"pronto once part too long", IrFormat::Pronto, "0000 006D 0201 0000" + Repeat("0010", 2 * 0x201), 1,
         "once part holds 1026 levels", 0},
        // mode2
        {"mode2 zero", IrFormat::Mode2, "pulse 900\nspace 0\npulse 500\ntimeout 1\npulse 400", 2, "zero duration", 1},
        {"mode2 negative", IrFormat::Mode2, "pulse -5", 1, "negative duration", 0},
        {"mode2 beyond 32 bits", IrFormat::Mode2, "pulse 900\nspace 4294967296", 2, "beyond 32 bits", 0},
        {"mode2 garbage", IrFormat::Mode2, "pulse 900\nspace 400\nblip 5\npulse 5\ntimeout 9\n+5 -5 +5", 3,
         "'blip' is neither", 1},
        {"mode2 short form bad", IrFormat::Mode2, "+900 -450 +x", 1, "'+x'", 0},
        {"mode2 pulse without value", IrFormat::Mode2, "pulse", 1, "needs one whole number", 0},
        // Flipper
        {"flipper negative data", IrFormat::Flipper,
         "Filetype: IR signals file\nVersion: 1\nname: A\ntype: raw\nfrequency: 38000\nduty_cycle: 0.33\n"
         "data: 900 -450 500\nname: B\ntype: raw\nfrequency: 38000\ndata: 900 450 500\n",
         7, "data value 2 is a negative duration", 1},
        {"flipper parsed", IrFormat::Flipper,
         "name: Power\ntype: parsed\nprotocol: NEC\naddress: 04 00 00 00\ncommand: 08 00 00 00\n", 2,
         "only raw signals", 0},
        {"flipper bad frequency", IrFormat::Flipper, "name: A\ntype: raw\nfrequency: 38k\ndata: 500\n", 3,
         "frequency '38k'", 0},
        {"flipper no data", IrFormat::Flipper, "name: A\ntype: raw\nfrequency: 38000\n", 1, "has no data", 0},
        {"flipper before name", IrFormat::Flipper, "type: raw\n", 1, "before the first 'name:'", 0},
        {"flipper too long", IrFormat::Flipper, "name: A\ntype: raw\ndata:" + Repeat("500", 1026) + "\n", 3,
         "more than 1024 levels", 0},
        // durations
        {"durations starts with a gap", IrFormat::Durations, "900 450 500\n-9000 4500 560", 2, "starts with a gap", 1},
        {"durations zero", IrFormat::Durations, "900, 0, 500", 1, "value 2 '0' is a zero duration", 0},
        {"durations sign on the wrong side", IrFormat::Durations, "+900 -450 -500", 1,
         "value 3 '-500' is a gap where a burst", 0},
        {"durations beyond 32 bits", IrFormat::Durations, "900 99999999999", 1, "beyond 32 bits", 0},
        {"durations not a number", IrFormat::Durations, "# comment\n\n900 4a0", 3, "value 2 '4a0'", 0},
        {"durations too long", IrFormat::Durations, Repeat("500", 1025), 1, "1025 levels", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const IrReadResult r = ReadIrText(c.format, c.text);
        // Ok() is false as soon as any error is recorded, even when other signals were read.
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.errors[0].line, c.line);
        EXPECT_NE(r.errors[0].Text().find(c.message), std::string::npos) << r.errors[0].Text();
        // rfind with position 0 only matches at the start, so this checks that the text begins
        // with "line N: ".
        EXPECT_EQ(r.errors[0].Text().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        // The good count shows that reading goes on past a refused signal. In "mode2 zero", for
        // example, the timeout starts a new signal and the final pulse is still read.
        EXPECT_EQ(r.items.size(), c.good);
    }
}

TEST(IrFormatsMalformed, ProntoRepeatBeyondACaptureIsClippedWithAWarning) {
    // 100 pairs once, 500 pairs repeat: 1200 levels, the once part fits.
    const std::string text = "0000 006D 0064 01F4" + Repeat("0010", 1200);
    const IrReadResult r = ReadIrText(IrFormat::Pronto, text);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.items.size(), 1u);
    // Clipping a long repeat part is a warning, not an error, so Ok() stays true while the levels
    // stop at 1024.
    EXPECT_EQ(r.items[0].levels.size(), 1024u);
    ASSERT_EQ(r.items[0].warnings.size(), 1u);
    EXPECT_NE(r.items[0].warnings[0].find("clipped to 1024"), std::string::npos);
}

// The first code is spread over two lines with a tab, a CR and lowercase hex. Its header gives one
// once pair (0156 00ab) and one repeat pair (0015 0e6c).
TEST(IrFormatsMalformed, ProntoAcceptsAnyWhiteSpaceLowerCaseAndSeveralCodes) {
    const IrReadResult r =
        ReadIrText(IrFormat::Pronto, "  0000\t006d 0001\r\n0001\n\n0156 00ab 0015 0e6c\n0000 0073 0001 0000 0020 0020");
    ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
    ASSERT_EQ(r.items.size(), 2u);
    // once then one repeat; the repeat's 96 ms lead-out is dropped, the gap inside stays.
    ASSERT_EQ(r.items[0].levels.size(), 3u);
    // Each level is its word times the carrier word times the Pronto clock. For example, 342 × 109
    // × 0.241246 ≈ 8993 µs.
    EXPECT_NEAR(r.items[0].levels[0], 0x156 * 0x6D * 0.241246, 1);
    EXPECT_EQ(r.items[0].line, 1);
    EXPECT_EQ(r.items[1].line, 5);
    EXPECT_EQ(r.items[1].levels.size(), 2u);  // a short final gap is a level
    // The carrier word 0x73 (115) gives 1e6 / (115 × 0.241246) ≈ 36045 Hz.
    EXPECT_EQ(r.items[1].carrierHz, 36045u);
}

TEST(IrFormatsMalformed, Mode2AsRecordedByTheKernelTools) {
    // mode2 starts with the idle time; ir-ctl prints several values a line and its timeout as a comment.
    const std::string text =
        "carrier 36000\nspace 16777215\npulse 900\nspace 450\npulse 500\npulse 100\ntimeout 125000\n"
        "+2000 -600 +600 -600\n+600 -40000 +900\n# timeout 125000\n+300 -200 +300 -200\n";
    const IrReadResult r = ReadIrText(IrFormat::Mode2, text);
    ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
    ASSERT_EQ(r.items.size(), 4u);
    EXPECT_EQ(r.items[0].levels, (std::vector<int32_t>{900, 450, 600}));  // two pulses add up
    EXPECT_EQ(r.items[0].carrierHz, 36000u);
    EXPECT_EQ(r.items[0].line, 3);
    EXPECT_EQ(r.items[1].levels, (std::vector<int32_t>{2000, 600, 600, 600, 600}));  // a cut-off gap ends it
    // The commented timeout line ends this signal, so the next line starts a fourth one.
    EXPECT_EQ(r.items[2].levels, (std::vector<int32_t>{900}));
    EXPECT_EQ(r.items[3].levels, (std::vector<int32_t>{300, 200, 300, 200}));  // short final gap stays
    // With a cut-off of 50000, the 40000 gap stays inside the signal, so everything reads as one
    // signal.
    EXPECT_EQ(ReadMode2("+2000 -600 +600 -40000 +900", 50000).items.size(), 1u);  // a longer cut-off
}

// The Filetype, Version and '#' lines are skipped, duty_cycle is ignored, and the two data lines
// join into one signal before the final 40000 is dropped.
TEST(IrFormatsMalformed, FlipperSkipsHeaderAndOtherKeysAndJoinsDataLines) {
    const std::string text =
        "Filetype: IR signals file\nVersion: 1\n# \nname: Vol_up\ntype: raw\nfrequency: 40000\n"
        "duty_cycle: 0.330000\ndata: 900 450\ndata: 500 40000\n";
    const IrReadResult r = ReadIrText(IrFormat::Flipper, text);
    ASSERT_TRUE(r.Ok()) << r.errors[0].Text();
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].name, "Vol_up");
    EXPECT_EQ(r.items[0].carrierHz, 40000u);
    EXPECT_EQ(r.items[0].levels, (std::vector<int32_t>{900, 450, 500}));  // the lead-out is dropped
}

// Every format's name maps back to that format, and an unknown name gives nullopt.
TEST(IrFormatsMalformed, FormatNames) {
    for (IrFormat f : {IrFormat::Pronto, IrFormat::Mode2, IrFormat::Flipper, IrFormat::Durations})
        EXPECT_EQ(IrFormatFromName(IrFormatName(f)), f);
    EXPECT_FALSE(IrFormatFromName("wav").has_value());
}

}  // namespace
}  // namespace vireo
