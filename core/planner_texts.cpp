#include "core/planner_texts.h"

#include "core/csv_cell.h"

#include <cstdio>

namespace pelmora {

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

std::array<std::string, kVlsmColumns> vlsmRowTexts(const VlsmBlock& block) {
    const PrefixSpan span = block.span();
    const auto address = [](U128 value) { return formatAddress(IpFamily::V4, value); };
    return {block.name,
            std::to_string(block.hosts),
            formatPrefix(block.block),
            address(ipv4Mask(block.block.length)),
            address(span.firstHost),
            address(span.lastHost),
            span.broadcast ? address(*span.broadcast) : "",
            std::to_string(block.usableHosts()),
            std::to_string(block.freeHosts())};
}

namespace {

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

std::string utilisationText(const VlsmPlan& plan) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", plan.utilisationPercent());
    return text;
}

std::string vlsmSummaryText(const VlsmPlan& plan) {
    return "已用地址：" + std::to_string(plan.usedAddresses) + "　空闲地址：" +
           std::to_string(plan.freeAddresses) + "　利用率：" + utilisationText(plan) + "%";
}

} // namespace pelmora
