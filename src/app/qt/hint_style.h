// The application's hint timing: hints show at once and stay for 100 seconds, so the hover hint
// of the waveform view follows the mouse without a delay.
#pragma once

#include <QProxyStyle>

namespace vireo {

class HintStyle : public QProxyStyle {
public:
    static constexpr int kHideDelayMs = 100000;
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace vireo
