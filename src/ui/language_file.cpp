/*
 * Holds the built-in captions and hints of the main window's controls and loads one language
 * section of an INI file into the text store. LoadLanguage reads the file through LoadStoredFile
 * and hands its bytes to LoadLanguageSection. That function seeds the control texts, picks one
 * code page for the section, then sets the font, every known key, the help file and the title.
 * Keys come from the store's three built-in tables plus the two tables here, so a key not listed
 * in them is never read from the file.
 */
#include "ui/language_file.h"

#include <array>
#include <cctype>

#include "store/gbk_text.h"
#include "store/ini_file.h"
#include "store/stored_file.h"

namespace vireo {

namespace {

// Tool tips: each entry gives the file key, the control's object name and the built-in Chinese
// text, which SeedControlTexts puts into the store when the key is absent.
constexpr ControlTextKey kHints[] = {
    {"resBtnMaxHint", "btnMax", "居中"},
    {"resBtnMinHint", "btnMin", "最小化"},
    {"resBtnCloseHint", "btnClose", "关闭"},
    {"ToolButton11Hint", "ToolButton11", "打开"},
    {"ToolButton2Hint", "ToolButton2", "存盘"},
    {"ToolButton3Hint", "ToolButton3", "放大"},
    {"ToolButton4Hint", "ToolButton4", "缩小"},
    {"ToolButton5Hint", "ToolButton5", "原始大小"},
    {"cmbZoomHint", "cmbZoom", "放大倍数"},
    {"tbNormalHint", "tbNormal", "普通"},
    {"tbTestHint", "tbTest", "测量"},
    {"ToolButton7Hint", "ToolButton7", "大字符显示"},
    {"ToolButton12Hint", "ToolButton12", "帮助"},
    {"ToolButton6Hint", "ToolButton6", "关于"},
    {"ToolButton10Hint", "ToolButton10", "开关"},
    {"sReceiverCompensationHint", "ReceiverCompensation",
     "没有标准格式匹配时，按接收头把脉冲展宽 50～200us 修正后再试一次"},
};

// Captions and menu texts in the same three-field form. A key need not match its control's name,
// and one control can appear here and in kHints under different keys, receiving both a caption and
// a hint.
constexpr ControlTextKey kCaptions[] = {
    // The four radio captions older files carried among the hints.
    {"sMyRadioBox1", "MyRadioBox1", "38K远距离方式"},
    {"sMyRadioBox2", "MyRadioBox2", "非38K近距离方式"},
    {"sMyRadioBox3", "MyRadioBox3", "无载波接收方式"},
    {"sMyRadioBox4", "MyRadioBox4", "载波测试"},
    {"JPG1", "BMPS1", "当前波形窗存为JPEG图象"},
    {"BMP1", "BMP1", "当前波形窗存为BMP图象(&S)"},
    {"PNG1", "PNG1", "当前波形窗存为PNG图象"},
    {"C1", "C1", "清除(&C)"},
    {"Caption1", "Caption1", "Caption"},
    {"CheckBox1", "CheckBox1", "全自动解码"},
    {"CheckBox2", "CheckBox2", "全自动解码"},
    {"CheckBox3", "CheckBox3", "低位在前"},
    {"CheckBox4", "CheckBox4", "忽略错误位"},
    {"CheckBox5", "CheckBox5", "声音提示"},
    {"MyCheckBox1", "MyCheckBox1", "编码分析"},
    {"CheckBox6", "CheckBox6", "全自动解码"},
    {"FlatSpeedButton1", "FlatSpeedButton1", "更新采样器设置"},
    {"FlatSpeedButton10", "FlatSpeedButton10", "全部删除"},
    {"FlatSpeedButton2", "FlatSpeedButton2", "自测"},
    {"FlatSpeedButton3", "FlatSpeedButton3", "添加"},
    {"FlatSpeedButton4", "FlatSpeedButton4", "删除"},
    {"FlatSpeedButton5", "FlatSpeedButton5", "全打钩"},
    {"FlatSpeedButton6", "FlatSpeedButton6", "全取消"},
    {"FlatSpeedButton7", "FlatSpeedButton7", "全部删除"},
    {"FlatSpeedButton8", "FlatSpeedButton8", "编辑"},
    {"FlatSpeedButton9", "FlatSpeedButton9", "删除"},
    {"gbBoardMode", "gbBoardMode", "采样器工作模式"},
    {"GroupBox1", "GroupBox1", "标准解码方案（彩电、VCD、DVD、卫星接收机、选台器、有线电视等）"},
    {"GroupBox2", "GroupBox2", "自定义解码方案"},
    {"GroupBox3", "GroupBox3", "示波窗口"},
    {"GroupBox4", "GroupBox4", "空调遥控器解码方案"},
    {"Invert", "Invert", "波形翻转显示    "},
    {"Label2", "Label2", "系数:"},
    {"Label3", "Label3", "结果:"},
    {"Label4", "Label4", "名称:"},
    {"Label5", "Label5", "名称:"},
    {"Label6", "Label6", "系数:"},
    {"Label7", "Label7", "结果:"},
    {"Label8", "Label8", "端口："},
    {"Label9", "Label9", "切 断  时 间："},
    {"Label10", "Label10", "背景颜色:"},
    {"Label11", "Label11", "网格颜色:"},
    {"Label12", "Label12", "字体颜色:"},
    {"Label13", "Label13", "波形颜色:"},
    {"Label14", "Label14", "标尺颜色:"},
    {"Label15", "Label15", "平均处理误差："},
    {"Label16", "Label16", "标准解码误差："},
    {"Label17", "Label17", "AB线颜色:"},
    {"Label18", "Label18", "低电平us"},
    {"Label19", "Label19", "高电平us"},
    {"Label20", "Label20", "正负误差us"},
    {"Label21", "Label21", "引导脉冲："},
    {"Label22", "Label22", "逻 辑 0："},
    {"Label23", "Label23", "逻 辑 1："},
    {"Label24", "Label24", "方案名称："},
    {"Label25", "Label25", "方案名称："},
    {"Label26", "Label26", "划分方式："},
    {"Label32", "Label32", "ms"},
    {"Label33", "Label33", "us"},
    {"Label34", "Label34", "us"},
    {"Label35", "Label35", "关键字色:"},
    {"Label36", "Label36", "提示框色:"},
    {"Label37", "Label37", "名称:"},
    {"Label38", "Label38", "系数:"},
    {"Label39", "Label39", "结果:"},
    {"N1", "N1", "使用帮助(&H)"},
    {"N3", "N3", "-"},
    {"N4", "N4", "-"},
    {"N5", "N5", "无效"},
    {"N6", "N6", "采样器"},
    {"N7", "N7", "文件(&F)"},
    {"N8", "N8", "收藏夹(&L)"},
    {"N9", "N9", "滚动(&R)"},
    {"N10", "N10", "历史记录"},
    {"N11", "N11", "-"},
    {"N12", "N12", "添加到收藏夹(&A)"},
    {"N13", "N13", "显示平均值"},
    {"N14", "N14", "打开到通道&1"},
    {"N15", "N15", "打开到通道&2"},
    {"N16", "N16", "打开到通道&3"},
    {"N17", "N17", "打开到通道&4"},
    {"N18", "N18", "保存通道&1"},
    {"N19", "N19", "-"},
    {"N20", "N20", "访问作者的网站"},
    {"N21", "N21", "保存通道&2"},
    {"N22", "N22", "技术支持"},
    {"N23", "N23", "关于Vireo(&A)"},
    {"N24", "N24", "刷新(&E)"},
    {"N25", "N25", "-"},
    {"N26", "N26", "全部清除"},
    {"N31", "N31", "保存通道&3"},
    {"N41", "N41", "保存通道&4"},
    {"TabSheet1", "TabSheet1", "标准解码方案"},
    {"TabSheet2", "TabSheet2", "系统设置"},
    {"TabSheet3", "TabSheet3", "自定义解码设置"},
    {"TabSheet5", "TabSheet5", "历史记录"},
    {"TabSheet6", "TabSheet6", "文件"},
    {"TabSheet7", "TabSheet7", "收藏夹"},
    {"TabSheet8", "TabSheet8", "自定义解码方案"},
    {"TabSheet9", "TabSheet9", "空调解码方案"},
    {"TabSheet10", "TabSheet10", "最新消息"},
    // Beyond the captions older versions read from the file: the result-list menu and the
    // tool buttons' letters (behind their pictures: what accessibility tools read), so no
    // Chinese is left in an English window. Keys of their own, so older language files leave
    // them as built.
    {"sCopyAll", "N28", "复制全部(&A)"},
    {"sCopyLastLine", "N27", "复制最后一行(&C)"},
    {"sClearList", "N33", "清除"},
    {"sOpenButton", "ToolButton11", "开"},
    {"sSaveButton", "ToolButton2", "存"},
    {"sNormalButton", "tbNormal", "普"},
    {"sMeasureButton", "tbTest", "测"},
    {"sBigDigitsButton", "ToolButton7", "大"},
    // The channel menu's items for other programs' formats.
    {"sCopyAs", "CopyAsItem", "复制为"},
    {"sFormatDurations", "CopyAsDurations", "时长列表"},
    {"sExportSignal", "ExportSignal", "导出…"},
    {"sPasteSignal", "PasteSignal", "粘贴信号"},
    {"sAnalyse", "AnalyseLane", "分析"},
    {"sCompare", "CompareLanes", "比较"},
    {"sReceiverCompensation", "ReceiverCompensation", "接收头补偿"},
    // The favourites list's menu.
    {"sRenameFavourite", "LibRename", "编辑(&E)"},
    {"sDeleteFavourite", "LibDelete", "删除(&D)"},
    {"sUndoDelete", "LibUndo", "撤销删除(&U)"},
};

// Indexed by the language box position; LanguageSection checks bounds before indexing.
constexpr std::string_view kSections[kLanguageCount] = {"Chinese", "TraditionalChinese", "English"};

// Compares byte by byte after tolower; the cast to unsigned char keeps bytes above 127 from
// reaching tolower as negative values, which it does not accept.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Every key the loader reads: the texts of the store's tables, then hints and captions.
template <typename Visit>
void ForEachTextKey(const UiTextStore& texts, Visit&& visit) {
    // Visits keys in table order; a key listed in several tables is visited, and read, once per
    // listing. The store argument is not consulted.
    for (const auto& t : BuiltInUiTexts()) visit(t.key);
    for (const auto& t : BuiltInMessageTexts()) visit(t.key);
    for (const auto& t : BuiltInLibraryTexts()) visit(t.key);
    for (const auto& t : kHints) visit(t.key);
    for (const auto& t : kCaptions) visit(t.key);
    (void)texts;
}

// The section's values are decoded together: one code page for the whole section.
const char* SectionCodePage(const IniFile& ini, std::string_view section) {
    // The first value that is not valid UTF-8 decides for the whole section: one GBK value in
    // "Chinese" sends every value of that section through GBK conversion, including those that
    // were valid UTF-8.
    for (const std::string& key : ini.Keys(section)) {
        auto value = ini.Get(section, key);
        if (value && !IsValidUtf8(*value)) {
            if (section == "Chinese") return "GBK";
            if (section == "TraditionalChinese") return "BIG5";
            return "CP1252";
        }
    }
    return nullptr;  // UTF-8 already
}

TitleLine TitleForSection(std::string_view section) {
    // Any other name, including an unknown one, gives the Chinese title.
    if (section == "TraditionalChinese") return TitleLine::TraditionalChinese;
    if (section == "English") return TitleLine::English;
    return TitleLine::Chinese;
}

}  // namespace

// Spans over the static tables, valid for the whole run.
std::span<const ControlTextKey> HintKeys() { return kHints; }
std::span<const ControlTextKey> CaptionKeys() { return kCaptions; }

std::string_view LanguageSection(int index) {
    // A negative or too-large index gives an empty view, which LoadLanguage treats as no
    // selection.
    if (index < 0 || index >= kLanguageCount) return {};
    return kSections[index];
}

std::optional<int> LanguageIndexFromTag(std::string_view tag) {
    std::string t(tag);
    // Underscores become hyphens first, so "zh_tw" matches "zh-TW". The match is whole-tag:
    // "en-US" or "zh-HK" give nullopt, while plain "zh" selects index 0.
    for (char& c : t) c = (c == '_') ? '-' : c;
    if (EqualsNoCase(t, "zh-CN") || EqualsNoCase(t, "zh")) return 0;
    if (EqualsNoCase(t, "zh-TW")) return 1;
    if (EqualsNoCase(t, "en")) return 2;
    return std::nullopt;
}

void SeedControlTexts(UiTextStore& texts) {
    // Only absent keys are set, so texts already loaded from a language survive repeated seeding.
    for (const auto& t : kHints)
        if (!texts.Has(t.key)) texts.Set(t.key, t.value);
    for (const auto& t : kCaptions)
        if (!texts.Has(t.key)) texts.Set(t.key, t.value);
}

void LoadLanguageSection(UiTextStore& texts, std::string_view fileBytes, std::string_view section) {
    // Seeding first makes the store hold every control text even when the file lacks the key, so
    // the window can read each one back.
    SeedControlTexts(texts);
    const IniFile ini = IniFile::Parse(fileBytes);
    const char* codePage = SectionCodePage(ini, section);
    // Gives nullopt for an absent key, leaving the store's value in place; a present empty value
    // comes back as an empty string and blanks the text.
    auto read = [&](std::string_view key) -> std::optional<std::string> {
        auto raw = ini.Get(section, key);
        if (!raw) return std::nullopt;
        return codePage ? ToUtf8(*raw, codePage) : *raw;
    };
    // The whole section is read before anything is applied.
    if (auto face = read("FontName")) texts.SetFontName(*face);
    // FontSize is parsed from the raw bytes without conversion. A missing key or a value
    // ParseInteger rejects gives kDefaultFontSize, unlike text keys, which keep their value.
    const auto sizeText = ini.Get(section, "FontSize");
    const auto size = sizeText ? IniFile::ParseInteger(*sizeText) : std::nullopt;
    texts.SetFontSize(size ? *size : kDefaultFontSize);
    // Each key of the five tables is looked up in the section; FontName and HelpFile are outside
    // these tables and are handled separately.
    ForEachTextKey(texts, [&](std::string_view key) {
        if (auto value = read(key)) texts.Set(key, *value);
    });
    if (auto help = read("HelpFile")) texts.SetHelpFile(*help);
    // The title follows the section name even when the file has no such section.
    texts.SetTitle(TitleForSection(section));
}

LanguageLoadResult LoadLanguage(UiTextStore& texts, const std::string& path, int index) {
    const std::string_view section = LanguageSection(index);
    // Returns before seeding, so a bad index leaves the store untouched.
    if (section.empty()) return {LanguageLoad::NoSelection, {}};
    SeedControlTexts(texts);
    // No record size is given, so any size up to kLanguageFileMaxBytes is accepted; a larger file
    // comes back Refused.
    LoadedFile file = LoadStoredFile(path, kLanguageFileMaxBytes);
    switch (file.outcome) {
        case LoadOutcome::Missing:
            // Every key falls back to its value in use; only the size has a constant default.
            texts.SetFontSize(kDefaultFontSize);
            texts.SetTitle(TitleForSection(section));
            return {LanguageLoad::NoFile, {}};
        case LoadOutcome::Refused:
            texts.SetTitle(TitleForSection(section));
            // Font and texts stay. The message takes the store's current sLanguageFileRefused text
            // and fills in the path and LoadStoredFile's reason, so it appears in the language
            // already in use.
            return {LanguageLoad::Refused, FillIn(texts.Get("sLanguageFileRefused"), {path, file.reason})};
        case LoadOutcome::Read: break;
    }
    // The view borrows file.bytes, which lives until the return, and LoadLanguageSection finishes
    // parsing before then; its own seeding call finds every key already present.
    const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    LoadLanguageSection(texts, bytes, section);
    return {LanguageLoad::Loaded, {}};
}

}  // namespace vireo
