/*
 * Tests user-defined decode schemes. It covers the fixed-size binary record with its byte offsets,
 * its bounded name and split text and a write-read round trip, and the scheme file holding records
 * back to back. It also covers parsing the split text into field widths and DecodeUserScheme. That
 * function matches a capture's lead and mark/space pairs against the scheme's timings scaled by a
 * coefficient, then prints the bits as hex fields of the split widths. Captures come from the
 * pulse-distance helpers, with timings near the scheme's but not equal to them.
 */
#include "decode/user_scheme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/pulse_distance.h"

namespace vireo {
namespace {

// Every decode here is handed this error text and writes it into the output on failure.
const std::string kError = "错误";

// The frames these tests decode: close to, but not exactly, the scheme's own timings.
constexpr test::PulseTiming kFrame{9012, 4480, 565, 555, 1685, 560};

// The scheme has lead 9000/4500, bit timings 560/560/1690, a lead tolerance of 1000, a bit
// tolerance of 200 and the split text "8,8,8,8".
UserScheme NecScheme() { return test::PulseDistanceScheme({9000, 4500, 560, 560, 1690, 0}, 1000, 200, "8,8,8,8"); }

// Lead, the bytes' bits lowest first, and a final burst; durations times `scale`.
CaptureRecord NecCapture(std::vector<uint8_t> bytes, bool finalBurst = true, double scale = 1.0) {
    test::PulseTiming t = kFrame;
    // A zero stop timing leaves out the final burst, which DecodesTheWorkedExample expects to
    // fail.
    if (!finalBurst) t.stop = 0;
    return test::RecordOfLevels(test::PulseDistanceLevels(t, bytes, scale));
}

CaptureRecord Capture(std::vector<int32_t> L) { return test::RecordOfLevels(L); }

// Returns the text instead of the result flag. The text starts as "unchanged", so a decode that
// wrote nothing would show in the result.
std::string Decode(const UserScheme& s, const CaptureRecord& r, float coef = 1.0f, bool* ok = nullptr) {
    std::string text = "unchanged";
    const bool good = DecodeUserScheme(s, r, coef, kError, text);
    if (ok) *ok = good;
    return text;
}

// WriteUserScheme puts 32-bit values at fixed offsets: 9000 and 4500 at 0 and 4, the lead
// tolerance at 8, 1690 at 24 and the bit tolerance at 28. The name starts at 32 and is
// NUL-terminated, ignoreErrorBits sits at 80 and reserved at 81, and the split text starts at 82.
// Two bytes at 182 and 183 hold 1 in this scheme. Writing what ReadUserScheme returns must
// reproduce every byte, and a span ending before byte 183 is refused.
TEST(UserScheme, RecordLayoutAtItsOffsets) {
    UserScheme s = NecScheme();
    s.SetNameBytes("\xB7\xBD\xB0\xB8");  // GBK "方案"
    s.reserved = 0x5A;
    s.ignoreErrorBits = 1;
    std::array<uint8_t, kUserSchemeSize> b{};
    WriteUserScheme(s, b);
    EXPECT_EQ(GetI32(&b[0]), 9000);
    EXPECT_EQ(GetI32(&b[4]), 4500);
    EXPECT_EQ(GetI32(&b[8]), 1000);
    EXPECT_EQ(GetI32(&b[24]), 1690);
    EXPECT_EQ(GetI32(&b[28]), 200);
    EXPECT_EQ(b[32], 0xB7);
    EXPECT_EQ(b[36], 0);
    EXPECT_EQ(b[80], 1);
    EXPECT_EQ(b[81], 0x5A);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[82])), "8,8,8,8");
    EXPECT_EQ(b[182], 1);
    EXPECT_EQ(b[183], 1);
    UserScheme back;
    ASSERT_TRUE(ReadUserScheme(b, back));
    std::array<uint8_t, kUserSchemeSize> again{};
    WriteUserScheme(back, again);
    EXPECT_EQ(again, b);
    EXPECT_EQ(back.NameBytes(), "\xB7\xBD\xB0\xB8");
    EXPECT_FALSE(ReadUserScheme(std::span<const uint8_t>(b.data(), 183), back));
}

// The name keeps at most 47 bytes, and slot 47 stays NUL. A two-byte character that would need
// bytes 47 and 48 is dropped whole, so only the 46 'a' remain. The split text keeps at most 99
// bytes. Both readers stop at the array's end when the record has no NUL.
TEST(UserScheme, NamesAndSplitTextsAreBounded) {
    UserScheme s;
    std::string longName(46, 'a');
    longName += "\xB7\xBD";  // a double-byte character across the 47-byte limit is not split
    s.SetNameBytes(longName);
    EXPECT_EQ(s.NameBytes(), std::string(46, 'a'));
    EXPECT_EQ(s.schemeName[47], '\0');
    s.SetSplitText(std::string(150, '8'));
    EXPECT_EQ(s.SplitText().size(), 99u);
    s.splitText.fill('8');  // a hostile record without its NUL
    EXPECT_EQ(s.SplitText().size(), 99u);
    s.schemeName.fill('x');
    EXPECT_EQ(s.NameBytes().size(), 47u);
}

TEST(UserScheme, FileDropsTrailingPartialRecordAndSavesAtomically) {
    // A folder named after the process id keeps test runs that happen at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("vireo_userdef_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "userdef").string();
    // LoadUserSchemes reads whole records only: a missing file, or later a folder, gives an empty
    // list.
    EXPECT_TRUE(LoadUserSchemes(path).empty());  // missing file: empty block

    std::vector<UserScheme> schemes{NecScheme(), NecScheme()};
    schemes[1].SetNameBytes("second");
    ASSERT_TRUE(SaveUserSchemes(path, schemes));
    EXPECT_EQ(std::filesystem::file_size(path), 2 * kUserSchemeSize);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    {
        // Appending seven bytes leaves a partial record at the end, which loading drops.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "partial";
    }
    auto loaded = LoadUserSchemes(path);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].NameBytes(), "second");
    EXPECT_EQ(loaded[0].SplitText(), "8,8,8,8");

    // A save that cannot write leaves the stored file as it was.
    EXPECT_FALSE(SaveUserSchemes((dir / "missing" / "userdef").string(), schemes));
    std::string error;
    EXPECT_FALSE(SaveUserSchemes((dir / "missing" / "userdef").string(), schemes, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;  // the reason names the path
    EXPECT_TRUE(LoadUserSchemes(dir.string()).empty());  // a folder is no scheme file
    std::filesystem::remove_all(dir);
}

// ParseSplit accepts comma-separated widths from 0 to 32, a leading blank and a single trailing
// comma. It rejects the whole text for an empty item, a leading comma, a second trailing comma, an
// empty text, a width over 32, a sign or a non-digit.
TEST(UserScheme, ParseSplit) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> widths;
    } cases[] = {
        {"8,8,8,8", true, {8, 8, 8, 8}},
        {"8,8,", true, {8, 8}},
        {"4,12", true, {4, 12}},
        {"32", true, {32}},
        {"0", true, {0}},
        {" 8,16", true, {8, 16}},
        {"8,,8", false, {}},
        {",8", false, {}},
        {"", false, {}},
        {"33", false, {}},
        {"-1", false, {}},
        {"8,x", false, {}},
        {"8,8,,", false, {}},
        {",", false, {}},
    };
    for (const auto& c : cases) {
        FieldWidths w;
        EXPECT_EQ(ParseSplit(c.text, w), c.ok) << c.text;
        if (c.ok) {
            // Only the first w.count entries of the width array hold parsed widths.
            std::vector<int> got(w.width.begin(), w.width.begin() + w.count);
            EXPECT_EQ(got, c.widths) << c.text;
        }
    }
}

// The bytes 00 FF 12 ED travel lowest bit first and come back one byte per field of the default
// split.
TEST(UserScheme, DecodesTheWorkedExample) {
    bool ok = false;
    EXPECT_EQ(Decode(NecScheme(), NecCapture({0x00, 0xFF, 0x12, 0xED}), 1.0f, &ok), "00 FF 12 ED ");
    EXPECT_TRUE(ok);
    // without the final burst no level remains after the last pair
    EXPECT_EQ(Decode(NecScheme(), NecCapture({0x00, 0xFF, 0x12, 0xED}, false), 1.0f, &ok), kError);
    EXPECT_FALSE(ok);
    // a repeated frame after the first is not examined
    CaptureRecord twice = NecCapture({1, 2, 3, 4});
    twice.levels[twice.count++] = 40000;
    twice.levels[twice.count++] = 1;
    EXPECT_EQ(Decode(NecScheme(), twice), "01 02 03 04 ");
}

// Example with split "2": a lead of 10000 (or a space of 3500) is exactly the lead tolerance of
// 1000 away from the scheme and still matches. A data mark of 760 against 560 is exactly the bit
// tolerance of 200 away and fails, while 759 passes. The bits 0 then 1, read lowest first, give 2.
TEST(UserScheme, LeadTestIsInclusiveBitTestIsStrict) {
    UserScheme s = NecScheme();
    s.SetSplitText("2");
    // lead exactly leadTolerance away matches
    EXPECT_EQ(Decode(s, Capture({10000, 3500, 560, 560, 560, 1690, 560})), "2 ");
    EXPECT_EQ(Decode(s, Capture({10001, 4500, 560, 560, 560, 1690, 560})), kError);
    // a data level exactly bitTolerance away does not
    EXPECT_EQ(Decode(s, Capture({9000, 4500, 760, 560, 560, 1690, 560})), kError);
    EXPECT_EQ(Decode(s, Capture({9000, 4500, 759, 560, 560, 1690, 560})), "2 ");
    // fewer than three levels with a lead defined
    EXPECT_EQ(Decode(s, Capture({9000, 4500})), kError);
}

// A bit tolerance at or below zero, or a coefficient of zero or less, lets no pair match. With
// INT32_MAX every pair matches logic 0, so the logic-0 test is made before the logic-1 test.
TEST(UserScheme, ToleranceOfZeroOrLessMatchesNothing) {
    UserScheme s = NecScheme();
    CaptureRecord r = NecCapture({0x00, 0xFF, 0x12, 0xED});
    for (int32_t tol : {0, -1, -200, INT32_MIN}) {
        s.bitTolerance = tol;
        EXPECT_EQ(Decode(s, r), kError) << tol;
    }
    s.bitTolerance = 200;
    EXPECT_EQ(Decode(s, r, 0.0f), kError);  // everything scaled to 0
    EXPECT_EQ(Decode(s, r, -1.0f), kError);  // negative timings and tolerances
    s.bitTolerance = INT32_MAX;  // a huge tolerance takes every pair as logic 0
    EXPECT_EQ(Decode(s, r), "00 00 00 00 ");
}

// Setting only the lead space to zero is enough here for decoding to start at level 0. The capture
// is one 560/1690 pair, seven 560/560 pairs and a closing 560 mark.
TEST(UserScheme, WithoutLeadBitsStartAtLevelZero) {
    UserScheme s = NecScheme();
    s.leadSecond = 0;
    s.lsbFirst = 0;
    s.SetSplitText("8");
    // bits 1,0,0,0,0,0,0,0 most significant first give 80, lowest first 01
    std::vector<int32_t> L{560, 1690};
    for (int i = 0; i < 7; ++i) L.insert(L.end(), {560, 560});
    L.push_back(560);
    EXPECT_EQ(Decode(s, Capture(L)), "80 ");
    s.lsbFirst = 1;
    EXPECT_EQ(Decode(s, Capture(L)), "01 ");
}

// The four bytes read the same in either bit order, so most-significant-first decoding prints them
// as sent. Fields are cut in order: 4 bits give "A" and the next 12 give "55A". A width of 0
// prints "0" and takes no bits. Lowest-first at width 32 reverses the byte order.
TEST(UserScheme, FieldWidthsAndDigits) {
    UserScheme s = NecScheme();
    s.lsbFirst = 0;
    CaptureRecord r = NecCapture({0xA5, 0x5A, 0xC3, 0x3C});
    s.SetSplitText("4,12");
    EXPECT_EQ(Decode(s, r), "A 55A ");
    s.SetSplitText("32");
    EXPECT_EQ(Decode(s, r), "A55AC33C ");
    s.SetSplitText("0,4");
    EXPECT_EQ(Decode(s, r), "0 A ");
    s.lsbFirst = 1;
    s.SetSplitText("32");  // lowest first: byte order reversed, no shift at 32
    EXPECT_EQ(Decode(s, r), "3CC35AA5 ");
    for (const char* bad : {"8,,8", ",8", "", "33"}) {
        s.SetSplitText(bad);
        EXPECT_EQ(Decode(s, r), kError) << bad;
    }
    s.SetSplitText("8,8,8,8,8");  // more bits than the capture holds
    EXPECT_EQ(Decode(s, r), kError);
}

// With a zero lead mark no lead is sought. The pairs are 560/1690 (1), a stray 3000/3000 that
// matches neither bit, 560/560 (0) and 560/1690 (1), then a closing mark. The stray pair fails the
// decode unless ignoreErrorBits skips it, and then 1,0,1 read highest first give 5.
TEST(UserScheme, IgnoreErrorBitsSkipsStrayPairs) {
    UserScheme s = NecScheme();
    s.leadFirst = 0;
    s.lsbFirst = 0;
    s.SetSplitText("3");
    CaptureRecord r = Capture({560, 1690, 3000, 3000, 560, 560, 560, 1690, 560});
    EXPECT_EQ(Decode(s, r), kError);
    s.ignoreErrorBits = 1;
    EXPECT_EQ(Decode(s, r), "5 ");
}

TEST(UserScheme, CoefficientScalesTimingsAndTolerances) {
    // The capture is built at twice the frame timings, so it matches only when the coefficient
    // doubles the scheme's timings and tolerances.
    CaptureRecord r = NecCapture({0x00, 0xFF, 0x12, 0xED}, true, 2.0);
    EXPECT_EQ(Decode(NecScheme(), r, 1.0f), kError);
    EXPECT_EQ(Decode(NecScheme(), r, 2.0f), "00 FF 12 ED ");
}

// The list overload rejects index 1 (past the single scheme) and -1 with the caller's error text.
// A count far beyond the record still decodes the frame.
TEST(UserScheme, ErrorTextFollowsTheCallerAndIndexIsChecked) {
    std::vector<UserScheme> schemes{NecScheme()};
    std::string text;
    EXPECT_FALSE(DecodeUserScheme(schemes, 1, NecCapture({1, 2, 3, 4}), 1.0f, "Error", text));
    EXPECT_EQ(text, "Error");
    EXPECT_FALSE(DecodeUserScheme(schemes, -1, NecCapture({1, 2, 3, 4}), 1.0f, "Error", text));
    EXPECT_TRUE(DecodeUserScheme(schemes, 0, NecCapture({1, 2, 3, 4}), 1.0f, "Error", text));
    CaptureRecord hostile = NecCapture({1, 2, 3, 4});
    hostile.count = 100000;  // bounded to the 1024 levels of the record
    EXPECT_TRUE(DecodeUserScheme(schemes, 0, hostile, 1.0f, "Error", text));
}

}  // namespace
}  // namespace vireo
