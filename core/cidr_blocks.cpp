/*
 * Turns address sets into the fewest CIDR blocks and streams each one to a BlockSink.
 * aggregateBlocks sorts the prefixes and merges overlapping or touching ones of one family into
 * intervals. excludeBlocks sorts the taken prefixes and finds the gaps left inside parent. Both
 * hand each interval or gap to forEachRangeBlock. parseBlock and parseRangeEnd read the user's
 * text into a prefix or an address, or into a refusal message.
 */
#include "core/cidr_blocks.h"

#include "core/messages.h"
#include "core/trimmed.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace pelmora {

namespace {

// Capping at the family's width lets a zero network start a block as wide as the whole family.
int trailingZeros(U128 value, int bits) {
    if (value.low != 0) return std::min(bits, std::countr_zero(value.low));
    if (value.high != 0) return std::min(bits, 64 + std::countr_zero(value.high));
    return bits;
}

// The largest n with 2^n - 1 <= span, n at most 128.
int largestBlockBits(U128 span) {
    const U128 count = span + 1; // 0 when span covers all 2^128 addresses
    if (count.isZero()) return 128;
    // This is the bit width of count: a span of 5 gives a count of 6 (110) and a width of 3, so
    // blocks of 2^2 fit.
    const int width =
        count.high != 0 ? 128 - std::countl_zero(count.high) : 64 - std::countl_zero(count.low);
    return width - 1;
}

struct Interval {
    U128 first, last;
};

PrefixList listOf(const std::vector<IpPrefix>& prefixes) {
    PrefixList list;
    list.reserve(prefixes.size());
    for (const IpPrefix& prefix : prefixes)
        list.add(prefix);
    return list;
}

} // namespace

void forEachRangeBlock(IpFamily family, U128 first, U128 last, const BlockSink& emit) {
    const int bits = addressBits(family);
    for (;;) {
        const int hostBits = std::min(trailingZeros(first, bits), largestBlockBits(last - first));
        emit(IpPrefix{family, first, bits - hostBits});
        const U128 end = first | lowOnes(hostBits);
        // Stopping on equality, before adding one, keeps end + 1 from wrapping past the top
        // address.
        if (end == last) return;
        first = end + 1;
    }
}

void aggregateBlocks(PrefixList& prefixes, const BlockSink& emit) {
    prefixes.sort();
    std::optional<Interval> open;
    IpFamily family = IpFamily::V4;
    prefixes.forEach([&](const IpPrefix& prefix) {
        const U128 first = prefix.network, last = prefix.lastAddress();
        if (open && prefix.family == family) {
            const U128 after = open->last + 1;
            if (after.isZero()) return true; // the open interval reaches the family's end
            // Joined when it overlaps or touches the open interval.
            if (first <= after) {
                open->last = std::max(open->last, last);
                return true;
            }
        }
        // A prefix of the other family, or one past a gap, closes the open interval, which is
        // emitted before the new one starts.
        if (open) forEachRangeBlock(family, open->first, open->last, emit);
        open = Interval{first, last};
        family = prefix.family;
        return true;
    });
    if (open) forEachRangeBlock(family, open->first, open->last, emit);
}

void aggregateBlocks(const std::vector<IpPrefix>& prefixes, const BlockSink& emit) {
    PrefixList list = listOf(prefixes);
    aggregateBlocks(list, emit);
}

bool holds(const IpPrefix& parent, const IpPrefix& inner) {
    return parent.family == inner.family && inner.length >= parent.length &&
           parent.contains({inner.family, inner.network});
}

void excludeBlocks(const IpPrefix& parent, PrefixList& taken, const BlockSink& emit) {
    taken.sort();
    const U128 last = parent.lastAddress();
    U128 next = parent.network; // the first address not yet taken nor handed out
    bool left = true;           // some of parent is still not handed out
    taken.forEach([&](const IpPrefix& prefix) {
        // Two prefixes either nest or are apart: one outside parent takes nothing of it,
        // unless it holds parent whole.
        if (prefix.family != parent.family) return true;
        if (holds(prefix, parent)) return left = false;
        // A prefix ending before next lies inside one already taken, or repeats it, and adds
        // nothing.
        if (!holds(parent, prefix) || prefix.lastAddress() < next) return true;
        if (prefix.network > next) forEachRangeBlock(parent.family, next, prefix.network - 1, emit);
        // This is checked before next moves on, so next never passes last and never wraps for
        // ::/0.
        if (prefix.lastAddress() == last) return left = false;
        next = prefix.lastAddress() + 1;
        return true;
    });
    if (left) forEachRangeBlock(parent.family, next, last, emit);
}

void excludeBlocks(const IpPrefix& parent, const std::vector<IpPrefix>& taken,
                   const BlockSink& emit) {
    PrefixList list = listOf(taken);
    excludeBlocks(parent, list, emit);
}

std::variant<IpPrefix, BlockRefusal> parseBlock(std::string_view text) {
    text = trimmed(text);
    // Text without a slash, space or tab is an address alone, taken as a prefix of its family's
    // full length.
    if (text.find_first_of("/ \t") == std::string_view::npos) {
        const auto address = parseIpAddress(text);
        if (!address) return BlockRefusal{text.empty() ? msg::kEnterPrefix : msg::kIllegalPrefix};
        return IpPrefix{address->family, address->value, addressBits(address->family)};
    }
    auto prefix = parseIpPrefix(text);
    if (auto* refusal = std::get_if<PrefixRefusal>(&prefix))
        return BlockRefusal{std::move(refusal->message)};
    return std::get<IpPrefix>(prefix);
}

std::variant<IpAddress, BlockRefusal> parseRangeEnd(std::string_view text) {
    const auto address = parseIpAddress(text);
    if (!address) return BlockRefusal{trimmed(text).empty() ? msg::kEnterIp : msg::kIllegalIp};
    return *address;
}

} // namespace pelmora
