/*
 * Adapts a PrefixSplit to the SubnetLines interface that a list view reads. Each method forwards
 * to the split or to its CSV helpers and turns std::string into QString where the view needs it.
 * lineCount caps what is listed at kMaxListedLines, and findHolder treats a subnet past that cap
 * as held by no listed line.
 */
#include "ui/split_lines.h"

namespace pelmora {

std::uint64_t SplitLines::lineCount() const {
    const U128 count = split_.subnetCount(); // 0 stands for 2^128
    // A zero count (2^128) and any count wider than 64 bits both list the cap. A split into 300
    // subnets lists 300 lines.
    if (count.isZero() || !count.fitsUint64()) return kMaxListedLines;
    return std::min(count.low, kMaxListedLines);
}

QString SplitLines::line(std::uint64_t index) const {
    return QString::fromStdString(split_.line(index));
}

std::size_t SplitLines::maxChars(std::uint64_t, std::uint64_t count) const {
    return split_.maxBytes(count);
}

char16_t* SplitLines::write(char16_t* out, std::uint64_t first, std::uint64_t count) const {
    return split_.write(out, first, count);
}

QString SplitLines::details(std::uint64_t index) const {
    return QStringLiteral("序号：%1　").arg(index + 1) +
           QString::fromStdString(spanText(split_.subnet(index)));
}

LineSearch SplitLines::findHolder(const QString& address) const {
    const auto parsed = parseIpAddress(address.toStdString());
    if (!parsed) return {};
    const auto index = split_.indexOf(*parsed);
    // An address outside the prefix, or one whose subnet lies past the listed lines, is still an
    // address. It comes back as isAddress true with no line, which the menu reports as "no subnet
    // holds it" rather than as bad input.
    if (!index || !index->fitsUint64() || index->low >= lineCount()) return {true, std::nullopt};
    return {true, index->low};
}

std::string SplitLines::csvHeader() const {
    return splitCsvHeader(split_.family());
}

std::size_t SplitLines::csvMaxBytes(std::uint64_t count) const {
    return splitCsvMaxBytes(count);
}

char* SplitLines::writeCsvRows(char* out, std::uint64_t first, std::uint64_t count) const {
    return writeSplitCsvRows(split_, out, first, count);
}

} // namespace pelmora
