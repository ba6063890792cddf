#pragma once
// What the windows say in their message boxes (UTF-8). The texts every front end shares live
// in messages.h; the captions stand beside the controls that bear them.

namespace pelmora::text {

// Titles.
inline constexpr const char* kHintTitle = "提示";
inline constexpr const char* kVersionHintTitle = "提示！"; // the version check's own title
inline constexpr const char* kSuccessTitle = "成功";
inline constexpr const char* kInputErrorTitle = "输入有误！";
inline constexpr const char* kNoteTitle = "本程序此处不减2";

// Copying and saving the result.
inline constexpr const char* kNothingToCopy = "暂无内容可复制！";
inline constexpr const char* kNothingToSave = "暂无内容可保存！";
inline constexpr const char* kCopied = "已复制到剪贴板！";
inline constexpr const char* kSavedQuestion =
    "划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？";
inline constexpr const char* kSaveFailed = "保存失败：";
inline constexpr const char* kSaveElsewhere = "是否另存为其他位置？";
inline constexpr const char* kSaveAsTitle = "另存为";
inline constexpr const char* kReportFilter = "文本文件 (*.txt)";
inline constexpr const char* kSavedAsQuestion = "划分结果已保存到%1，是否查看？";
inline constexpr const char* kNoCurrentFolder = "当前目录不存在";
inline constexpr const char* kSavedButNotShown = "划分结果已保存到%1，但无法打开查看程序：%2";

// The menus of the lists and tables of results.
inline constexpr const char* kCopyRowsAction = "复制所选行";
inline constexpr const char* kExportCsvAction = "导出为 CSV…";
inline constexpr const char* kFindSubnetAction = "查找包含某 IP 的子网…";
inline constexpr const char* kNoSubnetHolds = "没有包含此IP的子网！";
inline constexpr const char* kTooManyLinesToCopy = "所选行过多，一次最多复制 %1 行！";
inline constexpr const char* kTooManyLinesForCsv =
    "列表超过 %1 行，无法导出为 CSV！请改用命令行 pelmora-cli。";
inline constexpr const char* kExportCsvTitle = "导出为 CSV";
inline constexpr const char* kCsvFileName = "子网列表.csv";
inline constexpr const char* kVlsmCsvFileName = "按主机数分配.csv";
inline constexpr const char* kExported = "已导出到 %1";
inline constexpr const char* kExporting = "正在导出…";
inline constexpr const char* kCancel = "取消";
inline constexpr const char* kCsvFilter = "CSV 文件 (*.csv)";
inline constexpr const char* kFindSubnetTitle = "查找子网";
inline constexpr const char* kFindSubnetPrompt = "请输入IP地址：";

// The network planner.
inline constexpr const char* kStaleResult = "结果已过期，请重新计算";
inline constexpr const char* kPasteTooLarge = "剪贴板中的内容超过 %1 MB，无法粘贴！";
inline constexpr const char* kNothingToPaste = "剪贴板中没有子网及其主机数！";

// The version check.
inline constexpr const char* kNoNetwork = "没有检测到网络！";
inline constexpr const char* kNoNewVersion = "暂无新版本！";
inline constexpr const char* kNoBrowser = "无法打开浏览器，请手动访问：%1";

// Names for screen readers of boxes that share a caption: a row's octets, and the input and
// the answer that lie in one place.
inline constexpr const char* kOctetOfRow = "%1 第%2段";
inline constexpr const char* kInputOfRow = "%1 输入";
inline constexpr const char* kResultOfRow = "%1 结果";
// 下载 in a build made for a distribution (%1 names it): its package manager brings updates.
inline constexpr const char* kUpdateThroughPackageManager =
    "此 Pelmora 由 %1 提供，请使用系统的软件包管理器更新。";

// Why the real count of subnets is not reduced by two.
inline constexpr const char* kNote =
    "此处存在减2矛盾：RFC规定子网位全0或全1不可用，即子网数应减2。由于IP地址严重不足，所以现在的"
    "设备基本都支持子网位全0全1，所以在实际应用中，不必减二";

} // namespace pelmora::text
