/*
 * UTF-8 texts for message boxes, titles, menus, forms and undo steps, which callers wrap with
 * QString::fromUtf8; those with %1 to %3 are filled with QString::arg. The text namespace serves
 * the general windows and text::plan the address plan window, so names such as kSaving, kSaveTitle
 * and kCsvFilter exist once in each. Being inline constexpr, each name is one object across every
 * translation unit that includes this header.
 */
#pragma once
// What the windows say in their message boxes (UTF-8). The texts every front end shares live
// in messages.h; the captions stand beside the controls that bear them.

namespace pelmora::text {

// Titles.
inline constexpr const char* kHintTitle = "提示";
inline constexpr const char* kVersionHintTitle = "提示！"; // the version check's own title
inline constexpr const char* kSuccessTitle = "成功";
inline constexpr const char* kInputErrorTitle = "输入有误！";
// Title of the box that shows kNote, further down.
inline constexpr const char* kNoteTitle = "本程序此处不减2";

// Copying and saving the result.
inline constexpr const char* kNothingToCopy = "暂无内容可复制！";
// Passed as whenNone by SplitTab::saveResult, and shown when the list has no lines.
inline constexpr const char* kNothingToSave = "暂无内容可保存！";
inline constexpr const char* kCopied = "已复制到剪贴板！";
// The doubled backslash is a C++ escape, so the message shows a single backslash before the file
// name.
inline constexpr const char* kSavedQuestion =
    "划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？";
inline constexpr const char* kSaveFailed = "保存失败：";
inline constexpr const char* kSaveElsewhere = "是否另存为其他位置？";
inline constexpr const char* kSaveAsTitle = "另存为";
inline constexpr const char* kReportFilter = "文本文件 (*.txt)";
// %1 takes the place where the result was saved.
inline constexpr const char* kSavedAsQuestion = "划分结果已保存到%1，是否查看？";
inline constexpr const char* kNoCurrentFolder = "当前目录不存在";
// %1 takes the place where the result was saved, and %2 takes why it could not be shown.
inline constexpr const char* kSavedButNotShown = "划分结果已保存到%1，但无法打开查看程序：%2";

// The menus of the lists and tables of results.
inline constexpr const char* kCopyRowsAction = "复制所选行";
inline constexpr const char* kExportCsvAction = "导出为 CSV…";
inline constexpr const char* kFindSubnetAction = "查找包含某 IP 的子网…";
inline constexpr const char* kNoSubnetHolds = "没有包含此IP的子网！";
// refuseCopy fills %1 with LineListView::kMaxTextLines.
inline constexpr const char* kTooManyLinesToCopy = "所选行过多，一次最多复制 %1 行！";
// SubnetListMenu::exportCsv fills %1 with kMaxExportLines.
inline constexpr const char* kTooManyLinesForCsv =
    "列表超过 %1 行，无法导出为 CSV！请改用命令行 pelmora-cli。";
inline constexpr const char* kExportCsvTitle = "导出为 CSV";
// The file name the CSV export of a subnet list offers.
inline constexpr const char* kCsvFileName = "子网列表.csv";
inline constexpr const char* kVlsmCsvFileName = "按主机数分配.csv";
inline constexpr const char* kExported = "已导出到 %1";
inline constexpr const char* kExporting = "正在导出…";
inline constexpr const char* kCancel = "取消";
// Takes no argument, unlike plan::kSaving, which names the file.
inline constexpr const char* kSaving = "正在保存…";
inline constexpr const char* kSaveTitle = "保存结果";
// A file written while the windows stay open: one at a time, and no quitting unasked.
inline constexpr const char* kWriteUnderWay = "另一个文件正在保存，请等它完成或取消后再试！";
inline constexpr const char* kQuitWhileWriting = "文件正在保存，确定要取消保存并退出吗？";
inline constexpr const char* kCloseWhileWriting = "文件正在保存，确定要取消保存并关闭此窗口吗？";
inline constexpr const char* kCsvFilter = "CSV 文件 (*.csv)";
inline constexpr const char* kFindSubnetTitle = "查找子网";
inline constexpr const char* kFindSubnetPrompt = "请输入IP地址：";

// The network planner.
inline constexpr const char* kStaleResult = "结果已过期，请重新计算";
inline constexpr const char* kKeepAsPlan = "在地址规划中打开";
// Passed as whenNone by SplitTab::keepAsPlan when no split is kept.
inline constexpr const char* kNothingToKeep = "暂无结果可在地址规划中打开！";
// %1 takes a size in megabytes.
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

namespace pelmora::text::plan {

// The address plan window.
inline constexpr const char* kCaption = "地址规划 — %1";
inline constexpr const char* kUntitled = "未命名";
inline constexpr const char* kFileFilter = "地址规划 (*.pelplan)";
// Matches the pattern in kFileFilter.
inline constexpr const char* kFileSuffix = ".pelplan";
inline constexpr const char* kOpenTitle = "打开地址规划";
inline constexpr const char* kSaveTitle = "保存地址规划";
// %1 takes the plan's name, shown in quotes.
inline constexpr const char* kUnsaved = "地址规划“%1”有未保存的修改，是否保存？";
// %1 takes the file.
inline constexpr const char* kChangedOnDisk =
    "文件 %1 已被其他程序修改。是否重新载入？未保存的修改将丢失。";
inline constexpr const char* kOverwriteChanged =
    "文件 %1 在打开后已被其他程序修改。仍要用当前规划覆盖它吗？";
inline constexpr const char* kRecover = "上次未正常退出，发现未保存的地址规划“%1”。是否恢复？";
inline constexpr const char* kNoSelection = "请先在规划中选择一个网络！";
inline constexpr const char* kNotARoot = "请选择一个根网络！";
inline constexpr const char* kNoRecent = "（无）";
inline constexpr const char* kOpening = "正在打开 %1…";
// Unlike text::kSaving, this one takes %1.
inline constexpr const char* kSaving = "正在保存 %1…";
inline constexpr const char* kEmptyPlan =
    "规划中还没有网络。请用 编辑 → 添加网络… 添加一个，如 10.0.0.0/8。";

// The menus.
inline constexpr const char* kFileMenu = "文件";
inline constexpr const char* kEditMenu = "编辑";
inline constexpr const char* kViewMenu = "视图";
inline constexpr const char* kNew = "新建";
// Items ending in an ellipsis follow the common convention for commands that ask for more before
// acting.
inline constexpr const char* kOpen = "打开…";
inline constexpr const char* kRecent = "最近打开";
inline constexpr const char* kSave = "保存";
inline constexpr const char* kSaveAs = "另存为…";
inline constexpr const char* kExport = "导出";
inline constexpr const char* kExportCsv = "CSV…";
inline constexpr const char* kExportMarkdown = "Markdown…";
inline constexpr const char* kExportPng = "图片 (PNG)…";
inline constexpr const char* kExportSvg = "图片 (SVG)…";
inline constexpr const char* kClose = "关闭";
inline constexpr const char* kUndo = "撤销";
inline constexpr const char* kRedo = "重做";
inline constexpr const char* kSplit = "拆分…";
inline constexpr const char* kJoin = "合并";
inline constexpr const char* kNext = "分配下一个空闲块…";
inline constexpr const char* kVlsm = "按主机数分配…";
inline constexpr const char* kImport = "导入现有子网…";
inline constexpr const char* kRemoveNetwork = "删除网络";
inline constexpr const char* kAddNetwork = "添加网络…";
inline constexpr const char* kZoomIn = "放大";
inline constexpr const char* kZoomOut = "缩小";
inline constexpr const char* kZoomReset = "显示整个网络";

// The forms.
inline constexpr const char* kSplitLabel = "拆分为（前缀长度如 /26，或子网数如 4）：";
// The refusal that pairs with kSplitLabel, just as kBadLength pairs with kNextLength.
inline constexpr const char* kBadSplit = "请输入前缀长度（如 /26）或子网数（如 4）！";
inline constexpr const char* kNextLength = "块的前缀长度（如 /26）：";
inline constexpr const char* kBadLength = "请输入前缀长度，如 /26！";
inline constexpr const char* kBlockName = "名称：";
// One requirement per line, written as name and host count separated by a comma.
inline constexpr const char* kVlsmLabel = "每行一个需求：名称,主机数（可从表格粘贴）：";
inline constexpr const char* kImportLabel = "每行一个子网：前缀,名称（如 10.1.2.0/24,办公室）：";
inline constexpr const char* kNetworkLabel = "网络（如 10.0.0.0/8 或 2001:db8::/32）：";
// %1 takes the network whose subnets still carry data, as it does in kRemoveCarriesData.
inline constexpr const char* kJoinCarriesData =
    "%1 下的子网仍有名称、备注、颜色、VLAN或已分配。仍要合并并丢弃它们吗？";
inline constexpr const char* kRemoveCarriesData =
    "%1 下的子网仍有名称、备注、颜色、VLAN或已分配。仍要删除整个网络吗？";

// The undo steps, as 撤销 and 重做 name them.
inline constexpr const char* kStepSplit = "拆分 %1";
inline constexpr const char* kStepJoin = "合并 %1";
inline constexpr const char* kStepNext = "在 %1 中分配";
inline constexpr const char* kStepVlsm = "按主机数分配 %1";
inline constexpr const char* kStepImport = "导入子网";
inline constexpr const char* kStepAdd = "添加网络 %1";
inline constexpr const char* kStepRemove = "删除网络 %1";
inline constexpr const char* kStepFields = "修改 %1";

// The side panel.
inline constexpr const char* kPanelTitle = "所选网络";
// In Qt an ampersand marks the next letter as the Alt shortcut and underlines it. The panel's
// letters M, V, C, B and A are all distinct.
inline constexpr const char* kPanelName = "名称(&M)：";
inline constexpr const char* kPanelVlan = "VLAN(&V)：";
inline constexpr const char* kPanelColour = "颜色(&C)：";
inline constexpr const char* kPanelChooseColour = "选择…";
inline constexpr const char* kPanelNote = "备注(&B)：";
inline constexpr const char* kPanelApply = "应用(&A)";
// %1 takes the address count and %2 the usable hosts; %3 takes a third figure.
inline constexpr const char* kPanelFigures = "%1 个地址，%2 个可用主机，%3";
// The colour must be written as #rrggbb or left empty.
inline constexpr const char* kBadPanelColour = "颜色须写作 #rrggbb，如 #3366cc，或留空！";

// The map.
inline constexpr const char* kMapName = "地址图";
inline constexpr const char* kMapDescription =
    "按大小排列的网络块；Ctrl+滚轮或 Ctrl+= / Ctrl+- 缩放，双击放大到块";
inline constexpr const char* kMapFree = "空闲";
// %1 takes how many free blocks there are and %2 their prefix length.
inline constexpr const char* kMapFreeRun = "%1 个空闲的 /%2";
inline constexpr const char* kPngFilter = "PNG 图片 (*.png)";
inline constexpr const char* kSvgFilter = "SVG 图片 (*.svg)";
// Same text as text::kCsvFilter; the namespaces keep the two names apart.
inline constexpr const char* kCsvFilter = "CSV 文件 (*.csv)";
inline constexpr const char* kMarkdownFilter = "Markdown 文件 (*.md)";
inline constexpr const char* kExportTitle = "导出地址规划";

} // namespace pelmora::text::plan
