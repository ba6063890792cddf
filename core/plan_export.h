#pragma once
// A plan as rows an administrator tracks, one per node or per leaf, written as CSV, a Markdown
// table or JSON objects, streamed: a node split into 2^32 parts is written row by row.

#include "core/plan.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora {

enum class ExportFormat { Csv, Markdown, Json };

inline constexpr std::size_t kExportColumns = 13;
inline constexpr std::array<const char*, kExportColumns> kExportColumnTitles = {
    "子网",     "名称",       "备注", "VLAN",           "颜色",
    "地址数",   "可用主机数", "网关", "第一个可用主机", "最后一个可用主机",
    "广播地址", "状态",       "层级"};

// 已划分, 已分配 or 空闲.
const char* statusOf(const ChildView& node);

// The level of a node in the plan: 1 for a root.
int levelOf(const Plan& plan, const IpPrefix& prefix);

// The rows nodes() writes for node and every node below it (2^64 - 1 when there are more):
// what a progress bar needs to know before the first row.
std::uint64_t exportRowsOf(const ChildView& node);
std::uint64_t exportRowsOf(const Plan& plan); // of every root

class ExportWriter {
public:
    // sink takes each piece of text and returns false once it can take no more.
    ExportWriter(ExportFormat format, std::function<bool(std::string_view)> sink);

    // Rows for node and every node below it, parents first; level is node's own.
    bool nodes(const ChildView& node, int level);
    // Rows for every leaf under node, in address order.
    bool leaves(const ChildView& node, int level);
    // A Markdown table or CSV of no rows still has its header.
    void finish();

private:
    bool row(const ChildView& node, int level);
    bool header();

    ExportFormat format_;
    std::function<bool(std::string_view)> sink_;
    bool headerWritten_ = false;
    bool firstJsonRow_ = true;
    std::string line_;
};

} // namespace pelmora
