// The session without a window: sampler bytes in, captures placed by mode and scroll chain,
// decoded, appended to the history; settings and lists saved at close and read again; the
// scheduling of steps; and the rules that keep stored files from being lost.
#include "app/session.h"
#include "app/session_recorder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "decode/protocol_table.h"
#include "sampler/packet_encoder.h"
#include "store/ini_file.h"
#include "support/temp_dir.h"
#include "support/whole_file.h"
#include "support/pulse_distance.h"

namespace vireo {
namespace {

using test::Recorder;

using test::EditDecode;
using test::EditSampler;
using test::EditView;
using test::EditWindow;

using test::TempDir;

// The sampler's device as the session sees it: records what was opened and written.
struct FakePort : SamplerPort {
    bool open = false;
    bool refuse = false;
    std::string path;
    std::vector<std::vector<uint8_t>> writes;
    bool Open(const std::string& devicePath, std::string* error) override {
        path = devicePath;
        if (refuse) {
            if (error) *error = "refused";
            return false;
        }
        open = true;
        return true;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void Write(std::span<const uint8_t> bytes) override { writes.emplace_back(bytes.begin(), bytes.end()); }
};


std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }

std::vector<uint8_t> SamplerBytes(const std::vector<int32_t>& levels) {
    return EncodeLevels(PacketKind::Words, levels, 0, PacketKeys{0x12, 0x34});
}

// The sampler's packets of several NEC keys, back to back as one poll may read them.
std::vector<uint8_t> SamplerBurst(std::initializer_list<uint8_t> keys) {
    std::vector<uint8_t> burst;
    for (uint8_t key : keys) {
        const auto b = SamplerBytes(Nec(key));
        burst.insert(burst.end(), b.begin(), b.end());
    }
    return burst;
}

TEST(Session, SamplerBytesTravelTheWholeRoadAndSurviveARestart) {
    TempDir dir;
    FakePort port;
    Recorder rec;
    std::string savedIni;
    {
        Session wb(dir.path());
        rec.Attach(wb);
        wb.SetPort(&port);
        wb.Start();
        EXPECT_TRUE(rec.messages.empty());  // a first start is silent
        EditDecode(wb, [&](DecodeSettings& g) { g.voicePrompt = true; });
        EditSampler(wb, [&](SamplerSettings& g) { g.sepTime = "50"; });
        EditView(wb, [&](ViewSettings& v) { v.colours[WaveColor] = 12; });
        // Lanes: 0 sampler, 1 and 2 scroll, 3 off.
        wb.Lanes().SetMenuLane(1);
        wb.Lanes().SetMode(SourceMode::Scroll);
        wb.Lanes().SetMenuLane(2);
        wb.Lanes().SetMode(SourceMode::Scroll);
        wb.Lanes().SetMenuLane(3);
        wb.Lanes().SetMode(SourceMode::None);

        ASSERT_TRUE(wb.SwitchSampler(true));
        EXPECT_EQ(port.path, "/dev/ttyS0");
        ASSERT_EQ(port.writes.size(), 2u);  // timing, then board mode
        const auto timing = TimingCommand(CutoffFromText("50"));
        EXPECT_EQ(port.writes[0], std::vector<uint8_t>(timing.begin(), timing.end()));
        EXPECT_EQ(port.writes[1][3], 2);  // the default reception mode

        // Two captures arrive, each split across two polls.
        for (uint8_t key : {0x1A, 0x2B}) {
            const auto bytes = SamplerBytes(Nec(key));
            const std::size_t half = bytes.size() / 2;
            wb.ReceiveBytes(std::span(bytes).first(half));
            wb.ReceiveBytes(std::span(bytes).subspan(half));
        }
        const CaptureRoad& a = wb.Road();
        EXPECT_EQ(a.Lane(0).protocolRow, 7);
        EXPECT_EQ(a.Lane(0).keyCode, 0x2B);
        EXPECT_EQ(a.Lane(2).keyCode, 0x2B);  // the lowest scroll lane: the newest capture
        EXPECT_EQ(a.Lane(1).keyCode, 0x1A);  // the one above: the capture before
        EXPECT_EQ(a.Lane(3).capture.count, 0);
        ASSERT_EQ(wb.GetLibrary().History().Count(), 2u);
        EXPECT_EQ(rec.stdLines.size(), 2u);
        EXPECT_EQ(rec.stdLines[1], std::string(ProtocolRowName(7)) + ": 00 FF 2B D4");
        EXPECT_EQ(wb.BigResultText(), "00 FF 2B D4");
        EXPECT_EQ(wb.Voice().Text(), "2B");

        // A history click places the first capture in no lane (none is a history lane) but
        // reports it, and adds nothing to the history.
        wb.Lists().PlaceHistory(0);
        EXPECT_EQ(rec.stdLines.size(), 3u);
        EXPECT_EQ(wb.GetLibrary().History().Count(), 2u);

        wb.Lanes().AddToFavourites(0);
        EXPECT_EQ(wb.GetLibrary().Favourites().Count(), 1u);
        EXPECT_TRUE(wb.Close(1700000000).empty());
        EXPECT_FALSE(port.open);
        savedIni = test::ReadText(dir.File("ir.ini"));
    }
    IniFile ini = IniFile::Parse(savedIni);
    EXPECT_EQ(ini.ReadString("System", "SepTime", ""), "50");
    EXPECT_EQ(ini.ReadInteger("Color", "WaveColor", -1), 12);
    EXPECT_EQ(ini.ReadInteger("Mode", "ch4", -1), 0);

    Session again(dir.path());
    again.Start();
    EXPECT_EQ(again.GetLibrary().History().Count(), 2u);
    EXPECT_EQ(again.GetLibrary().Favourites().Count(), 1u);
    EXPECT_EQ(again.GetSettings().sampler.sepTime, "50");
    EXPECT_EQ(again.Live().Timing(), CutoffFromText("50"));
    EXPECT_EQ(again.Road().Lane(1).mode, SourceMode::Scroll);
    EXPECT_EQ(again.Road().Lane(3).mode, SourceMode::None);
    // The favourite is named after the protocol found.
    EXPECT_EQ(again.GetLibrary().Favourites().At(0).NameBytes(), std::string(ProtocolRowName(7)));
}

TEST(Session, ClosingTwiceSavesOnceAndAClosedBenchTakesNoCaptures) {
    TempDir dir;
    Session wb(dir.path());
    wb.Start();
    wb.AcceptCaptureMessage(Nec(1));
    wb.Close(0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("history")));
    // Lists that were empty and stayed so have nothing to keep: no file is made for them.
    for (const char* name : {"lib", "userdef"}) EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
    std::filesystem::remove(dir.File("history"));
    wb.AcceptCaptureMessage(Nec(2));
    EXPECT_EQ(wb.GetLibrary().History().Count(), 1u);
    EXPECT_TRUE(wb.Close(0).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("history")));
}

// A signal file its reader refuses (one bad value; over 1 MiB) is never opened as a binary
// capture: the lanes stay as they were and the reader's reason is shown.
TEST(Session, ARefusedSignalFileIsNeverOpenedAsACapture) {
    TempDir dir;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.Start();
    const std::string head =
        "Filetype: IR signals file\nVersion: 1\n#\nname: Power\ntype: raw\nfrequency: 38000\n"
        "duty_cycle: 0.330000\n";
    std::string big = head + "data:";
    while (big.size() < (2u << 20)) big += " 560 1690";
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"bad.ir", head + "data: 9000 4500 560 x 560\n", "'x' is not a whole number"},
        {"big.ir", big + "\n", "more than a signal file holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteText(dir.File(c.name), c.text);
        rec.messages.clear();
        EXPECT_FALSE(wb.Lanes().OpenCaptureFile(dir.File(c.name), 0));
        EXPECT_EQ(wb.Road().Lane(0).capture.count, 0);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_NE(rec.messages[0].find(c.why), std::string::npos) << rec.messages[0];
    }
}

TEST(Session, JunkFromACaptureMessageNeverReachesTheHistory) {
    TempDir dir;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.Start();
    const std::vector<int32_t> junk[] = {{}, {-1, 560}, {9000, 0, 560}, {int32_t(0x80000000), 5}};
    for (const auto& levels : junk) wb.AcceptCaptureMessage(levels);
    EXPECT_EQ(wb.GetLibrary().History().Count(), 0u);
    EXPECT_TRUE(rec.stdLines.empty());
    wb.AcceptCaptureMessage(Nec(1));
    EXPECT_EQ(wb.GetLibrary().History().Count(), 1u);
}

// Older versions stopped at the first failed save with a modal box, and the files after it
// were lost if the program was killed while the box was open.
TEST(Session, EveryCloseTimeSaveIsAttemptedAndTheFailuresReportedTogether) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Session wb(dir.path());
        wb.Start();
        for (uint8_t key : {1, 2}) {
            wb.AcceptCaptureMessage(Nec(key));
            wb.Lanes().AddToFavourites(0);
        }
        // Something for "userdef" and "ir.ini" to hold.
        if (!wb.Lanes().AddAnalysedScheme(0, 1700000000)) ::_exit(9);
        DecodeSettings decode = wb.GetSettings().decode;
        decode.autoStandardDecode = !decode.autoStandardDecode;
        wb.SetDecodeSettings(decode);
        // Two records (8824 bytes) no longer fit a file; the settings and schemes still do.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{6000, 6000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string report = wb.Close(1700000000);
        const bool bothNamed =
            report.find(dir.File("history")) != std::string::npos && report.find(dir.File("lib")) != std::string::npos;
        const bool oneMessage = std::count(report.begin(), report.end(), '\n') == 1;
        const bool restSaved = std::filesystem::is_regular_file(dir.File("ir.ini")) &&
                               std::filesystem::is_regular_file(dir.File("userdef"));
        ::_exit(bothNamed && oneMessage && restSaved ? 0 : 1 + int(bothNamed) + 2 * int(oneMessage));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("history")));
}

// The view grows with the window: the page follows, the left-edge time stays, one redraw per
// real change.
TEST(Session, TheViewSizeFollowsTheWindow) {
    TempDir dir;
    Session wb(dir.path());
    Recorder rec;
    rec.Attach(wb);
    wb.Start();
    EXPECT_EQ(wb.GetView().Width(), kViewWidth);
    EXPECT_EQ(wb.GetView().Height(), kViewHeight);
    const int before = rec.redraws;
    wb.View().SetSize(kViewWidth, kViewHeight);
    EXPECT_EQ(rec.redraws, before);
    wb.View().SetSize(1051, 535);
    EXPECT_EQ(rec.redraws, before + 1);
    EXPECT_EQ(wb.GetView().Width(), 1051);
    EXPECT_EQ(wb.GetView().Height(), 535);
    EXPECT_EQ(wb.GetView().Axis().Scroll().pageSize, 1051);
    wb.View().SetSize(-5, 0);
    EXPECT_EQ(wb.GetView().Width(), 1);
    EXPECT_EQ(wb.GetView().Height(), 1);
    wb.SetListener(nullptr);
}

TEST(Session, CapturesThatComeDuringAStepFollowItInOrder) {
    TempDir dir;
    FakePort port;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.SetPort(&port);
    wb.Start();
    ASSERT_TRUE(wb.SwitchSampler(true));
    const auto bytes = SamplerBytes(Nec(0x33));
    bool nested = false;
    rec.onResultLine = [&] {
        if (nested) return;
        nested = true;
        // A capture message and a poll's bytes arrive while the first capture is placed.
        wb.AcceptCaptureMessage(Nec(0x22));
        wb.ReceiveBytes(bytes);
    };
    wb.AcceptCaptureMessage(Nec(0x11));
    ASSERT_EQ(wb.GetLibrary().History().Count(), 2u);  // the message followed the step at once
    EXPECT_EQ(wb.GetLibrary().History().At(0).levels[20], Nec(0x11)[20]);
    EXPECT_EQ(wb.GetLibrary().History().At(1).levels[20], Nec(0x22)[20]);
    // The held bytes are parsed with the next poll, not lost.
    wb.ReceiveBytes({});
    ASSERT_EQ(wb.GetLibrary().History().Count(), 3u);
    EXPECT_EQ(wb.Road().Lane(0).keyCode, 0x33);
}

// Captures received just before the device vanished are placed before the switch goes off and
// the message shows: those waiting in the receive FIFO (one packet is parsed per poll), those
// held during a step, and the bytes read from the port as it went.
TEST(Session, CapturesReceivedBeforeThePortWentAwayArePlaced) {
    struct Case {
        const char* name;
        bool lostDuringAStep;
    };
    for (const Case c : {Case{"between polls", false}, Case{"during a step", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FakePort port;
        Recorder rec;
        Session wb(dir.path());
        rec.Attach(wb);
        wb.SetPort(&port);
        wb.Start();
        ASSERT_TRUE(wb.SwitchSampler(true));
        const std::vector<uint8_t> burst = SamplerBurst({0x01, 0x02, 0x03});
        auto last = SamplerBytes(Nec(0x04));
        const auto partial = SamplerBytes(Nec(0x05));
        last.insert(last.end(), partial.begin(), partial.begin() + 10);  // cut off by the loss
        if (c.lostDuringAStep) {
            rec.onResultLine = [&] {
                if (rec.stdLines.size() == 1) wb.SamplerLost("/dev/ttyUSB0", last);
            };
        }
        wb.ReceiveBytes(burst);  // one poll: the first capture is placed, two wait
        if (!c.lostDuringAStep) {
            EXPECT_EQ(wb.GetLibrary().History().Count(), 1u);
            wb.SamplerLost("/dev/ttyUSB0", last);
        }
        ASSERT_EQ(wb.GetLibrary().History().Count(), 4u);
        ASSERT_EQ(rec.stdLines.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "00 FF %02X %02X", unsigned(i + 1), unsigned(0xFE - i));
            EXPECT_EQ(rec.stdLines[i], std::string(ProtocolRowName(7)) + ": " + code);
        }
        EXPECT_FALSE(port.open);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], wb.Texts().Get("sPortLost") + "/dev/ttyUSB0");
        EXPECT_EQ(rec.linesAtMessage[0], 4u);  // told only after all four were placed
        wb.ReceiveBytes({});
        EXPECT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(wb.GetLibrary().History().Count(), 4u);
    }
}

// The rule of one packet per poll stays, and a backlog drains on the empty polls that follow.
TEST(Session, ABacklogDrainsOnePacketPerPollOnceBytesStop) {
    TempDir dir;
    FakePort port;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.SetPort(&port);
    wb.Start();
    ASSERT_TRUE(wb.SwitchSampler(true));
    const std::vector<uint8_t> burst = SamplerBurst({0x01, 0x02, 0x03});
    wb.ReceiveBytes(burst);
    EXPECT_EQ(wb.GetLibrary().History().Count(), 1u);
    wb.ReceiveBytes({});
    EXPECT_EQ(wb.GetLibrary().History().Count(), 2u);
    wb.ReceiveBytes({});
    EXPECT_EQ(wb.GetLibrary().History().Count(), 3u);
    wb.ReceiveBytes({});
    EXPECT_EQ(wb.GetLibrary().History().Count(), 3u);
}

TEST(Session, ARejectedCoefficientIsReportedOnceAndItsDefaultIsKept) {
    TempDir dir;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.Start();
    EditDecode(wb, [&](DecodeSettings& g) { g.standardCoefficient = "1e39"; });  // does not fit a float
    rec.onResultLine = [&] {
        // A message box opened after the first step would let the next capture in.
        if (rec.stdLines.size() == 1) wb.AcceptCaptureMessage(Nec(2));
    };
    wb.AcceptCaptureMessage(Nec(1));
    EXPECT_EQ(rec.rejected, std::vector<OptionBox>{OptionBox::StdCoefficient});
    EXPECT_EQ(wb.GetSettings().decode.standardCoefficient, "1.0");
    EXPECT_EQ(rec.stdLines.size(), 2u);
    wb.AcceptCaptureMessage(Nec(3));
    EXPECT_EQ(rec.rejected.size(), 1u);
    wb.Close(0);
    EXPECT_EQ(IniFile::Parse(test::ReadText(dir.File("ir.ini"))).ReadString("System", "Edit2", ""), "1.0");
}

TEST(Session, APortThatCannotOpenIsReportedWithItsDevice) {
    TempDir dir;
    FakePort port;
    port.refuse = true;
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.SetPort(&port);
    wb.Start();
    EditSampler(wb, [&](SamplerSettings& g) { g.port = 3; });
    EXPECT_FALSE(wb.SwitchSampler(true));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], wb.Texts().Get("sCanNotOpenThePort") + "/dev/ttyS3");
    // No COM entry selected: nothing to open, nothing said.
    EditSampler(wb, [&](SamplerSettings& g) { g.port = -1; });
    EXPECT_FALSE(wb.SwitchSampler(true));
    EXPECT_EQ(rec.messages.size(), 1u);
}

// ---- stored data is never lost

TEST(SessionFiles, AnUnreadableListIsReportedAtStartAndKeptAtClose) {
    TempDir dir;
    // 100 bytes: no whole number of records, so nothing this program wrote.
    const std::string junk(100, 'x');
    { std::ofstream(dir.File("history"), std::ios::binary) << junk; }
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.Start();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].find(dir.File("history")), std::string::npos);
    EXPECT_EQ(wb.GetLibrary().Stored(StoredKind::History).outcome, LoadOutcome::Refused);
    wb.AcceptCaptureMessage(Nec(5));
    const std::string report = wb.Close(1700000000);
    EXPECT_EQ(test::ReadText(dir.File("history")), junk);  // never overwritten
    EXPECT_NE(report.find(".unread-"), std::string::npos);
    int beside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("history.unread-", 0) == 0) {
            ++beside;
            EXPECT_EQ(std::filesystem::file_size(e.path()), kRecordSize);
        }
    }
    EXPECT_EQ(beside, 1);
}

TEST(SessionFiles, AListChangedOnDiskByAnotherInstanceIsNotOverwritten) {
    TempDir dir;
    Session first(dir.path()), second(dir.path());
    first.Start();
    second.Start();
    first.AcceptCaptureMessage(Nec(1));
    second.AcceptCaptureMessage(Nec(2));
    second.AcceptCaptureMessage(Nec(3));
    EXPECT_TRUE(first.Close(1700000000).empty());
    const std::string firstHistory = test::ReadText(dir.File("history"));
    ASSERT_EQ(firstHistory.size(), kRecordSize);
    const std::string report = second.Close(1700000001);
    EXPECT_EQ(test::ReadText(dir.File("history")), firstHistory);
    EXPECT_NE(report.find("history.changed-"), std::string::npos);
}

TEST(SessionFiles, AFifoInPlaceOfAListIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("lib").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("ir.ini"));
    Recorder rec;
    Session wb(dir.path());
    rec.Attach(wb);
    wb.Start();  // would hang here if the FIFO were opened for a blocking read
    EXPECT_EQ(wb.GetLibrary().Stored(StoredKind::Favourites).outcome, LoadOutcome::Refused);
    EXPECT_EQ(wb.GetLibrary().Stored(StoredKind::Settings).outcome, LoadOutcome::Refused);
    EXPECT_EQ(rec.messages.size(), 2u);
    wb.Close(1700000000);
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("lib").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("ir.ini")));
}

}  // namespace
}  // namespace vireo

namespace vireo {
namespace {

// The language box's choice loads its section from language.ini in the data directory; an
// unusable file is reported and the texts stay; the status line redraws with the new labels.
TEST(SessionLanguage, TheStoredChoiceLoadsItsSection) {
    TempDir dir;
    {
        std::ofstream f(dir.File("language.ini"));
        f << "[English]\nsError=Error\nN12=Add to &favourites\n";
    }
    Session wb(dir.path());
    Recorder rec;
    rec.Attach(wb);
    wb.Start();
    EXPECT_EQ(wb.Texts().Get("N12"), "添加到收藏夹(&A)");  // captions are texts of the store too
    EditWindow(wb, [&](WindowSettings& g) { g.language = 2; });
    const int before = rec.redraws;
    EXPECT_TRUE(wb.LoadLanguage());
    EXPECT_EQ(wb.Texts().Error(), "Error");
    EXPECT_EQ(wb.Texts().Get("N12"), "Add to &favourites");
    EXPECT_GT(rec.redraws, before);
    EditWindow(wb, [&](WindowSettings& g) { g.language = -1; });
    EXPECT_FALSE(wb.LoadLanguage());
    EXPECT_EQ(wb.Texts().Error(), "Error");

    std::filesystem::create_directory(dir.File("folder.ini"));
    wb.SetLanguageFile(dir.File("folder.ini"));
    EditWindow(wb, [&](WindowSettings& g) { g.language = 0; });
    EXPECT_TRUE(wb.LoadLanguage());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].find("folder.ini"), std::string::npos);
    EXPECT_EQ(wb.Texts().Error(), "Error");
    EXPECT_EQ(wb.Texts().Title(), TitleLine::Chinese);
    wb.Close(0);
    // The choice is saved like any other setting.
    Session again(dir.path());
    again.Start();
    EXPECT_EQ(again.GetSettings().window.language, 0);
}

}  // namespace
}  // namespace vireo

#include "app/language_folder.h"

namespace vireo {
namespace {

TEST(LanguageFolder, DataDirectoryThenProgramFolderThenShare) {
    TempDir dir;
    const std::string data = dir.File("data"), bin = dir.File("prefix/bin"), share = dir.File("prefix/share/vireo");
    for (const auto& d : {data, bin, share}) std::filesystem::create_directories(d);
    EXPECT_EQ(LanguageFolder(data, bin), data);  // none anywhere: the data directory
    std::ofstream(share + "/language.ini") << "[English]\n";
    EXPECT_EQ(LanguageFolder(data, bin), bin + "/../share/vireo");
    std::ofstream(bin + "/language.ini") << "[English]\n";
    EXPECT_EQ(LanguageFolder(data, bin), bin);
    std::ofstream(data + "/language.ini") << "[English]\n";
    EXPECT_EQ(LanguageFolder(data, bin), data);
    EXPECT_EQ(LanguageFolder(data, ""), data);
}

}  // namespace
}  // namespace vireo
