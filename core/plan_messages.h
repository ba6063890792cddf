#pragma once
// The texts of the address plan and its file (UTF-8). "%1", "%2"... stand for the values
// fillMessage puts in.

namespace pelmora::msg {

inline constexpr const char* kBadName = "名称须为不含控制字符的文字，最多1024字节！";
inline constexpr const char* kBadNote = "备注须为不含控制字符的文字（可换行），最多64 KB！";
inline constexpr const char* kBadVlan = "VLAN须在1到4094之间！";
inline constexpr const char* kBadColour = "颜色须写作 #rrggbb，如 #3366cc！";

inline constexpr const char* kRootOverlaps = "%1 与规划中已有的网络 %2 重叠！";
inline constexpr const char* kNotARoot = "%1 不是规划中的根网络！";
inline constexpr const char* kNotANode = "%1 不是规划中的网络！";
inline constexpr const char* kNotALeaf = "%1 已被划分，请先合并！";
inline constexpr const char* kNoChildren = "%1 未被划分，无可合并！";
inline constexpr const char* kSplitLength = "%1 只能划分为 /%2 到 /%3 的子网！";
inline constexpr const char* kSplitAssigned = "%1 已分配，不能划分！";
inline constexpr const char* kCarriesData =
    "%1 下的子网仍有名称、备注、颜色、VLAN或已分配：%2。确需删除请加 --force！";
inline constexpr const char* kNoFreeBlock = "%1 中已没有空闲的 /%2！";
inline constexpr const char* kBlockLength = "%1 中只能分配 /%2 到 /%3 的块！";
inline constexpr const char* kVlsmNeedsFreeLeaf = "%1 不是空闲的末端子网，无法按主机数分配！";
inline constexpr const char* kNoSuchName = "规划中没有名为 %1 的网络，也没有这个前缀！";
inline constexpr const char* kNameOnSeveral = "名称 %1 对应多个网络：%2，请改用前缀！";
inline constexpr const char* kNotAssignableInner = "%1 已被划分，只能命名，不能分配！";

// A node's state, in the tree, the exports and the listings.
inline constexpr const char* kStatusSplit = "已划分";
inline constexpr const char* kStatusAssigned = "已分配";
inline constexpr const char* kStatusFree = "空闲";
// Blocks too narrow to draw one by one on the map.
inline constexpr const char* kMapCrowd = "%1 起的 %2 个块";

// Import: the list's problems, one a line.
inline constexpr const char* kImportRefused = "导入被拒绝，未做任何修改。以下前缀有问题：";
inline constexpr const char* kOutsideRoots = "%1：不在规划的任何网络内";
inline constexpr const char* kOverlapsAssigned = "%1：与已分配的 %2 重叠";
inline constexpr const char* kOverlapsSplit = "%1：与已划分的 %2 重叠";
inline constexpr const char* kOverlapsNode = "%1：与 %2 重叠";
inline constexpr const char* kSpansParts = "%1：跨越了 %2 的多个 /%3 子网";
inline constexpr const char* kBadImportName = "%1：%2";

} // namespace pelmora::msg
