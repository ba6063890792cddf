/*
 * Turns the results of a split and of a VLSM plan into display text and CSV. splitFigures gives
 * caption and value pairs for one split. vlsmRowTexts gives one table row per VLSM block, which
 * vlsmCsv writes under the column titles. vlsmPlanCsv adds the free blocks and a summary line,
 * built by vlsmSummaryText. Digits chooses grouped or plain counts.
 */
#include "core/planner_texts.h"

#include "core/csv_cell.h"
#include "core/decimal_text.h"

#include <cstdio>

namespace pelmora {

// IPv4 gets five figures, the mask and the usable hosts included; IPv6 gets three: the new length,
// the addresses per subnet and the count.
std::vector<std::pair<std::string, std::string>> splitFigures(const PrefixSplit& split) {
    const bool v4 = split.family() == IpFamily::V4;
    const U128 count = split.subnetCount();
    std::vector<std::pair<std::string, std::string>> figures;
    figures.emplace_back(split_caption::kNewLength,
                         std::string("/").append(std::to_string(split.newLength())));
    if (v4)
        figures.emplace_back(split_caption::kMask, formatAddress(IpFamily::V4, split.ipv4Mask()));
    figures.emplace_back(split_caption::kAddresses, countToDecimal(split.addressesPerSubnet()));
    if (v4) figures.emplace_back(split_caption::kHosts, toDecimal(split.usableHostsPerSubnet()));
    figures.emplace_back(split_caption::kCount, countToDecimal(count));
    return figures;
}

namespace {

// Digits::Grouped passes the decimal text through groupedDigits; any other value leaves it plain.
std::string countText(std::uint64_t count, Digits digits) {
    std::string text = std::to_string(count);
    return digits == Digits::Grouped ? groupedDigits(text) : text;
}

} // namespace

// The ten fields follow the order of the column titles vlsmCsv writes above them. Addresses take
// the low 64 bits of the count, which holds any IPv4 block: a /24 gives 256. A block with no
// broadcast gets an empty cell.
std::array<std::string, kVlsmColumns> vlsmRowTexts(const VlsmBlock& block, Digits digits) {
    const PrefixSpan span = block.span();
    const auto address = [](U128 value) { return formatAddress(IpFamily::V4, value); };
    return {block.name,
            countText(block.hosts, digits),
            formatPrefix(block.block),
            address(ipv4Mask(block.block.length)),
            countText(block.block.addressCount().low, digits),
            address(span.firstHost),
            address(span.lastHost),
            span.broadcast ? address(*span.broadcast) : "",
            countText(block.usableHosts(), digits),
            countText(block.freeHosts(), digits)};
}

namespace {

// Fields are any sequence of strings, such as the titles, a row array or a one-cell array. Each is
// written through appendCsvCell, separated by commas, and every row ends in CRLF.
void appendCsvRow(std::string& csv, const auto& fields) {
    bool first = true;
    for (const auto& field : fields) {
        if (!first) csv += ',';
        first = false;
        appendCsvCell(csv, field);
    }
    csv += "\r\n";
}

} // namespace

std::string vlsmCsv(const VlsmPlan& plan) {
    std::string csv = "\xEF\xBB\xBF";
    appendCsvRow(csv, kVlsmColumnTitles);
    for (const VlsmBlock& block : plan.blocks)
        appendCsvRow(csv, vlsmRowTexts(block));
    return csv;
}

// Blank lines separate the three parts: the block table, the free blocks under their caption, and
// the summary, each of the last two in a single column.
std::string vlsmPlanCsv(const VlsmPlan& plan) {
    std::string csv = vlsmCsv(plan);
    csv += "\r\n";
    appendCsvRow(csv, std::array{kFreeBlocksCaption});
    for (const IpPrefix& block : plan.freeBlocks)
        appendCsvRow(csv, std::array{formatPrefix(block)});
    csv += "\r\n";
    appendCsvRow(csv, std::array{vlsmSummaryText(plan)});
    return csv;
}

// Two decimals: 87.5 gives "87.50", and 16 bytes hold any percent up to 100.
std::string utilisationText(const VlsmPlan& plan) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", plan.utilisationPercent());
    return text;
}

// Wide spaces separate the used, free and utilisation parts, and the percent sign follows the
// figure.
std::string vlsmSummaryText(const VlsmPlan& plan, Digits digits) {
    return "已用地址：" + countText(plan.usedAddresses, digits) + "　空闲地址：" +
           countText(plan.freeAddresses, digits) + "　利用率：" + utilisationText(plan) + "%";
}

} // namespace pelmora
