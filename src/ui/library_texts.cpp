// The texts of the protocol library's side of the window: its result line and decode list, the
// generate dialog (protocols and air-conditioner brands) and the brand grid of the
// air-conditioner tab. A table of their own so the library's texts stay together; the store
// and the language loader read it like the message table.
#include <array>

#include "ui/ui_text.h"

namespace vireo {

namespace {

constexpr std::array<UiTextDefault, 70> kLibraryTexts{{
    {"sLibraryResult", "协议库"},
    {"sLibraryMenu", "协议库…"},
    {"sLibraryTitle", "协议库解码 - 通道%1"},
    {"sLibraryNone", "协议库中没有协议与这个波形相符。"},
    {"sGenerateMenu", "生成信号…"},
    {"sGenerateTitle", "生成信号"},
    {"sGenerateProtocol", "协议"},
    {"sGenerateBrand", "空调"},
    {"sGenerateRepeats", "重复次数："},
    {"sGeneratePlace", "放入通道"},
    {"sGenerateLane", "通道："},
    {"sGenerateRange", "%1 … %2"},
    {"sGenerateFailed", "不能生成信号：%1"},
    {"sGenerateTooLong", "生成的信号有 %1 个电平，超过一个波形能容纳的 1024 个；请减少重复次数。"},
    {"sExportForTool", "导出给工具"},
    {"sExportFavouritesForTool", "收藏夹导出给工具"},
    {"sIdentifyMenu", "哪个遥控器…"},
    {"sIdentifyTitle", "发出这个波形的遥控器 - 通道%1"},
    {"sIdentifyNone", "没有找到相符的遥控器（遥控器数据库：%1 个遥控器）。"},
    {"sIdentifyTab", "遥控器"},
    {"sIdentifyBuilding", "正在建立遥控器索引…"},
    {"sIdentifyNoDatabase",
     "没有找到遥控器数据库：解码照常进行。安装 lirc-compat-remotes 或 "
     "ir-keytable，或在系统设置中添加遥控器文件夹，即可识别遥控器。"},
    {"sIdentifyWaiting", "等待波形（遥控器数据库：%1 个遥控器）。"},
    {"sIdentifyFound", "最新波形最相符的遥控器（遥控器数据库：%1 个遥控器）："},
    {"sIdentifyMaker", "厂家"},
    {"sIdentifyModel", "型号"},
    {"sIdentifyButton", "按键"},
    {"sIdentifyScore", "相符度"},
    {"sImportRemote", "导入这个遥控器"},
    {"sImportToFavourites", "全部按键放入收藏夹"},
    {"sImportToFiles", "全部按键存为波形文件…"},
    {"sImportDone", "已导入 %1 个按键（%2），其中 %3 个由协议库生成。"},
    {"sImportRefused", "%1 个按键未能导入："},
    {"sImportTooLong", "超过一个波形能容纳的 1024 个电平"},
    {"sImportNoLevels", "没有可发送的电平"},
    {"sImportFavouritesFull", "%1 个：收藏夹最多 %2 条"},
    {"sImportNotWritten", "不能写入 \"%1\"：%2"},
    {"sIdentifyFolders", "遥控器文件夹："},
    {"sIdentifyFolderAdd", "添加…"},
    {"sIdentifyFolderRemove", "删除"},
    {"sIdentifyFoldersHint",
     "除 Debian 的两个遥控器数据库外，用来识别遥控器的文件夹（LIRC 配置、Flipper .ir、内核 .toml 键表、irdb CSV）"},
    {"sIdentifyFoldersMenu", "遥控器文件夹…"},
    {"sIdentifyFoldersTitle", "识别遥控器用的文件夹"},
    {"sAcBrand", "品牌"},
    {"sAcChecksum", "校验和"},
    {"sAcChecksumOk", "正确"},
    {"sAcChecksumBad", "错误"},
    {"sAc_power", "电源"},
    {"sAc_mode", "模式"},
    {"sAc_temperature", "温度"},
    {"sAc_fan", "风速"},
    {"sAc_swing_v", "上下摆风"},
    {"sAc_swing_h", "左右摆风"},
    {"sAc_turbo", "强力"},
    {"sAc_quiet", "静音"},
    {"sAc_sleep", "睡眠"},
    {"sAc_econo", "节能"},
    {"sAc_light", "灯光"},
    {"sAcv_on", "开"},
    {"sAcv_off", "关"},
    {"sAcv_auto", "自动"},
    {"sAcv_cool", "制冷"},
    {"sAcv_heat", "制热"},
    {"sAcv_dry", "除湿"},
    {"sAcv_fan", "送风"},
    {"sAcv_low", "低"},
    {"sAcv_medium", "中"},
    {"sAcv_high", "高"},
    {"sAcv_max", "最高"},
    {"sAcv_min", "最低"},
}};

}  // namespace

std::span<const UiTextDefault> BuiltInLibraryTexts() { return kLibraryTexts; }

}  // namespace vireo
