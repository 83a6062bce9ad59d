/*
 * Holds the built-in Chinese defaults of every keyed text and the store that serves them. Reset
 * fills the store's sorted map from the built-in, message and library tables in that order. Get
 * hands out references into that map, so a later Set changes what those references read, while a
 * Reset drops them. FillIn puts parts into a text's "%1".."%9" slots after it is read. TitleText
 * joins the product name with the contact line that the title setting picks.
 */
#include "ui/ui_text.h"

#include <array>

#include "vireo_version.h"

namespace vireo {

namespace {

// The texts the program's own code reads by key: the error word, the port error, the lane
// status-line labels and the six source-mode names. The declared count must equal the entries
// listed, because any slot left over would become an entry with an empty key.
constexpr std::array<UiTextDefault, 18> kBuiltIn{{
    {"sError", "错误"},
    {"sCanNotOpenThePort", "不能打开串行口："},
    {"sMode", "模式："},
    {"sFormat", "格式："},
    {"sCustomCode", "客户码："},
    {"sKeyData", "键码："},
    {"sOriginalResult", "原始结果："},
    {"sCarrier", "载波: "},
    {"sChannel", "通道"},
    {"sHighLevel", "高电平: "},
    {"sLowLevel", "低电平: "},
    {"sLevelNum", "电平数量:"},
    {"sMode0", "禁止"},
    {"sMode1", "采样器"},
    {"sMode2", "历史"},
    {"sMode3", "文件"},
    {"sMode4", "收藏夹"},
    {"sMode5", "滚动"},
}};

// The messages and dialog texts the program adds, with their built-in Chinese; the language
// file may translate them like any other text. "%1", "%2" stand for the parts filled in.
constexpr std::array<UiTextDefault, 150> kMessages{{
    {"sInvalidStdCoefficient", "标准解码系数无效,将使用默认值1.0"},
    {"sInvalidAirCoefficient", "空调解码系数无效,将使用默认值1.0"},
    {"sInvalidUserCoefficient", "自定义解码系数无效,将使用默认值1.0."},
    {"sInvalidAverageTolerance", "平均处理误差时间无效,将使用默认值200us."},
    {"sDeleteAllRecords", "你确实要删除全部记录?"},
    {"sPortLost", "串行口已断开："},
    {"sPortNoPermission",
     "没有权限打开端口 %1。请把当前用户加入 %2 组（sudo usermod -aG %2 $USER），然后注销并重新登录。"},
    {"sNoDataDirectory", "找不到可写的数据目录（程序目录或 ~/.local/share/vireo）。"},
    {"sFileNotRead", "文件 \"%1\" 未能读取（%2）。它将被保留，不会被覆盖；本次运行的内容在关闭时另存在它旁边。"},
    {"sCannotWriteFile", "不能写入文件 \"%1\"：%2"},
    {"sSavedBesideUnread", "文件 \"%1\" 启动时未能读取，已原样保留；本次运行的内容已存为 \"%2\"。"},
    {"sSavedBesideChanged", "文件 \"%1\" 在本次运行期间已被其他程序修改，已原样保留；本次运行的内容已存为 \"%2\"。"},
    {"sLastCloseReport", "上次关闭时：\n%1"},
    {"sRunRecovered", "上次运行没有正常关闭；它的历史记录和收藏夹已从日志中恢复（新的历史记录 %1 条）。"},
    {"sNoCaptureServer", "没有采集服务器（其他程序发来的波形收不到）：%1"},
    {"sRenameCaption", "更改属性"},
    {"sRenameLabel", "名称："},
    {"sOK", "确定"},
    {"sCancel", "取消"},
    {"sYes", "是"},
    {"sNo", "否"},
    {"sBmpFilter", "Bitmaps (*.bmp)"},
    {"sJpegFilter", "JPEG Image File (*.jpg)"},
    {"sNoSignalInText", "剪贴板中没有可识别的红外信号（支持 Pronto、LIRC mode2、Flipper .ir 和时长列表）。"},
    {"sSignalNotRead", "不能读取信号：%1"},
    {"sMoreSignalsInFile", "文件 \"%1\" 中还有 %2 个信号；已放入第一个。"},
    {"sSignalFileFilter", "红外信号 (*.ir *.mode2 *.pronto *.txt)"},
    {"sExportFilter", "Pronto (*.txt);;LIRC mode2 (*.mode2);;Flipper (*.ir);;时长列表 (*.txt)"},
    {"sLanguageFileRefused", "语言文件 \"%1\" 未能读取（%2），继续使用当前的文字。"},
    // The scheme editor, capture files, pictures, the file tab's places and the about picture.
    {"sTooManySchemes", "记录数量已超过500个,请先删除再添加。"},
    {"sDeleteRecord", "你确实要删除记录?"},
    {"sNewSchemeName", "未知"},
    {"sSaveFailed", "存盘失败！"},
    {"sSavePictureFailed", "存盘失败."},
    {"sCannotOpenFile", "不能打开文件 \"%1\"：%2"},
    {"sWaveFileFilter", "波形文件(*.wir)"},
    {"sPngFilter", "PNG 图象 (*.png)"},
    {"sOpenDialogTitle", "打开"},
    {"sSaveDialogTitle", "存盘"},
    {"sPlaceHome", "主目录"},
    {"sPlaceData", "程序数据"},
    {"sPlaceRoot", "文件系统"},
    {"sAboutVersion", "版本 %1"},
    {"sAboutSubtitle", "红外遥控信号分析仪"},
    {"sAboutContact", "联系我们：欢迎反馈问题与建议"},
    {"sAboutMail", "邮件：%1"},
    {"sAboutWeb", "网站：%1"},
    {"sAboutStrip", "Vireo 开发组"},
    {"sAnalysisTitle", "信号分析"},
    {"sAnalysisKind", "类型："},
    {"sAnalysisLead", "引导码："},
    {"sAnalysisZero", "逻辑0："},
    {"sAnalysisOne", "逻辑1："},
    {"sAnalysisTolerance", "误差："},
    {"sAnalysisBits", "数据位："},
    {"sAnalysisFrames", "帧数："},
    {"sAnalysisHalfBit", "半位时间："},
    {"sAnalysisConfidence", "可信度："},
    {"sConfidenceHigh", "高：建议的方案能完整读回这个波形"},
    {"sConfidenceMedium", "中：方案能读回，但有跳过的电平对"},
    {"sConfidenceLow", "低：方案不能读回这个波形"},
    {"sAddAnalysedScheme", "添加为自定义方案"},
    {"sNothingToPropose", "这个波形不是脉冲距离或脉冲宽度编码，不能生成自定义方案。"},
    {"sCloseButton", "关闭"},
    {"sCompareTitle", "比较"},
    {"sCopyText", "复制文本"},
    {"sCopyCsv", "复制 CSV"},
    {"sCompareNeedsTwo", "比较需要至少两个通道有波形。"},
    {"sAlsoDecodesAs", "也可解码为"},
    {"sAlsoDecodesCount", "+%1"},
    {"sFrameContinues", "…"},
    {"sCompensated", "(补偿 %1µs)"},
    // The measuring mode's readout: time between the markers, its frequency, levels per lane.
    {"sMarkerTime", "Δt = %1    1/Δt = %2"},
    {"sMarkerLevels", "A-B 电平数  %1"},
    // The measurement table's column heads and the analysis band's lead.
    {"sMeasureLane", "通道"},
    {"sMeasureSpan", "Δt"},
    {"sMeasureFrequency", "频率"},
    {"sMeasureDuty", "占空比"},
    {"sMeasurePulses", "脉冲数"},
    {"sAnalysisLeadBand", "引导码"},
    // The measuring tools in the window: Help without its document, the tool-bar buttons' hints,
    // the A-B panel's hint, what the view's drags do.
    {"sHelpMissing", "找不到帮助文档 \"%1\"。"},
    {"sZoomFitHint", "显示整个波形 (F)"},
    {"sOverviewHint", "总览条：整个波形，点击或拖动移到该处"},
    {"sFieldBandsHint", "在波形上标出解码字段"},
    {"sMeasureTitle", "A-B 测量"},
    {"sViewToolsHint", "Shift+拖动：放大选区；测量模式下拖动 A、B 标记，自动对齐边沿"},
    // The air-conditioner grid: each name and value the decoder writes, by its Chinese text.
    {"sAirPower", "开关状态"},
    {"sAirOn", "开"},
    {"sAirOff", "关"},
    {"sAirMode", "模式"},
    {"sAirAuto", "自动"},
    {"sAirCool", "制冷"},
    {"sAirDry", "除湿"},
    {"sAirHeat", "制热"},
    {"sAirError", "错误"},
    {"sAirTemperature", "温度"},
    {"sAirContinuous", "连续"},
    {"sAirHigh", "高"},
    {"sAirMedium", "中"},
    {"sAirLow", "低"},
    {"sAirFan", "风速"},
    {"sAirNaturalWind", "自然风(1/f)"},
    {"sAirSweep", "扫风"},
    {"sAirSymbolOff", "符号消失"},
    {"sAirSwing", "风摆"},
    {"sAirEconomy", "经济运行"},
    {"sAirYes", "有"},
    {"sAirNo", "无"},
    {"sAirPowerful", "强力"},
    {"sAirSleepFlag", "睡眠标志"},
    {"sAirTimerFlag", "预开标志"},
    {"sAirCustomCode", "客户码"},
    {"sAirTimerTime", "预开时间"},
    {"sAirSleepTime", "睡眠时间"},
    {"sAirFanHeat", "送风/制暧"},
    {"sAirFanOnly", "送风"},
    {"sAirAutoFan", "自动风"},
    {"sAirSleep", "睡眠"},
    {"sAirLowSpeed", "低速"},
    {"sAirMediumSpeed", "中速"},
    {"sAirHighSpeed", "高速"},
    {"sAirAutoManual", "自动/手动"},
    {"sAirAngle1", "角度1"},
    {"sAirAngle2", "角度2"},
    {"sAirAngle3", "角度3"},
    {"sAirAngle4", "角度4"},
    {"sAirAngle5", "角度5"},
    {"sAirSwinging", "遥摆"},
    {"sAirDirection", "风向"},
    {"sAirFeel", "温感"},
    {"sAirFeelOff", "未按温感开关"},
    {"sAirCool1", "凉感1"},
    {"sAirCool2", "凉感2"},
    {"sAirWarm1", "热感1"},
    {"sAirWarm2", "热感2"},
    {"sAirHours", "小时"},
    {"sAirMinutes", "分"},
    {"sHistoryFilter", "筛选"},
    {"sHistoryFilterHint", "只列出含有这些文字的记录（协议、键码、时间、名称）"},
    {"sSplitterHint", "拖动改变大小，双击恢复"},
    {"sStandardToleranceFixed", "标准解码的误差由每种协议自己规定，不能在这里修改。"},
    {"sCoefficientNotAboveZero", "系数不大于 0：所有解码都会失败（通常为 1.0）。"},
    {"sCoefficientTooLarge", "系数大于 %1：所有时序都被放大得太长，没有信号能匹配（通常为 1.0）。"},
    {"sNameLimit", "名称最多 %1 个字节（约 %2 个汉字）。"},
    {"sNameTooLong", "名称太长：%3 个字节，只能保存前 %1 个字节（约 %2 个汉字）。"},
    {"sRecentFiles", "最近的文件(&R)"},
    {"sRecentFileGone", "文件已不存在"},
    {"sNewsMissing", "找不到本版的版本说明（%1）。"},
    {"sSelfTestSent", "%1 已向采样器发送自测命令。"},
    {"sSelfTestNotSent", "采样器没有打开，自测命令没有发送：请先按“开关”打开采样器。"},
}};

// Indexed by a SourceMode's integer value; its six keys are why ModeName accepts only 0 to 5.
constexpr std::string_view kModeKeys[] = {"sMode0", "sMode1", "sMode2", "sMode3", "sMode4", "sMode5"};

// The caption's parts: TitleText puts the product name before one of the contact lines, and Reset
// restores those lines to these defaults.
constexpr std::string_view kProductName = "Vireo";
constexpr std::string_view kDefaultContact = "红外遥控信号分析仪";
constexpr std::string_view kDefaultContactTraditional = "紅外遙控信號分析儀";
// The version macro is joined to the text by literal concatenation, so it has to expand to a
// string literal; the English line has no contact line.
constexpr std::string_view kEnglishTitle = "Vireo, Version: " VIREO_VERSION;

// Get and ModeName return references, so a missing key needs an empty string that lives as long as
// the program.
const std::string kEmpty;

}  // namespace

// Both spans view the constant tables above and stay valid for the whole run.
std::span<const UiTextDefault> BuiltInUiTexts() { return kBuiltIn; }
std::span<const UiTextDefault> BuiltInMessageTexts() { return kMessages; }

// Scans once and copies each character, except that a '%' followed by a digit 1 to 9 becomes that
// part, or nothing. Example: "%1 of %3" with parts {"a", "b"} gives "a of "; "%0", a trailing '%'
// and "%x" stay as written, and "%12" reads as part 1 followed by "2".
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string out;
    // The pattern's length is only a first guess; parts longer than their slots grow the string.
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = std::size_t(pattern[i + 1] - '1');
            if (n < parts.size()) out += *(parts.begin() + n);
            // Skips the digit, so it is never copied after its part.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// The defaults are set in one place, Reset, and the constructor relies on it.
UiTextStore::UiTextStore() { Reset(); }

void UiTextStore::Reset() {
    // Clearing first removes the keys that Set added, and this is what leaves references taken
    // from Get before this call dangling.
    texts_.clear();
    // emplace never overwrites, so if a key were in more than one table, the earlier table would
    // win; the order built-in, messages, library decides that.
    for (const auto& t : kBuiltIn) texts_.emplace(std::string(t.key), std::string(t.value));
    for (const auto& t : kMessages) texts_.emplace(std::string(t.key), std::string(t.value));
    for (const auto& t : BuiltInLibraryTexts()) texts_.emplace(std::string(t.key), std::string(t.value));
    fontName_ = std::string(kDefaultFontName);
    fontSize_ = kDefaultFontSize;
    helpFile_.clear();
    title_ = TitleLine::Chinese;
    contactLine_ = std::string(kDefaultContact);
    contactLineTraditional_ = std::string(kDefaultContactTraditional);
}

// The map's transparent comparator lets find take the string_view directly, without building a
// std::string for each lookup.
const std::string& UiTextStore::Get(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? kEmpty : it->second;
}

bool UiTextStore::Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

// An existing key is assigned in place, so its map node stays and references from Get now read the
// new value; a new key is inserted, which is how the loader's captions and hints are kept here.
void UiTextStore::Set(std::string_view key, std::string_view value) {
    auto it = texts_.find(key);
    if (it == texts_.end())
        texts_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
}

// The enum is read as its integer; anything outside 0..5 returns the shared empty string instead
// of indexing past kModeKeys.
const std::string& UiTextStore::ModeName(SourceMode mode) const {
    const int m = static_cast<int>(mode);
    if (m < 0 || m > 5) return kEmpty;
    return Get(kModeKeys[m]);
}

// Lane indexes count from 0 and menu titles from 1: lane 2 gives the sChannel text followed by
// "3", with no space between.
std::string UiTextStore::ChannelMenuTitle(int lane) const { return Get("sChannel") + std::to_string(lane + 1); }

// The English line is fixed at compile time, while the two Chinese lines use the configurable
// contact lines; the default branch also catches a title value outside the three named ones.
std::string UiTextStore::TitleText() const {
    switch (title_) {
        case TitleLine::English: return std::string(kEnglishTitle);
        case TitleLine::TraditionalChinese: return std::string(kProductName) + "  " + contactLineTraditional_;
        case TitleLine::Chinese:
        default: return std::string(kProductName) + "  " + contactLine_;
    }
}

}  // namespace vireo
