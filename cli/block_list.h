#pragma once
// The prefixes a block command works on: its operands, or, when there are none, standard input
// one a line ("#" starts a comment; blank lines are skipped).

#include "core/ip_prefix.h"

#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

struct BlockListRefusal {
    std::string message; // names the word or the line, in the core's Chinese
};

std::variant<std::vector<IpPrefix>, BlockListRefusal>
readBlockList(const std::vector<std::string>& words);

} // namespace pelmora::cli
