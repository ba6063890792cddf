#include "core/host_needs.h"

#include "core/decimal_text.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/trimmed.h"

#include <algorithm>

namespace pelmora {

namespace {

// The fields of one line. A field that starts with a double quote runs to the closing quote,
// "" inside standing for one; text after the closing quote up to the separator is kept too.
std::vector<std::string> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    bool atFieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            fields.emplace_back();
            atFieldStart = true;
            continue;
        } else if (c == '"' && atFieldStart && trimmed(fields.back()).empty()) {
            fields.back().clear();
            quoted = true;
        } else {
            fields.back() += c;
        }
        atFieldStart = false;
    }
    return fields;
}

bool holdsDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::uint64_t> readHosts(std::string_view text) {
    const auto hosts = readDecimal(trimmed(text));
    if (!hosts || *hosts == 0) return std::nullopt;
    return hosts;
}

std::variant<std::vector<HostNeed>, NeedsRefusal> parseNeeds(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<HostNeed> needs;
    bool firstLine = true;
    for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber) {
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (trimmed(line).empty()) continue;

        const char separator = line.find('\t') != std::string_view::npos ? '\t' : ',';
        const auto fields = splitFields(line, separator);
        const std::string_view hostsText = trimmed(fields.size() == 1 ? fields[0] : fields[1]);
        const bool header = firstLine && !holdsDigit(hostsText);
        firstLine = false;
        if (header) continue;

        const auto hosts = readHosts(hostsText);
        if (!hosts) {
            const std::string row = fillMessage(msg::kLineNamed, {std::to_string(lineNumber)});
            return NeedsRefusal{fillMessage(msg::kHostsAboveZero, {row})};
        }
        if (needs.size() == kMaxHostNeeds) return NeedsRefusal{msg::kTooManyNeeds};
        const std::string name = fields.size() == 1 ? "" : std::string(trimmed(fields[0]));
        needs.push_back({name, *hosts});
    }
    return needs;
}

std::optional<HostNeed> parseNeedOperand(std::string_view operand) {
    const auto equals = operand.rfind('=');
    const std::string_view name = equals == std::string_view::npos ? "" : operand.substr(0, equals);
    const auto hosts =
        readHosts(equals == std::string_view::npos ? operand : operand.substr(equals + 1));
    if (!hosts) return std::nullopt;
    return HostNeed{std::string(trimmed(name)), *hosts};
}

} // namespace pelmora
