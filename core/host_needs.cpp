/*
 * Turns typed or pasted text into HostNeed values. readHosts is the single reader of a hosts
 * count, shared by parseNeeds for CSV records and by parseNeedOperand for command-line operands.
 * parseNeeds stops at the first bad hosts field or at the need cap.
 */
#include "core/host_needs.h"

#include "core/csv_cell.h"
#include "core/csv_records.h"
#include "core/decimal_text.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/trimmed.h"

#include <algorithm>

namespace pelmora {

namespace {

bool holdsDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::uint64_t> readHosts(std::string_view text) {
    const auto digits = ungroupedDigits(trimmed(text));
    const auto hosts = digits ? readDecimal(*digits) : std::nullopt;
    // Zero is refused like text that is no number, so every need asks for at least one host.
    if (!hosts || *hosts == 0) return std::nullopt;
    return hosts;
}

std::variant<std::vector<HostNeed>, NeedsRefusal> parseNeeds(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<HostNeed> needs;
    bool firstRecord = true;
    // A need is a name and hosts: further fields are notes, counted but not kept.
    CsvRecords records(text, 2);
    for (CsvRecord record; records.next(record);) {
        const auto& fields = record.fields;
        // Only a single-field record with blank text is skipped; a record of two empty fields goes
        // on and, after the first record, is refused.
        const bool hostsOnly = record.fieldCount == 1;
        if (hostsOnly && trimmed(fields[0]).empty()) continue;

        const std::string_view hostsText = trimmed(hostsOnly ? fields[0] : fields[1]);
        // Only the first non-blank record can be a header, and only when its hosts field holds no
        // digit: "Hosts" is skipped, but "Hosts2" is read and refused.
        const bool header = firstRecord && !holdsDigit(hostsText);
        firstRecord = false;
        if (header) continue;

        const auto hosts = readHosts(hostsText);
        if (!hosts) {
            const Message row = fillMessage(msg::kLineNamed, {std::to_string(record.line)});
            return NeedsRefusal{fillMessage(msg::kHostsAboveZero, {row})};
        }
        // The check comes before the push, so exactly kMaxHostNeeds needs are kept and one more is
        // refused.
        if (needs.size() == kMaxHostNeeds) return NeedsRefusal{msg::kTooManyNeeds};
        const std::string name = hostsOnly ? "" : std::string(readCsvCell(trimmed(fields[0])));
        needs.push_back({name, *hosts});
    }
    return needs;
}

std::optional<HostNeed> parseNeedOperand(std::string_view operand) {
    // Splitting at the last "=" reads "a=b=5" as name "a=b" with 5 hosts. With no "=", the whole
    // operand is hosts and the name is empty.
    const auto equals = operand.rfind('=');
    const std::string_view name = equals == std::string_view::npos ? "" : operand.substr(0, equals);
    const auto hosts =
        readHosts(equals == std::string_view::npos ? operand : operand.substr(equals + 1));
    if (!hosts) return std::nullopt;
    return HostNeed{std::string(trimmed(name)), *hosts};
}

} // namespace pelmora
