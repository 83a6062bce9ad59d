// The user's actions on the lanes: the channel menu (source mode, average, clear, refresh, add
// to favourites, the further rows a capture decodes as), lanes dragged within the view, capture
// files opened into and saved from lanes (lane_files.cpp), signals in other programs' formats
// (lane_files.cpp), and unknown signals analysed and compared (lane_analysis.cpp). What changes
// the lanes runs as a capture step of the session.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/bit_comparison.h"
#include "analysis/signal_analysis.h"
#include "app/channel_menu.h"
#include "interchange/ir_text.h"
#include "store/capture_record.h"
#include "store/channel.h"

namespace vireo {

class Session;

// What comparing the lanes gave: how many lanes held a capture, the joint analysis and the table.
struct LaneComparison {
    int lanes = 0;
    SignalAnalysis analysis;
    BitComparison table;
    bool Enough() const { return lanes >= kLanesToCompare; }
};

// The bits of each field of a split in hexadecimal ("00 FF 1A E5"), the bit order applied.
std::string FieldsInHex(const std::string& bits, const std::string& split, bool lsbFirst);

class LaneActions {
public:
    explicit LaneActions(Session& session) : s_(session) {}

    // ---- the channel menu, on the lane it opened on (SetMenuLane, or a press in the view)
    void SetMenuLane(int lane);
    ChannelMenuState Menu() const;
    // The tool bar's save drop-down: which lanes hold a capture to save.
    std::array<bool, kLaneCount> SaveMenu() const;
    void SetMode(SourceMode mode);
    void ToggleAverage();
    void Clear();
    void ClearAll();
    void Refresh();
    // The menu lane's capture to the favourites (named after its protocol), whose tab comes to
    // the front.
    void AddToFavourites();
    // A lane dropped on the favourites list.
    void AddToFavourites(int lane);
    // The menu lane shown decoded as its further row `index` until its next capture.
    bool ShowAlternative(int index);
    // A lane dragged within the view and dropped at y.
    bool CopyLaneTo(int sourceLane, int dropY);

    // ---- capture files (lane_files.cpp)
    // Opens a capture file. lane 0..3: that lane switches to mode File first (the open menu, a
    // file dropped on the view); -1: only lanes already in mode File show it (the file list).
    // A file that is gone is ignored (false); another read failure is told (sCannotOpenFile).
    // A file that is no capture file but holds signals of another program's format opens as
    // OpenSignalFile does.
    bool OpenCaptureFile(const std::string& path, int lane);
    // An opened capture file's record, placed in the lanes of mode File.
    void PlaceFileRecord(const CaptureRecord& record);
    // Saves a lane's capture under `path`, replacing a file there only once the new one is
    // complete; "存盘失败！" (sSaveFailed) on failure. False for an empty lane or a failure.
    bool SaveLaneToFile(int lane, const std::string& path);
    // A lane dropped on the file list: saved in `dir` under the name made of its protocol name
    // and codes with the first free "_n" suffix, never replacing a file, never outside `dir`.
    // Returns the path written, or empty after telling sSaveFailed.
    std::string SaveLaneByDrop(int lane, const std::string& dir);

    // ---- other programs' formats: Pronto, LIRC mode2, Flipper .ir, duration lists (lane_files.cpp)
    // The lane's capture as text of that format ("" when the lane holds nothing); the carrier is
    // the lane's measured one.
    std::string LaneText(int lane, IrFormat format) const;
    // The same written to a file (through a temporary file); a failure is reported.
    bool ExportLane(int lane, IrFormat format, const std::string& path);
    // A signal pasted or dropped as text: the first signal in it is placed as an opened file (in
    // the lanes of mode File). What could not be read is reported; false when nothing was placed.
    bool PlaceSignalText(std::string_view text);
    // A file of signals in one of those formats, opened into `lane` (or the File lanes when -1):
    // the first signal is placed and the number of the others is told. False when the file holds
    // no signal of these formats (nothing is said then: the caller reports the file).
    bool OpenSignalFile(const std::string& path, int lane);
    // The signals of the last file of several signals opened, listed in the file tab, and one of
    // them placed as an opened file.
    const std::vector<IrSignal>& OpenedSignals() const { return openedSignals_; }
    const std::string& OpenedSignalsFile() const { return openedSignalsFile_; }
    bool PlaceOpenedSignal(std::size_t index);

    // ---- unknown signals (lane_analysis.cpp)
    SignalAnalysis Analyse(int lane) const;
    // The analysis as the panel shows it: timings, bits in hexadecimal per field, a confidence line.
    std::string AnalysisReport(int lane) const;
    // Whether the lane's analysis can propose a scheme (pulse-distance or pulse-width bits).
    bool CanAddAnalysedScheme(int lane) const;
    // Adds the scheme the lane's analysis proposes (named after the lane and `now`, enabled) and
    // decodes the lane with it at once; reported when nothing can be proposed or 500 are kept.
    bool AddAnalysedScheme(int lane, std::time_t now);
    // The bits of every lane holding a capture, aligned; needs kLanesToCompare of them
    // (otherwise sCompareNeedsTwo is told and only `lanes` is set).
    LaneComparison Compare();

private:
    // A lane operation as one step, then a redraw.
    template <typename Op>
    void LaneStep(Op&& op);
    // The lane shows opened files from now on (kept for the next start).
    void UseForFiles(int lane);

    Session& s_;
    std::vector<IrSignal> openedSignals_;
    std::string openedSignalsFile_;
};

}  // namespace vireo
