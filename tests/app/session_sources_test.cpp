// The session's other sources: a kernel IR receiver (driven by a FIFO of mode2 words, as
// without hardware) placed and decoded like the sampler, and signals pasted as text.
#include <fcntl.h>
#include <linux/lirc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/session.h"
#include "app/session_recorder.h"
#include "support/temp_dir.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

using test::EditSampler;

std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }

void Append(std::vector<uint32_t>& words, const std::vector<int32_t>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        words.push_back((i % 2 ? LIRC_MODE2_SPACE : LIRC_MODE2_PULSE) | uint32_t(levels[i]));
}

TEST(SessionSources, AKernelReceiverOnAFifoPlacesAndDecodesTwoCaptures) {
    test::TempDir dir;
    const std::string fifo = dir.File("lirc0");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Session wb(dir.path());
    wb.Start();
    wb.SetReceivers({{"LIRC0", fifo}});
    EditSampler(wb, [&](SamplerSettings& g) { g.port = kPortCount; });  // the first entry after COM8
    EXPECT_EQ(wb.Live().SelectedDevicePath(), fifo);
    ASSERT_TRUE(wb.SwitchSampler(true));
    EXPECT_TRUE(wb.Live().ReceiverOn());
    const int w = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(w, 0);
    std::vector<uint32_t> words;
    Append(words, Nec(0x1A));
    words.push_back(LIRC_MODE2_TIMEOUT | 32000);
    Append(words, Nec(0x2B));
    ASSERT_EQ(::write(w, words.data(), words.size() * 4), ssize_t(words.size() * 4));
    ::close(w);
    wb.PollReceiver();
    ASSERT_EQ(wb.GetLibrary().History().Count(), 2u);
    EXPECT_EQ(wb.Road().Lane(0).protocolRow, 7);
    EXPECT_EQ(wb.Road().Lane(0).keyCode, 0x2B);
    // All 88 rows are tried for a receiver (the port index rule of older boards does not apply).
    EXPECT_EQ(wb.Decoding().options.portIndex, 0);
    wb.SwitchSampler(false);
    EXPECT_FALSE(wb.Live().ReceiverOn());
}

TEST(SessionSources, SignalsAsTextArePlacedAsOpenedFiles) {
    test::TempDir dir;
    Session wb(dir.path());
    wb.Start();
    wb.Lanes().SetMenuLane(2);
    wb.Lanes().SetMode(SourceMode::File);
    std::string mode2;
    const auto nec = Nec(0x44);
    for (std::size_t i = 0; i < nec.size(); ++i) mode2 += (i % 2 ? "space " : "pulse ") + std::to_string(nec[i]) + "\n";
    EXPECT_TRUE(wb.Lanes().PlaceSignalText(mode2));
    EXPECT_EQ(wb.Road().Lane(2).keyCode, 0x44);
    EXPECT_EQ(wb.GetLibrary().History().Count(), 0u);  // an opened file, not a sampler capture
    // The lane back as Pronto reads in again to the same codes.
    const std::string pronto = wb.Lanes().LaneText(2, IrFormat::Pronto);
    ASSERT_EQ(pronto.rfind("0000 ", 0), 0u);
    EXPECT_TRUE(wb.Lanes().PlaceSignalText(pronto));
    EXPECT_EQ(wb.Road().Lane(2).keyCode, 0x44);
    EXPECT_FALSE(wb.Lanes().PlaceSignalText("just some words"));
    // Exported to a file and opened again: the same codes.
    ASSERT_TRUE(wb.Lanes().ExportLane(2, IrFormat::Flipper, dir.File("lane.ir")));
    EXPECT_FALSE(wb.Lanes().ExportLane(2, IrFormat::Flipper, dir.File("lane.ir/x")));  // a path under a file
    EXPECT_TRUE(wb.Lanes().OpenCaptureFile(dir.File("lane.ir"), 3));
    EXPECT_EQ(wb.Road().Lane(3).keyCode, 0x44);
}

TEST(SessionSources, AFileOfSeveralSignalsPlacesTheFirstAndListsThemAll) {
    test::TempDir dir;
    std::string flipper = "Filetype: IR signals file\nVersion: 1\n";
    for (uint8_t key : {0x01, 0x02, 0x03}) {
        flipper += "#\nname: Key" + std::to_string(key) + "\ntype: raw\nfrequency: 38000\nduty_cycle: 0.330000\ndata:";
        for (int32_t v : Nec(key)) flipper += " " + std::to_string(v);
        flipper += "\n";
    }
    const std::string path = dir.File("remote.ir");
    { std::ofstream(path) << flipper; }
    test::Recorder told;
    Session wb(dir.path());
    told.Attach(wb);
    wb.Start();
    ASSERT_TRUE(wb.Lanes().OpenCaptureFile(path, 2));  // into lane 2, which becomes a file lane
    EXPECT_EQ(wb.Road().Lane(2).keyCode, 0x01);
    ASSERT_EQ(wb.Lanes().OpenedSignals().size(), 3u);
    EXPECT_EQ(wb.Lanes().OpenedSignals()[1].name, "Key2");
    EXPECT_EQ(told.openedSignalsChanges, 1);
    ASSERT_EQ(told.messages.size(), 1u);  // how many more the file holds
    EXPECT_TRUE(wb.Lanes().PlaceOpenedSignal(2));
    EXPECT_EQ(wb.Road().Lane(2).keyCode, 0x03);
    EXPECT_FALSE(wb.Lanes().PlaceOpenedSignal(3));
    wb.SetListener(nullptr);
}

}  // namespace
}  // namespace vireo
