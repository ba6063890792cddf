#pragma once
// The prefixes a block command works on: its operands, or, when there are none, standard input
// one a line ("#" starts a comment; blank lines are skipped).

#include "core/ip_prefix.h"
#include "core/prefix_list.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

struct BlockListRefusal {
    Message message; // names the word or the line
};

// In the order given.
std::variant<std::vector<IpPrefix>, BlockListRefusal>
readBlockList(const std::vector<std::string>& words);

// Held compactly, for the commands that sort them.
std::variant<PrefixList, BlockListRefusal> readPrefixList(const std::vector<std::string>& words);

// Whether within holds every prefix, read one at a time up to the first outside it: a list of
// millions is never held.
std::variant<bool, BlockListRefusal> allHeldBy(const IpPrefix& within,
                                               const std::vector<std::string>& words);

} // namespace pelmora::cli
