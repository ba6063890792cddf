#pragma once
// The prefix at the head of a classless command's operands: "10.20.0.0/16" as one word, or the
// address and its dotted mask as two ("10.20.0.0 255.255.0.0").

#include "cli/arguments.h"

#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

struct PrefixOperands {
    std::string text;      // for parseIpPrefix: the two words joined by a space
    std::size_t words = 0; // operands taken, 1 or 2
};

// A usage error for a bare address that lacks its prefix length ("10.1.0.0 4"), named with an
// example; anything else that is no prefix is left for parseIpPrefix to refuse. operands may
// not be empty.
std::variant<PrefixOperands, UsageError> prefixOperands(const std::vector<std::string>& operands);

// A usage error naming the first operand past the used ones, if there is one.
std::optional<UsageError> extraOperand(const std::vector<std::string>& operands, std::size_t used);

} // namespace pelmora::cli
