// The kernel-receiver source driven without hardware: mode2 words written into a FIFO (or a
// file) come out as captures that decode like the remote that sent them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/lirc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "decode/decode_driver.h"
#include "decode/decode_workspace.h"
#include "sampler/lirc_receiver.h"
#include "store/capture_record.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

// Captures and carriers are pushed together, so index i of each belongs to the same capture;
// reasons for a lost source are kept apart in gone.
struct Collected : LircCaptureListener {
    std::vector<std::vector<int32_t>> captures;
    std::vector<uint32_t> carriers;
    std::vector<std::string> gone;
    // The levels are copied out so the test can compare them after Poll or FeedWord has returned.
    void OnLircCapture(std::span<const int32_t> levels, uint32_t carrierHz) override {
        captures.emplace_back(levels.begin(), levels.end());
        carriers.push_back(carrierHz);
    }
    void OnLircGone(const std::string& reason) override { gone.push_back(reason); }
};

// Row 7 (uPD6121G, NEC timing), as a remote sends it.
const std::vector<int32_t> kNec = {9107, 4434, 643, 454,  672, 486,  626, 455,  640, 461,  666, 480,  676, 483,
                                   625,  454,  627, 462,  631, 1600, 603, 1617, 679, 1587, 626, 1622, 614, 1609,
                                   648,  1565, 650, 1624, 678, 1586, 673, 448,  655, 1575, 679, 489,  655, 510,
                                   606,  1608, 672, 460,  663, 456,  642, 512,  615, 1564, 666, 497,  656, 1635,
                                   661,  1573, 675, 489,  680, 1588, 616, 1562, 634, 1571, 677};
// Row 1 (SAA3010 RC-5).
const std::vector<int32_t> kRc5 = {828, 870, 825, 820, 1697, 815,  828,  1663, 1695, 1669,
                                   843, 826, 850, 867, 1646, 1637, 1700, 1636, 833};

// Even positions become pulse words and odd ones space words, with the level in the low bits, so a
// list starting with a pulse (9107 for kNec) keeps its alternation.
void AppendFrame(std::vector<uint32_t>& words, const std::vector<int32_t>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        words.push_back((i % 2 == 0 ? LIRC_MODE2_PULSE : LIRC_MODE2_SPACE) | uint32_t(levels[i]));
}

// Each word is written as its four in-memory bytes, and the ASSERT requires the whole buffer to go
// out in one write.
void WriteWords(int fd, const std::vector<uint32_t>& words) {
    const auto bytes = reinterpret_cast<const char*>(words.data());
    ASSERT_EQ(::write(fd, bytes, words.size() * 4), ssize_t(words.size() * 4));
}

// Each call starts from a fresh DecodeState and workspace, so decoding one capture cannot change
// what another decodes to.
Channel Decoded(const std::vector<int32_t>& levels) {
    DecodeState state;
    Channel ch;
    ch.capture = NewCapture(levels);
    DecodeWorkspace ws;
    DecodeChannel(state, ws, ch, "Error", nullptr);
    return ch;
}

TEST(LircReceiver, FifoOfTwoFramesWithATimeoutBetweenGivesTwoCapturesThatDecode) {
    test::TempDir tmp;
    const std::string fifo = tmp.File("lirc0");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LircReceiver rx;
    std::string error;
    ASSERT_TRUE(rx.Open(fifo, 32000, error)) << error;
    EXPECT_FALSE(rx.IsDevice());
    EXPECT_EQ(rx.Features(), 0u);  // the device controls were skipped
    // Opening a FIFO for writing blocks until it has a reader, so this line relies on Open having
    // already opened the read end.
    const int w = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(w, 0);

    // The long leading space and the carrier report come before any pulse; the space opens no
    // capture, and the 38000 ends up on the NEC capture, as checked below.
    std::vector<uint32_t> words = {LIRC_MODE2_SPACE | 0xFFFFFF, LIRC_MODE2_FREQUENCY | 38000};
    AppendFrame(words, kNec);
    words.push_back(LIRC_MODE2_TIMEOUT | 32000);
    words.push_back(LIRC_MODE2_SPACE | 100000);  // idle time before the next press
    AppendFrame(words, kRc5);
    // The second frame arrives in two reads, split inside a word.
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    // Holding back the last 6 bytes withholds the final word and the last two bytes of the word
    // before it, so the receiver has to keep a partial word between reads.
    const std::size_t size = words.size() * 4;
    // Everything up to the split is written, which includes the timeout that closes the NEC frame.
    ASSERT_EQ(::write(w, bytes, size - 6), ssize_t(size - 6));
    Collected got;
    EXPECT_EQ(rx.Poll(got), 1);  // the timeout ends the first frame; the second is still open
    ASSERT_EQ(::write(w, bytes + size - 6, 6), 6);
    ::close(w);  // the writer stops: the second frame is complete
    // Once the writer has closed, the rest of the RC-5 frame is read and the capture is ended.
    EXPECT_EQ(rx.Poll(got), 1);
    EXPECT_TRUE(got.gone.empty());  // a FIFO without a writer is not a vanished device
    EXPECT_TRUE(rx.IsOpen());

    ASSERT_EQ(got.captures.size(), 2u);
    EXPECT_EQ(got.captures[0], kNec);
    EXPECT_EQ(got.carriers[0], 38000u);
    EXPECT_EQ(got.captures[1], kRc5);
    EXPECT_EQ(got.carriers[1], 0u);  // a carrier report belongs to its own capture
    // The NEC capture must decode to the same row and key as the original levels, so the receiver
    // must have changed no level.
    const Channel nec = Decoded(got.captures[0]);
    EXPECT_EQ(nec.protocolRow, 7);
    EXPECT_EQ(nec.protocolRow, Decoded(kNec).protocolRow);
    EXPECT_EQ(nec.keyCode, Decoded(kNec).keyCode);
    EXPECT_EQ(Decoded(got.captures[1]).protocolRow, 1);
}

// FeedWord is driven directly with no file behind it. The first two cases place the default
// cut-off at 32000 or above and below 40000.
TEST(LircReceiver, WordsEndCapturesAsTheCutOffSays) {
    struct Case {
        const char* label;
        std::vector<uint32_t> words;
        std::vector<std::vector<int32_t>> captures;
    };
    // In the third case, pulses of 400 and 500 merge into 900 and spaces of 200 and 250 into 450,
    // while the trailing 700 space is dropped at the timeout.
    const uint32_t P = LIRC_MODE2_PULSE, S = LIRC_MODE2_SPACE;
    const std::vector<Case> cases = {
        {"a space beyond the cut-off ends a capture and is not kept",
         {P | 900, S | 450, P | 500, S | 40000, P | 300, LIRC_MODE2_TIMEOUT},
         {{900, 450, 500}, {300}}},
        {"a space of exactly the cut-off stays inside",
         {P | 900, S | 32000, P | 500, LIRC_MODE2_TIMEOUT},
         {{900, 32000, 500}}},
        {"pulses or spaces in a row add up; a last short space is dropped",
         {P | 400, P | 500, S | 200, S | 250, P | 600, S | 700, LIRC_MODE2_TIMEOUT},
         {{900, 450, 600}}},
        {"an overflow throws away the capture it broke",
         {P | 900, S | 450, LIRC_MODE2_OVERFLOW, P | 700, LIRC_MODE2_TIMEOUT},
         {{700}}},
        {"timeouts and spaces alone give nothing", {LIRC_MODE2_TIMEOUT, S | 500, LIRC_MODE2_TIMEOUT}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LircReceiver rx;
        Collected got;
        // Only the timeout words inside each case end captures; EndCapture is not called here.
        for (uint32_t word : c.words) rx.FeedWord(word, got);
        EXPECT_EQ(got.captures, c.captures);
    }
}

// 1500 alternating levels of 500 never reach a space beyond the cut-off, so nothing ends the
// capture until EndCapture flushes it, and only the first 1024 levels are kept.
TEST(LircReceiver, ACaptureKeepsItsFirst1024Levels) {
    LircReceiver rx;
    Collected got;
    for (int i = 0; i < 1500; ++i) rx.FeedWord((i % 2 == 0 ? LIRC_MODE2_PULSE : LIRC_MODE2_SPACE) | 500, got);
    rx.EndCapture(got);
    ASSERT_EQ(got.captures.size(), 1u);
    EXPECT_EQ(got.captures[0].size(), 1024u);
}

// With a regular file there is no timeout word, so the end of the file ends the capture; the
// second Poll finds no new data and reports 0.
TEST(LircReceiver, AFileOfWordsIsReadToItsEnd) {
    test::TempDir tmp;
    std::vector<uint32_t> words;
    AppendFrame(words, kRc5);
    {
        const int fd = ::open(tmp.File("words").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        WriteWords(fd, words);
        ::close(fd);
    }
    LircReceiver rx;
    std::string error;
    ASSERT_TRUE(rx.Open(tmp.File("words"), 32000, error)) << error;
    Collected got;
    EXPECT_EQ(rx.Poll(got), 1);
    EXPECT_EQ(rx.Poll(got), 0);
    ASSERT_EQ(got.captures.size(), 1u);
    EXPECT_EQ(got.captures[0], kRc5);
}

// Each kind of refusal gives its own message: any text for a missing path, an exact message for a
// folder, and a LIRC-specific one for a character device without LIRC controls; after all three
// failures the receiver is still closed.
TEST(LircReceiver, OpenRefusesWhatIsNoReceiver) {
    test::TempDir tmp;
    LircReceiver rx;
    std::string error;
    EXPECT_FALSE(rx.Open(tmp.File("missing"), 32000, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(rx.Open(tmp.path(), 32000, error));  // a folder
    EXPECT_EQ(error, "not a LIRC device, FIFO or file");
    EXPECT_FALSE(rx.Open("/dev/null", 32000, error));  // a character device without LIRC controls
    EXPECT_NE(error.find("not a LIRC receiver"), std::string::npos);
    EXPECT_FALSE(rx.IsOpen());
}

TEST(LircReceiver, ReceiversAreListedByNumberAndLabelsMapToPaths) {
    // Labels are matched without regard to case and must end in a number ("LIRC" and "COM1" give
    // an empty path). The directory defaults to /dev, and a second argument replaces it.
    EXPECT_EQ(LircDevicePath("LIRC0"), "/dev/lirc0");
    EXPECT_EQ(LircDevicePath("lirc12", "/x"), "/x/lirc12");
    EXPECT_EQ(LircDevicePath("COM1"), "");
    EXPECT_EQ(LircDevicePath("LIRC"), "");
    test::TempDir tmp;
    ::close(::open(tmp.File("lirc0").c_str(), O_WRONLY | O_CREAT, 0600));  // not a character device
    // Only character devices are listed, so a regular file named lirc0 is skipped.
    EXPECT_TRUE(ListLircReceivers(tmp.path()).empty());
    // Every receiver that is listed must map back from its label to its own path, which ties the
    // two functions together.
    for (const auto& d : ListLircReceivers()) {  // whatever this machine has
        EXPECT_EQ(LircDevicePath(d.label), d.path);
    }
}

}  // namespace
}  // namespace vireo
