#pragma once
// The prefixes a block command works on: its operands, or, when there are none, standard input
// one a line ("#" starts a comment; blank lines are skipped).

#include "core/ip_prefix.h"
#include "core/prefix_list.h"

#include <functional>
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

// The same one prefix at a time, as it is read, until take returns false: a list of millions
// is never held. Empty when every word or line read was a prefix.
std::optional<BlockListRefusal> forEachBlock(const std::vector<std::string>& words,
                                             const std::function<bool(const IpPrefix&)>& take);

} // namespace pelmora::cli
