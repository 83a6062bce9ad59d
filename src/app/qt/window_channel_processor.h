// The lanes' averaging and decoding as the main window runs them: the options come from the
// window's boxes at the moment of each placement, a rejected box is reported back to the
// window, and the selections the automatic modes move are handed back afterwards.
#pragma once

#include <string>
#include <vector>

#include "app/analyser_listener.h"
#include "decode/decode_options.h"
#include "decode/user_scheme.h"

namespace vireo {

class WindowChannelProcessor : public ChannelProcessor {
public:
    WindowChannelProcessor(DecodeOptions& options, const std::vector<UserScheme>& schemes,
                           OptionListener* listener)
        : options_(options), schemes_(schemes), listener_(listener) {}

    void Average(Channel& ch) override;
    void Decode(Channel& ch, const std::string& errorText) override;
    std::string SelectedProtocolText() const override;
    std::optional<std::string> SelectedUserSchemeName() const override;

private:
    DecodeOptions& options_;
    const std::vector<UserScheme>& schemes_;
    OptionListener* listener_;
};

}  // namespace vireo
