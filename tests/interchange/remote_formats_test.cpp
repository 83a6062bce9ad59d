// Exports for the tools that send signals: how a capture is described (coded or raw, a known
// protocol's fields), the LIRC configuration and the Broadlink packets read back as written,
// and what each send-statement format writes for a known protocol, a raw capture and an
// air-conditioner frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "interchange/coded_signal.h"
#include "interchange/lircd_conf.h"
#include "interchange/remote_formats.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

using test::NecLevels;

// A bi-phase remote of the second kind (header, double-length trailer), 37 bits, as a LIRC
// configuration describes one.
LircRemote Rc6Remote() {
    LircRemote r;
    r.flags = lircflag::kRc6;
    r.bits = 16;
    r.header = {2667, 889};
    r.one = r.zero = {444, 444};
    // Twenty-one bits of pre-data and sixteen of code make the 37-bit frame; the RC-6 case below
    // expects the value (0x037FF0 << 16) | 0xFBF3, so the pre-data is sent ahead of the code.
    r.preBits = 21;
    r.preData = 0x037FF0;
    return r;
}

// RC-5 as sent: lead, 13 bits (field, toggle, address 5, command 6).
LircRemote Rc5Remote() {
    LircRemote r;
    r.flags = lircflag::kRc5;
    r.bits = 13;
    // The value 0x1000 | (5 << 6) | 0x0C sets bit 12 (field), leaves bit 11 (toggle) clear, and
    // puts address 5 in bits 10..6 and command 12 in bits 5..0.
    r.plead = 889;
    r.one = r.zero = {889, 889};
    return r;
}

// Sony-style: the burst carries the bit, 12 bits, no trail.
std::vector<int32_t> SonyLevels(uint32_t value12) {
    std::vector<int32_t> L = {2400, 600};
    // Bits go highest first, each as a burst and then a 600 us gap; the last gap is removed below,
    // so 12 bits give 2 + 24 - 1 = 25 levels.
    for (int i = 11; i >= 0; --i) {
        L.push_back((value12 >> i) & 1 ? 1200 : 600);
        L.push_back(600);
    }
    L.pop_back();
    return L;
}

// A Samsung-style frame: 4500/4500 header, address 07 twice, command 02 and its complement.
std::vector<int32_t> SamsungLevels() {
    // Bits go lowest first, so the bytes as sent read 0xE0 0xE0 0x40 0xBF; that is the 0xE0E040BF
    // the ESP8266 export is expected to write.
    std::vector<int32_t> L = {4500, 4500};
    for (uint8_t byte : {0x07, 0x07, 0x02, 0xFD})
        for (int i = 0; i < 8; ++i) {
            L.push_back(560);
            L.push_back((byte >> i) & 1 ? 1690 : 560);
        }
    // The closing burst gives 2 + 64 + 1 = 67 levels.
    L.push_back(560);
    return L;
}

// True only for equal lengths where every pair differs by at most slack; the bound is inclusive.
bool Close(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int32_t slack) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > slack) return false;
    return true;
}

// Both must be describable, of the same kind and width, and the first must carry a toggle bit;
// each value is masked with its own toggle mask before the two are compared.
bool SameCodeButToggle(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    const auto x = DescribeCoded(a), y = DescribeCoded(b);
    return x && y && x->kind == y->kind && x->bits == y->bits && x->toggleMask != 0 &&
           (x->value & ~x->toggleMask) == (y->value & ~y->toggleMask);
}

TEST(CodedSignal, DescribesEachKindAndNamesTheKnownProtocols) {
    struct Case {
        const char* label;
        std::vector<int32_t> levels;
        CodedKind kind;
        int bits;
        uint64_t value;
        const char* protocol;
        uint32_t address, command;
    };
    const std::vector<Case> cases = {
        {"NEC", NecLevels({0x04, 0xFB, 0x08, 0xF7}), CodedKind::SpaceEncoded, 32, 0x20DF10EF, "NEC", 0x04, 0x08},
        {"NEC, 16-bit address", NecLevels({0x34, 0x12, 0x08, 0xF7}), CodedKind::SpaceEncoded, 32, 0x2C4810EF, "NEC",
         0x1234, 0x08},
        {"Sony 12", SonyLevels(0xA90 >> 0), CodedKind::SpaceEncoded, 12, 0xA90, "SONY", 1, 0x15},
        {"RC-5", LircEncode(Rc5Remote(), 0x1000 | (5 << 6) | 0x0C), CodedKind::Rc5, 13, 0x1000 | (5 << 6) | 0x0C, "RC5",
         5, 0x0C},
        {"RC-6 37 bits", LircEncode(Rc6Remote(), 0xFBF3), CodedKind::Rc6, 37, (uint64_t(0x037FF0) << 16) | 0xFBF3,
         "RC6_MCE", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto coded = DescribeCoded(c.levels);
        ASSERT_TRUE(coded.has_value());
        EXPECT_EQ(coded->kind, c.kind);
        EXPECT_EQ(coded->bits, c.bits);
        EXPECT_EQ(coded->value, c.value);
        // Re-encoding the description must give back the levels to within 1 us.
        EXPECT_TRUE(Close(CodedLevels(*coded), c.levels, 1));
        const auto known = RecogniseKnown(*coded);
        ASSERT_TRUE(known.has_value());
        EXPECT_EQ(known->protocol, c.protocol);
        // Address and command are checked only for the protocols other than RC6_MCE.
        if (known->protocol != "RC6_MCE") {
            EXPECT_EQ(known->address, c.address);
            EXPECT_EQ(known->command, c.command);
        }
    }
    // No frame of these kinds: three different gaps, too few levels, a gap first of all.
    EXPECT_FALSE(DescribeCoded(std::vector<int32_t>{500, 500, 500, 1000, 500, 2000, 500, 500, 500, 1000, 500}));
    EXPECT_FALSE(DescribeCoded(std::vector<int32_t>{9000, 4500, 560}));
    EXPECT_FALSE(DescribeCoded(std::vector<int32_t>{}));
}

TEST(LircConfig, ReadsCodedAndRawRemotesAndSendsThemAsLircdDoes) {
    const std::string conf =
        "# a comment\n"
        "begin remote\n"
        "  name  tv\n  bits 16\n  flags SPACE_ENC|CONST_LENGTH|REVERSE\n"
        "  header 9000 4500\n  one 560 1690\n  zero 560 560\n  ptrail 560\n"
        "  pre_data_bits 8\n  pre_data 0x04\n  gap 108000\n"
        "  begin codes\n    KEY_POWER 0x08F7   # trailing comment\n    BAD\n  end codes\n"
        "end remote\n"
        "begin remote\n  name raw\n  flags RAW_CODES\n  gap 40000\n"
        "  begin raw_codes\n    name KEY_A\n      900 450 600\n      500 600\n    name KEY_B\n 100 200 300 400\n"
        "  end raw_codes\nend remote\n"
        "begin remote\n  name odd\n  bits 8\n  flags RCMM\n  begin codes\n  X 0x1\n  end codes\nend remote\n";
    const LircReadResult read = ReadLircConfig(conf);
    // The RCMM remote is still read; it is only unsendable.
    ASSERT_EQ(read.remotes.size(), 3u);
    ASSERT_EQ(read.errors.size(), 1u);
    // Lines count from 1 and include the leading comment line, so BAD is the fifteenth.
    EXPECT_EQ(read.errors[0].line, 15);  // "BAD" has no code
    EXPECT_FALSE(read.remotes[2].Sendable());

    const IrReadResult signals = LircSignals(conf);
    // Two raw codes come from the raw remote and one from tv. The odd remote's X gives no signal.
    ASSERT_EQ(signals.items.size(), 3u);
    EXPECT_EQ(signals.items[1].name, "raw KEY_A");
    // Raw timings may run over several lines, and the lines are joined in order.
    EXPECT_EQ(signals.items[1].levels, (std::vector<int32_t>{900, 450, 600, 500, 600}));
    // Four numbers end on a gap, and a signal ends on a burst.
    EXPECT_EQ(signals.items[2].levels, (std::vector<int32_t>{100, 200, 300}));  // the final gap goes
    EXPECT_EQ(signals.items[0].name, "tv KEY_POWER");
    const auto coded = DescribeCoded(signals.items[0].levels);
    ASSERT_TRUE(coded);
    // Eight bits of pre-data plus sixteen bits of code.
    EXPECT_EQ(coded->bits, 24);
    // Reversed bitwise, 0x04 becomes 0x20 and 0x08F7 becomes 0xEF10, giving 0x20EF10.
    EXPECT_EQ(coded->value, 0x20EF10u);  // REVERSE: 0x04 and 0x08F7, each sent first bit lowest
    EXPECT_EQ(coded->header, (LevelPair{9000, 4500}));
    EXPECT_EQ(coded->ptrail, 560);
    EXPECT_FALSE(signals.Ok());  // the unsupported remote is reported
}

TEST(LircConfig, ExportReadsBackAsTheCapturesWithTheirNames) {
    std::vector<ExportCapture> caps = {
        {"POWER", 38000, NecLevels({0x04, 0xFB, 0x08, 0xF7}), true},
        {"vol up", 38000, NecLevels({0x04, 0xFB, 0x02, 0xFD}), true},
        {"", 36000, LircEncode(Rc5Remote(), 0x1000 | (5 << 6) | 0x0C), true},
        {"odd", 40000, {3000, 1000, 200, 300, 700, 1200, 200, 2500, 900}, false},
        {"POWER", 38000, LircEncode(Rc6Remote(), 0xFBF3), false},
    };
    // The remote name's space becomes an underscore. Coded remotes are numbered from 1, and the
    // raw capture goes into a remote of its own.
    const RemoteExport out = WriteRemoteFormat(RemoteFormat::Lircd, caps, "my remote");
    const LircReadResult read = ReadLircConfig(out.text);
    ASSERT_TRUE(read.errors.empty()) << out.text;
    // Both NEC captures share one remote, since they have the same address.
    ASSERT_EQ(read.remotes.size(), 4u) << out.text;  // NEC, RC-5, RC-6 coded; one raw
    EXPECT_EQ(read.remotes[0].name, "my_remote_1");
    EXPECT_EQ(read.remotes[0].preBits, 17);  // address, its complement and the shared first bit
    EXPECT_EQ(read.remotes[3].name, "my_remote_raw");
    const IrReadResult back = LircSignals(out.text);
    ASSERT_TRUE(back.Ok());
    ASSERT_EQ(back.items.size(), caps.size());
    std::vector<std::string> names;
    for (const IrSignal& s : back.items) names.push_back(s.name);
    // A space becomes an underscore. The nameless third capture is named KEY_ followed by its
    // 1-based position, and a second POWER gets the suffix _2.
    EXPECT_EQ(names, (std::vector<std::string>{"my_remote_1 POWER", "my_remote_1 vol_up", "my_remote_2 KEY_3",
                                               "my_remote_3 POWER_2", "my_remote_raw odd"}));
    // A coded export is rebuilt from the config's timings, so it need only be close to the
    // capture.
    EXPECT_TRUE(Close(back.items[0].levels, caps[0].levels, 60));
    // The bi-phase remotes carry a toggle bit, which lircd sets on a first press.
    EXPECT_NE(read.remotes[1].toggleMask, 0u);
    // Only the toggle bit may differ from the capture. The RC-6 capture is the fifth, but it reads
    // back fourth because its remote comes after RC-5.
    EXPECT_TRUE(SameCodeButToggle(back.items[2].levels, caps[2].levels));
    EXPECT_TRUE(SameCodeButToggle(back.items[3].levels, caps[4].levels));
    // A raw capture comes back exactly, carrier included.
    EXPECT_EQ(back.items[4].levels, caps[3].levels);
    EXPECT_EQ(back.items[4].carrierHz, 40000u);
}

TEST(Broadlink, PacketsReadBackWithinOneUnit) {
    const std::vector<int32_t> levels = {9000, 4500, 560, 560, 560, 1690, 560, 40000, 560};
    const std::string packet = BroadlinkPacket(levels);
    const auto back = ReadBroadlinkPacket(packet);
    ASSERT_TRUE(back);
    // Packet timings are quantised, so each level may move by up to 16 us.
    EXPECT_TRUE(Close(*back, levels, 16));
    EXPECT_FALSE(ReadBroadlinkPacket("not base64!"));
    // This decodes as base64 but holds no IR packet.
    EXPECT_FALSE(ReadBroadlinkPacket("AAAA"));  // no IR packet

    std::vector<ExportCapture> caps = {{"a \"quoted\" key", 0, levels, false}, {"", 0, NecLevels({1, 2, 3, 4}), true}};
    const IrReadResult read = ReadBroadlinkJson(WriteRemoteFormat(RemoteFormat::Broadlink, caps).text);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.items.size(), 2u);
    // Both the spaces and the quotes are replaced by underscores.
    EXPECT_EQ(read.items[0].name, "a__quoted__key");
    // A nameless capture is named after its 1-based position.
    EXPECT_EQ(read.items[1].name, "KEY_2");
    EXPECT_TRUE(Close(read.items[1].levels, caps[1].levels, 16));
}

TEST(SendStatements, KnownProtocolsRawCapturesAndAirConditionerFrames) {
    std::vector<int32_t> air = {3000, 1500};
    // Nine bytes 0xC4..0xCC are sent lowest bit first with a 3000/1500 header, a 450 us burst and
    // a 1300/420 us gap for 1/0, and a final burst. No known protocol fits this frame.
    for (int byte = 0; byte < 9; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            air.push_back(450);
            air.push_back(((0xC4 + byte) >> bit) & 1 ? 1300 : 420);
        }
    air.push_back(450);
    // The five captures cover NEC, a raw capture, Samsung, the air-conditioner frame and Sony.
    const std::vector<ExportCapture> caps = {
        {"POWER", 38000, NecLevels({0x04, 0xFB, 0x08, 0xF7}), true},
        {"1 raw", 38000, {3000, 1000, 200, 300, 700, 1200, 200}, false},
        {"tv power", 38000, SamsungLevels(), true},
        {"AC", 38000, air, false},
        {"tv", 38000, SonyLevels(0xA90), true},
    };
    struct Expect {
        RemoteFormat format;
        std::vector<std::string> pieces;
    };
    const std::vector<Expect> expected = {
        {RemoteFormat::Arduino,
         {"void send_POWER() {\n  IrSender.sendNEC(0x04, 0x08, 0);", "void send_key_1_raw()",
          "static const uint16_t raw[] = {3000, 1000, 200, 300, 700, 1200, 200};\n  IrSender.sendRaw(raw, 7, 38);",
          "IrSender.sendSony(0x01, 0x15, 0, 12);", "IrSender.sendSamsung(0x0707, 0x02, 0);"}},
        {RemoteFormat::Esp8266,
         {"irsend.sendNEC(0x20DF10EFULL, 32);", "rawData[7] = {3000, 1000, 200, 300, 700, 1200, 200};",
          "static const uint8_t state[9] = {0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC};",
          "irsend.sendGeneric(3000, 1500, 450, 1300, 450, 420, 450, 40000, state, 9, 38000, false, 0, 50);",
          "irsend.sendSony(0xA90ULL, 12, 2);"}},
        {RemoteFormat::Esphome,
         {"name: \"POWER\"", "transmit_nec:\n          address: 0xFB04\n          command: 0xF708",
          "transmit_raw:\n          carrier_frequency: 38000Hz\n          code: [3000, -1000, 200, -300, 700, -1200, "
          "200]",
          "transmit_sony:\n          data: 0xA90\n          nbits: 12"}},
        {RemoteFormat::Tasmota,
         {"IRsend {\"Protocol\":\"NEC\",\"Bits\":32,\"Data\":\"0x20DF10EF\"}",
          "IRsend 38000,3000,1000,200,300,700,1200,200", "{\"Protocol\":\"SONY\",\"Bits\":12,\"Data\":\"0xA90\"}"}},
        {RemoteFormat::Irdb,
         {"functionname,protocol,device,subdevice,function\nPOWER,NEC1,4,-1,8\ntv "
          "power,NECx1,7,7,2\ntv,Sony12,1,-1,21\n"}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::string(RemoteFormatName(e.format)));
        const RemoteExport out = WriteRemoteFormat(e.format, caps);
        // Each expected piece only has to appear somewhere in the output text.
        for (const std::string& piece : e.pieces)
            EXPECT_NE(out.text.find(piece), std::string::npos) << piece << "\n" << out.text;
    }
    EXPECT_EQ(WriteRemoteFormat(RemoteFormat::Irdb, caps).notes.size(), 2u);  // raw and the AC frame
    EXPECT_NE(WriteRemoteFormat(RemoteFormat::Esp8266, caps).text.find("irsend.sendSAMSUNG(0xE0E040BFULL, 32);"),
              std::string::npos);
    // Each format's name must map back to that same format.
    for (RemoteFormat f : kRemoteFormats) EXPECT_EQ(RemoteFormatFromName(RemoteFormatName(f)), f);
    // An unknown name gives no format.
    EXPECT_FALSE(RemoteFormatFromName("pronto"));
}

}  // namespace
}  // namespace vireo
