// What the workbench tells the window (or a test, or a headless driver): every report is about
// state the workbench already holds, so the window only shows it. Every method has a
// do-nothing default, so a listener overrides only what it shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "decode/decode_options.h"
#include "sampler/sampler_port.h"

namespace vireo {

enum class ResultList { Standard, User };

class WorkbenchListener {
public:
    virtual ~WorkbenchListener() = default;

    // The view: the time axis's scroll range changed / the picture must be drawn again.
    virtual void ScrollRangeChanged() {}
    virtual void ViewChanged() {}

    // One line appended to a result list.
    virtual void ResultLineAdded(ResultList /*list*/, const std::string& /*line*/) {}
    // The big-digit window's two texts changed (BigRowText, BigResultText).
    virtual void BigDigitsChanged() {}
    // Text was queued on the voice queue (Voice()); the window runs its 100 ms timer.
    virtual void SpeechQueued() {}
    // The 100-byte result notice for the companion program, to send if it is there.
    virtual void SendResultNotice(const std::array<uint8_t, 100>& /*block*/) {}

    // A list changed (entries added, removed, renamed, the whole list replaced).
    virtual void HistoryChanged() {}
    virtual void FavouritesChanged() {}
    virtual void SchemesChanged() {}
    // The signals of an opened file of several signals changed (OpenedSignals).
    virtual void OpenedSignalsChanged() {}
    // A capture was added to the favourites by the user: show that tab.
    virtual void ShowFavouritesTab() {}

    // The decoders changed settings or results the window shows: the selections that automatic
    // mode moved, a rejected text set back to its default, the air-conditioner grid.
    virtual void DecodeStateChanged() {}
    // A coefficient or tolerance text could not be used: its default is already in place (so
    // later steps read the default and do not ask again). Reported after the step, once per
    // box and step; the window shows the message and focuses the box.
    virtual void OptionRejected(OptionBox /*box*/) {}

    // The sampler switch changed by itself (the device went away) or by a request.
    virtual void SamplerSwitchChanged(bool /*on*/) {}
    // A message for the user (UTF-8, ready to show).
    virtual void ShowMessage(const std::string& /*text*/) {}
};

}  // namespace vireo
