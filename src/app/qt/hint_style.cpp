/*
 * Tooltips show with no delay and hide after kHideDelayMs; every other style hint passes to the
 * wrapped style.
 */
#include "app/qt/hint_style.h"

namespace vireo {

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return 0;
    if (hint == SH_ToolTip_FallAsleepDelay) return kHideDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace vireo
