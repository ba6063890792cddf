/*
 * Each error text here is a MessageText pair, Chinese first and English second, while the state
 * words and the map's crowd label are bare Chinese strings. Placeholders are numbered, so each
 * language may place them in its own order: kSpansParts reads %1, %2, %3 in Chinese but %1, %3, %2
 * in English. %1 is the network or input at fault in most texts, and in the import texts each line
 * starts with the prefix at fault.
 */
#pragma once
// The texts of the address plan and its file (UTF-8), in Chinese and in English as messages.h
// has them. "%1", "%2"... stand for the values fillMessage puts in.

#include "core/message_format.h"

namespace pelmora::msg {

// The limit is in bytes, not characters, so a name in Chinese characters, each three UTF-8 bytes,
// reaches it sooner than one in Latin letters.
inline constexpr MessageText kBadName{
    "名称须为不含控制字符的文字，最多1024字节！",
    "a name is text without control characters, at most 1024 bytes"};
inline constexpr MessageText kBadNote{
    "备注须为不含控制字符的文字（可换行），最多64 KB！",
    "a note is text without control characters (line breaks allowed), at most 64 KB"};
// 0 and 4095 both fall outside the range this text gives.
inline constexpr MessageText kBadVlan{"VLAN须在1到4094之间！", "a VLAN is from 1 to 4094"};
inline constexpr MessageText kBadColour{"颜色须写作 #rrggbb，如 #3366cc！",
                                        "a colour is written #rrggbb, as in #3366cc"};

// %2 is the network already in the plan that %1 would share addresses with.
inline constexpr MessageText kRootOverlaps{"%1 与规划中已有的网络 %2 重叠！",
                                           "%1 overlaps %2, already in the plan"};
inline constexpr MessageText kNotARoot{"%1 不是规划中的根网络！",
                                       "%1 is not a root network of the plan"};
inline constexpr MessageText kNotANode{"%1 不是规划中的网络！", "%1 is not a network of the plan"};
inline constexpr MessageText kNotALeaf{"%1 已被划分，请先合并！", "%1 is split; join it first"};
inline constexpr MessageText kNoChildren{"%1 未被划分，无可合并！",
                                         "%1 is not split: there is nothing to join"};
// %2 and %3 are the shortest and longest allowed prefix lengths, written without the slash, which
// the text supplies.
inline constexpr MessageText kSplitLength{"%1 只能划分为 /%2 到 /%3 的子网！",
                                          "%1 splits only into subnets of /%2 to /%3"};
inline constexpr MessageText kSplitAssigned{"%1 已分配，不能划分！",
                                            "%1 is assigned and cannot be split"};
// %2 lists the subnets that still carry data, and the text points to --force as the way to drop
// them anyway.
inline constexpr MessageText kCarriesData{
    "%1 下的子网仍有名称、备注、颜色、VLAN或已分配：%2。确需删除请加 --force！",
    "subnets below %1 still have a name, note, colour or VLAN, or are assigned: %2. Add "
    "--force to drop them"};
inline constexpr MessageText kNoFreeBlockOfLength{"%1 中已没有空闲的 /%2！",
                                                  "%1 has no free /%2 left"};
inline constexpr MessageText kBlockLength{"%1 中只能分配 /%2 到 /%3 的块！",
                                          "%1 holds only blocks of /%2 to /%3"};
// Filling by host counts needs a subnet that is both free and not split.
inline constexpr MessageText kVlsmNeedsFreeLeaf{
    "%1 不是空闲的末端子网，无法按主机数分配！",
    "%1 is not a free subnet without subnets: it cannot be filled by hosts"};
inline constexpr MessageText kNoSuchName{"规划中没有名为 %1 的网络，也没有这个前缀！",
                                         "the plan has no network named %1, nor that prefix"};
// %2 lists every network bearing the name; giving the prefix picks one of them.
inline constexpr MessageText kNameOnSeveral{"名称 %1 对应多个网络：%2，请改用前缀！",
                                            "the name %1 is on several networks: %2; give the "
                                            "prefix instead"};
// A split network accepts a name but not an assignment.
inline constexpr MessageText kNotAssignableInner{"%1 已被划分，只能命名，不能分配！",
                                                 "%1 is split: it can be named, not assigned"};

// A node's state, in the tree, the exports and the listings.
inline constexpr const char* kStatusSplit = "已划分";
// These state words have no English pair, unlike the error texts.
inline constexpr const char* kStatusAssigned = "已分配";
inline constexpr const char* kStatusFree = "空闲";
// Blocks too narrow to draw one by one on the map.
inline constexpr const char* kMapCrowd = "%1 起的 %2 个块";

// Import: the list's problems, one a line.
inline constexpr MessageText kImportRefused{
    "导入被拒绝，未做任何修改。以下前缀有问题：",
    "the import is refused and nothing was changed. These prefixes are at fault:"};
// Each line after kImportRefused starts with %1, the prefix at fault, and then gives the reason.
inline constexpr MessageText kOutsideRoots{"%1：不在规划的任何网络内",
                                           "%1: in none of the plan's networks"};
// The overlap texts differ by what %2 is: assigned here, split in the next, neither in the one
// after.
inline constexpr MessageText kOverlapsAssigned{"%1：与已分配的 %2 重叠",
                                               "%1: overlaps %2, which is assigned"};
inline constexpr MessageText kOverlapsSplit{"%1：与已划分的 %2 重叠",
                                            "%1: overlaps %2, which is split"};
inline constexpr MessageText kOverlapsNode{"%1：与 %2 重叠", "%1: overlaps %2"};
// %2 is the network and %3 the length of its parts, which %1 crosses.
inline constexpr MessageText kSpansParts{"%1：跨越了 %2 的多个 /%3 子网",
                                         "%1: spans several /%3 subnets of %2"};
// Both halves come from the caller, joined only by a colon.
inline constexpr MessageText kBadImportName{"%1：%2", "%1: %2"};

} // namespace pelmora::msg
