#pragma once
// The texts a classless plan is shown with, alike in the window and on the command line: the
// figures of a split, the columns of a VLSM result and its summary.

#include "core/prefix_split.h"
#include "core/vlsm.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

// The captions of a split's figures.
namespace split_caption {
inline constexpr const char* kNewLength = "新前缀长度";
inline constexpr const char* kMask = "子网掩码";
inline constexpr const char* kAddresses = "每个子网地址数";
inline constexpr const char* kHosts = "每个子网可用主机数";
inline constexpr const char* kCount = "划分出的子网数";
} // namespace split_caption

// Caption and value, in the order they are shown: the new prefix length, the mask (IPv4),
// addresses per subnet, usable hosts (IPv4) and the number of subnets.
std::vector<std::pair<std::string, std::string>> splitFigures(const PrefixSplit& split);

// Counts as the command line writes them ("4194304", for scripts) or as a window shows them
// ("4,194,304", for people).
enum class Digits { Plain, Grouped };

inline constexpr std::size_t kVlsmColumns = 10;
inline constexpr std::array<const char*, kVlsmColumns> kVlsmColumnTitles = {
    "名称",           "需要主机数",       "网络地址/前缀", "子网掩码",   "地址数",
    "第一个可用主机", "最后一个可用主机", "广播地址",      "可用主机数", "未用主机数"};
// The place of each column in a row. Name and hosts come first, so that a CSV of the result
// reads back as needs.
enum VlsmColumn : std::size_t {
    kVlsmName,
    kVlsmNeeded,
    kVlsmBlock,
    kVlsmMask,
    kVlsmAddresses,
    kVlsmFirstHost,
    kVlsmLastHost,
    kVlsmBroadcast,
    kVlsmUsable,
    kVlsmUnused
};
// The columns that hold counts, aligned right in a table.
inline constexpr std::array<bool, kVlsmColumns> kVlsmCountColumns = {
    false, true, false, false, true, false, false, false, true, true};

// One result row in the columns above; a /31 or /32 has no broadcast, its cell is "".
std::array<std::string, kVlsmColumns> vlsmRowTexts(const VlsmBlock& block,
                                                   Digits digits = Digits::Plain);

// The result table as CSV: a byte-order mark, the column titles, then one row a need, each
// ended by CR LF; names are written by appendCsvCell, never as a formula.
std::string vlsmCsv(const VlsmPlan& plan);
// The whole plan as CSV: the table above, then the free blocks and the summary, each after an
// empty row.
std::string vlsmPlanCsv(const VlsmPlan& plan);

// "已用地址：244　空闲地址：780　利用率：23.83%"
std::string vlsmSummaryText(const VlsmPlan& plan, Digits digits = Digits::Plain);
// The utilisation with two decimals, "23.83".
std::string utilisationText(const VlsmPlan& plan);
// The caption of the free blocks, in the window and in a CSV of the whole plan.
inline constexpr const char* kFreeBlocksCaption = "剩余的空闲地址块";

} // namespace pelmora
