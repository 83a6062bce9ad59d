// The one thing the voice queue needs from a sound output: start a named recording and say at
// once whether it started. The ALSA player implements it for the program, a fake one in tests.
#pragma once

#include <string>

namespace vireo {

enum class PromptOutcome {
    Started,  // the recording began playing; the call did not wait for it to end
    Refused,  // the previous recording still plays; nothing was started
    Failed,  // nothing can play it (no sound device, unknown recording)
};

class PromptPlayer {
public:
    virtual ~PromptPlayer() = default;
    // name is "S0".."S9", "SA".."SF" or "SR". Must return without waiting for the sound.
    virtual PromptOutcome Play(const std::string& name) = 0;
};

}  // namespace vireo
