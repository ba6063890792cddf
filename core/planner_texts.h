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

inline constexpr std::size_t kVlsmColumns = 9;
inline constexpr std::array<const char*, kVlsmColumns> kVlsmColumnTitles = {
    "名称",     "需要主机数", "网络地址/前缀", "子网掩码", "第一个可用主机", "最后一个可用主机",
    "广播地址", "可用主机数", "空闲地址数"};

// One result row in the columns above; a /31 or /32 has no broadcast, its cell is "".
std::array<std::string, kVlsmColumns> vlsmRowTexts(const VlsmBlock& block);

// The result table as CSV: a byte-order mark, the column titles, then one row a need, each
// ended by CR LF; names are written by appendCsvCell, never as a formula.
std::string vlsmCsv(const VlsmPlan& plan);

// "已用地址：244　空闲地址：780　利用率：23.83%"
std::string vlsmSummaryText(const VlsmPlan& plan);
// The utilisation with two decimals, "23.83".
std::string utilisationText(const VlsmPlan& plan);

} // namespace pelmora
