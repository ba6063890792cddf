/*
 * Decides how many leading operands form the prefix. A word with a slash counts as one. An address
 * followed by a dotted mask counts as two, joined by a space. A bare address followed by anything
 * else is refused, with an example in its family. Any other word is passed on alone for parsing to
 * judge. extraOperand names the first operand past the used ones.
 */
#include "cli/prefix_operands.h"

#include "core/address_text.h"
#include "core/ip_prefix.h"
#include "core/terminal_text.h"

namespace pelmora::cli {

std::variant<PrefixOperands, UsageError> prefixOperands(const std::vector<std::string>& operands) {
    const std::string& first = operands[0];
    if (first.find('/') != std::string::npos) return PrefixOperands{first, 1};
    // Only a dotted mask stands apart: "5.0" after a prefix is a host count, not a mask.
    if (operands.size() >= 2 && operands[1].find('.') != std::string::npos &&
        parseMask(operands[1]))
        return PrefixOperands{first + " " + operands[1], 2};
    if (const auto address = parseIpAddress(first)) {
        const std::string example =
            address->family == IpFamily::V4 ? "192.168.1.0/24" : "2001:db8::/48";
        return UsageError{
            {"缺少前缀长度：" + quotedText(first) + "，如 " + example,
             "the prefix length is missing: " + quotedText(first) + ", as in " + example}};
    }
    return PrefixOperands{first, 1};
}

std::optional<UsageError> extraOperand(const std::vector<std::string>& operands, std::size_t used) {
    if (operands.size() <= used) return std::nullopt;
    const std::string word = quotedText(operands[used]);
    return UsageError{{"多余的参数 " + word, "extra operand " + word}};
}

} // namespace pelmora::cli
