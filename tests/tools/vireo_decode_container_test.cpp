// vireo-decode on capture-message containers (--container, --unpack), --levels, and the name
// and stamp of captures read from capture files and record lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/capture_file.h"
#include "store/capture_message.h"
#include "store/capture_record.h"
#include "store/container.h"
#include "store/gbk_text.h"
#include "store/lzhuf_encoder.h"
#include "support/pulse_distance.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::NecLevels;
using test::ShellQuote;
using test::ToolRun;

// Builds the decoder's JSON "levels" array so a line can be matched by its prefix: {1, 2} gives
// "\"levels\": [1, 2]".
std::string LevelsJson(const std::vector<int32_t>& L) {
    std::string s = "\"levels\": [";
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? ", " : "") + std::to_string(L[i]);
    return s + "]";
}

class VireoDecodeContainer : public test::ToolTest {
protected:
    VireoDecodeContainer() : ToolTest("vireo-decode", "vireo-decode-container-") {}
};

TEST_F(VireoDecodeContainer, ACaptureMessageIsUnpackedAndDecoded) {
    const std::vector<int32_t> levels = NecLevels({0x00, 0xFF, 0x45, 0xBA});
    // The levels are encoded as a capture-message payload and wrapped in a container, the form the
    // --container input reads.
    const std::vector<uint8_t> payload = EncodeCaptureMessagePayload(levels, 0x5A5AA5A5);
    const std::string file = WriteScratch("message.lzh", PackContainer(payload)).string();

    // --unpack also writes the unpacked payload to the named file, besides decoding it.
    ToolRun r =
        Exec("--container " + ShellQuote(file) + " --json --unpack " + ShellQuote(Scratch("payload.bin").string()));
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // 67 levels are 2 for the lead, 2 for each of the 32 bits, and 1 closing mark, and they must
    // come out unchanged.
    EXPECT_EQ(r.lines[0].rfind("{\"source\": \"" + file + "\", \"index\": 0, \"count\": 67, " + LevelsJson(levels), 0),
              0u)
        << r.lines[0];
    // 69 is 0x45, the command byte of the NEC frame.
    EXPECT_NE(r.lines[0].find("\"key\": 69"), std::string::npos) << r.lines[0];
    EXPECT_EQ(r.lines[0].find("\"name\""), std::string::npos);  // a new capture, not a stored one
    // The unpacked file must equal the payload byte for byte.
    EXPECT_EQ(test::ReadAll(Scratch("payload.bin")), payload);

    // More than 1024 levels (as many as a message may hold): the capture keeps the first 1024,
    // as the program does.
    const std::vector<int32_t> many(kMaxCaptureMessageSize / 4 - 1, 560);
    const std::string manyFile = WriteScratch("many.lzh", PackContainer(EncodeCaptureMessagePayload(many, 7))).string();
    r = Exec("--container " + ShellQuote(manyFile) + " --json");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].find("\"count\": 1024"), std::string::npos);
}

// "--unpack -": the unpacked bytes are standard output, the results go to standard error.
TEST_F(VireoDecodeContainer, UnpackToStandardOutput) {
    const std::vector<int32_t> levels = NecLevels({0x00, 0xFF, 0x45, 0xBA});
    const std::vector<uint8_t> payload = EncodeCaptureMessagePayload(levels, 0x01020304);
    const std::string file = WriteScratch("message.lzh", PackContainer(payload)).string();
    ToolRun r = Exec("--container " + ShellQuote(file) + " --json --unpack -");
    EXPECT_EQ(r.status, 0) << r.err;
    // With "-", standard output holds only the raw payload bytes, so the JSON lines have to go to
    // standard error.
    EXPECT_EQ(std::vector<uint8_t>(r.out.begin(), r.out.end()), payload);
    EXPECT_NE(r.err.find("\"key\": 69"), std::string::npos) << r.err;
}

TEST_F(VireoDecodeContainer, PayloadWithoutLevelCountIsAnEvent) {
    // Three bytes are too few to hold a level count.
    const std::vector<uint8_t> tiny{1, 2, 3};
    const std::string file = WriteScratch("tiny.lzh", PackContainer(tiny)).string();
    ToolRun r = Exec("--container " + ShellQuote(file) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // Such a payload is reported as a no-capture event and still exits 0.
    EXPECT_EQ(r.lines[0], "{\"source\": \"" + file + "\", \"event\": \"no-capture\"}");
}

TEST_F(VireoDecodeContainer, RejectedContainersAreErrors) {
    std::vector<uint8_t> badMagic = PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{1, 2}, 3));
    // Index 9 is the last byte of the 10-byte magic, so only the magic check can reject this
    // container. The "huge" bytes carry a right magic followed by a size of 0xFFFFFFFF.
    badMagic[9] = 'X';
    std::vector<uint8_t> huge{'Z', 'e', 'm', 'L', 'Z', 'H', '1', '.', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<uint8_t> good = PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{9000, 4500}, 1));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // Each bad container is followed by a good one. The run exits 2, names the file and the
    // reason, and still decodes the good container.
    for (const Case& c : {Case{"magic.lzh", badMagic, "magic"}, Case{"huge.lzh", huge, "above the limit"},
                          Case{"short.lzh", {'Z', 'e', 'm'}, "magic"}}) {
        const std::string file = WriteScratch(c.name, c.bytes).string();
        const std::string goodFile = WriteScratch("good.lzh", good).string();
        ToolRun r = Exec("--container " + ShellQuote(file) + " --container " + ShellQuote(goodFile) + " --json");
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("rejected"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(r.lines.size(), 1u) << c.name;  // the good container is still decoded
    }
    const std::string empty = WriteScratch("empty", std::vector<uint8_t>{}).string();
    // A record list alone gives --unpack nothing to unpack, so the run is refused.
    ToolRun r = Exec("--records " + ShellQuote(empty) + " --unpack " + ShellQuote(Scratch("x").string()));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--unpack needs a --container input"), std::string::npos) << r.err;
}

// The same rule as the program's socket: the capture message's size limit before unpacking,
// then a payload no sender makes or levels no receiver measures are refused with the reason.
TEST_F(VireoDecodeContainer, WhatCannotBeACaptureIsRefused) {
    // After the magic, offset 10 holds the declared size. Declaring kMaxContainerSize must be
    // refused from the header alone, before any unpacking, because the body is only five 0xFF
    // bytes.
    std::vector<uint8_t> declares16MiB(kContainerMagic.begin(), kContainerMagic.end());
    declares16MiB.resize(kContainerHeaderSize + 5, 0xFF);
    PutU32(&declares16MiB[10], kMaxContainerSize);
    // One extra byte leaves a payload length that is not a whole number of levels.
    std::vector<uint8_t> oddSize = EncodeCaptureMessagePayload(std::vector<int32_t>{9000, 4500, 560}, 5);
    oddSize.push_back(0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"declares16MiB.lzh", declares16MiB, "declares 16777216 bytes"},
        {"oddsize.lzh", PackContainer(oddSize), "no whole number of levels"},
        {"909s.lzh", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{9000, 909000000, 560}, 5)),
         "level 2 is 909000000 us"},
        {"negative.lzh", PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{9000, -4, 560}, 5)),
         "level 2 is -4 us"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteScratch(c.name, c.bytes).string();
        ToolRun r = Exec("--container " + ShellQuote(file) + " --json");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.lines.empty()) << r.out;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    // Random streams behind a right magic almost never unpack to a capture a receiver makes.
    uint32_t x = 99;
    int captures = 0;
    std::string files;
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> c(kContainerMagic.begin(), kContainerMagic.end());
        c.resize(kContainerHeaderSize);
        // The declared sizes step by 37, from 40 up to 40 + 37 * 39 = 1483.
        PutU32(&c[10], 40 + 37 * uint32_t(i));
        for (int k = 0; k < 60; ++k) c.push_back(uint8_t((x = x * 1103515245u + 12345u) >> 16));
        files += " --container " + ShellQuote(WriteScratch("random" + std::to_string(i), c).string());
    }
    ToolRun r = Exec(files + " --json");
    // Any line with levels would be a capture made from noise. Some files are refused, which is
    // why the status is 2.
    for (const auto& line : r.lines) captures += line.find("\"levels\"") != std::string::npos;
    EXPECT_EQ(captures, 0) << r.out;
    EXPECT_EQ(r.status, 2);
}

TEST_F(VireoDecodeContainer, StoredCapturesCarryNameAndStamp) {
    // An NEC capture is given a name encoded in GBK and a time stamp, so both can be checked after
    // a round trip.
    CaptureRecord rec = NewCapture(NecLevels({0x00, 0xFF, 0x12, 0xED}));
    rec.SetNameBytes(Utf8ToGbk("遥控器"));
    rec.month = 3;
    rec.day = 15;
    rec.hour = 14;
    rec.minute = 2;
    rec.second = 9;
    rec.hundredths = 47;
    const std::string wir = WriteScratch("named.wir", CaptureFileBytes(rec)).string();
    const auto recBytes = RecordBytes(rec);
    // The same record as raw record-list bytes, with no capture-file header.
    const std::string lib = WriteScratch("lib", std::vector<uint8_t>(recBytes.begin(), recBytes.end())).string();

    for (const std::string& input : {ShellQuote(wir), "--records " + ShellQuote(lib)}) {
        ToolRun r = Exec(input + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 1u);
        // Both inputs show the name converted back to UTF-8 and the stamp as zero-padded MM-DD
        // hh:mm:ss:hundredths, so month 3 prints as "03" and second 9 as "09".
        EXPECT_NE(r.lines[0].find("\"name\": \"遥控器\", \"taken\": \"03-15 14:02:09:47\""), std::string::npos)
            << r.lines[0];
    }
    // --levels puts the levels into the table too.
    ToolRun r = Exec(ShellQuote(wir) + " --levels");
    // The table prints the capture's line, then a second line of levels.
    ASSERT_EQ(r.lines.size(), 2u);
    // The levels start with the NEC lead and the first mark, the same 9080/4420 lead that the
    // analysis reports.
    EXPECT_NE(r.lines[1].find("levels: 9080 4420 640"), std::string::npos) << r.lines[1];
}

}  // namespace
}  // namespace vireo
