/*
 * Turns one air-conditioner grid cell into the interface language. The cell is first compared
 * whole against the term table, and a match returns the UI store text for that term's key. If
 * there is no match, a cell ending in kMinutes is parsed as digits, optionally preceded by digits
 * and kHours, and rebuilt with the store's "sAirHours" and "sAirMinutes" units. Any other cell is
 * returned as it came.
 */
#include "decode/air_grid_text.h"

#include <iterator>

namespace vireo {

namespace {

struct AirTerm {
    std::string_view chinese;
    std::string_view key;
};

// Matching is on the whole cell, so "自动" never catches "自动风". Lookup is linear and the first equal
// entry wins.
constexpr AirTerm kTerms[] = {
    {"开关状态", "sAirPower"},
    {"开", "sAirOn"},
    {"关", "sAirOff"},
    {"模式", "sAirMode"},
    {"自动", "sAirAuto"},
    {"制冷", "sAirCool"},
    {"除湿", "sAirDry"},
    {"制热", "sAirHeat"},
    {"错误", "sAirError"},
    {"温度", "sAirTemperature"},
    {"连续", "sAirContinuous"},
    {"高", "sAirHigh"},
    {"中", "sAirMedium"},
    {"低", "sAirLow"},
    {"风速", "sAirFan"},
    {"自然风(1/f)", "sAirNaturalWind"},
    {"扫风", "sAirSweep"},
    {"符号消失", "sAirSymbolOff"},
    {"风摆", "sAirSwing"},
    {"经济运行", "sAirEconomy"},
    {"有", "sAirYes"},
    {"无", "sAirNo"},
    {"强力", "sAirPowerful"},
    {"睡眠标志", "sAirSleepFlag"},
    {"预开标志", "sAirTimerFlag"},
    {"客户码", "sAirCustomCode"},
    {"预开时间", "sAirTimerTime"},
    {"睡眠时间", "sAirSleepTime"},
    {"送风/制暧", "sAirFanHeat"},
    {"送风", "sAirFanOnly"},
    {"自动风", "sAirAutoFan"},
    {"睡眠", "sAirSleep"},
    {"低速", "sAirLowSpeed"},
    {"中速", "sAirMediumSpeed"},
    {"高速", "sAirHighSpeed"},
    {"自动/手动", "sAirAutoManual"},
    {"角度1", "sAirAngle1"},
    {"角度2", "sAirAngle2"},
    {"角度3", "sAirAngle3"},
    {"角度4", "sAirAngle4"},
    {"角度5", "sAirAngle5"},
    {"遥摆", "sAirSwinging"},
    {"风向", "sAirDirection"},
    {"温感", "sAirFeel"},
    {"未按温感开关", "sAirFeelOff"},
    {"凉感1", "sAirCool1"},
    {"凉感2", "sAirCool2"},
    {"热感1", "sAirWarm1"},
    {"热感2", "sAirWarm2"},
};

constexpr std::string_view kHours = "小时";
constexpr std::string_view kMinutes = "分";

// An empty text counts as not numeric. So "1小时分" (empty minutes) and "小时30分" (empty hours) are
// both returned unchanged.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string AirCellText(std::string_view cell, const UiTextStore& texts) {
    for (const AirTerm& t : kTerms)
        if (t.chinese == cell) return texts.Get(t.key);
    // "30分" or "1小时30分": the decoder's timer texts.
    if (cell.size() > kMinutes.size() && cell.substr(cell.size() - kMinutes.size()) == kMinutes) {
        std::string_view rest = cell.substr(0, cell.size() - kMinutes.size());
        std::string hours;
        const std::size_t h = rest.find(kHours);
        if (h != std::string_view::npos) {
            hours = std::string(rest.substr(0, h));
            rest = rest.substr(h + kHours.size());
            // A non-digit part before kHours makes the whole cell fall through untranslated.
            if (!AllDigits(hours)) return std::string(cell);
        }
        if (!AllDigits(rest)) return std::string(cell);
        std::string out;
        // hours is empty only when no kHours was found, since an empty hours part was already
        // rejected above.
        if (!hours.empty()) out = hours + texts.Get("sAirHours");
        return out + std::string(rest) + texts.Get("sAirMinutes");
    }
    return std::string(cell);
}

}  // namespace vireo
