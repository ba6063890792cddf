#pragma once
// Sets of addresses as the fewest CIDR blocks: a range, the union of many prefixes, and a
// prefix with others taken out. Blocks are handed out one by one in address order, so a list
// of millions is never held twice.

#include "core/ip_prefix.h"
#include "core/prefix_list.h"

#include <functional>
#include <string_view>
#include <variant>
#include <vector>

namespace pelmora {

using BlockSink = std::function<void(const IpPrefix&)>;

// The fewest blocks covering exactly first to last (first <= last), in address order.
void forEachRangeBlock(IpFamily family, U128 first, U128 last, const BlockSink& emit);

// The union of prefixes, IPv4 before IPv6, as the fewest blocks: overlaps and duplicates
// merged, neighbours joined. Sorts a PrefixList in place; a vector is left as it is.
void aggregateBlocks(PrefixList& prefixes, const BlockSink& emit);
void aggregateBlocks(const std::vector<IpPrefix>& prefixes, const BlockSink& emit);

// What is left of parent without the parts of taken inside it, as the fewest blocks. Prefixes
// of the other family, or outside parent, take nothing. Sorts a PrefixList in place.
void excludeBlocks(const IpPrefix& parent, PrefixList& taken, const BlockSink& emit);
void excludeBlocks(const IpPrefix& parent, const std::vector<IpPrefix>& taken,
                   const BlockSink& emit);

// parent holds every address of inner.
bool holds(const IpPrefix& parent, const IpPrefix& inner);

struct BlockRefusal {
    Message message;
};

// A prefix as "10.0.0.0/8", "10.0.0.0 255.0.0.0", "2001:db8::/32", or an address alone (a
// /32 or /128): the words of aggregate, exclude and contains. Host bits set are refused as by
// parseIpPrefix.
std::variant<IpPrefix, BlockRefusal> parseBlock(std::string_view text);

// An address alone, for range: refused when it is none.
std::variant<IpAddress, BlockRefusal> parseRangeEnd(std::string_view text);

} // namespace pelmora
