#include "core/cidr_blocks.h"

#include "core/messages.h"
#include "core/trimmed.h"

#include <algorithm>
#include <bit>

namespace pelmora {

namespace {

int trailingZeros(U128 value, int bits) {
    if (value.low != 0) return std::min(bits, std::countr_zero(value.low));
    if (value.high != 0) return std::min(bits, 64 + std::countr_zero(value.high));
    return bits;
}

// The largest n with 2^n - 1 <= span, n at most 128.
int largestBlockBits(U128 span) {
    const U128 count = span + 1; // 0 when span covers all 2^128 addresses
    if (count.isZero()) return 128;
    const int width =
        count.high != 0 ? 128 - std::countl_zero(count.high) : 64 - std::countl_zero(count.low);
    return width - 1;
}

struct Interval {
    U128 first, last;
};

bool byFamilyAndAddress(const IpPrefix& a, const IpPrefix& b) {
    if (a.family != b.family) return a.family == IpFamily::V4;
    return a.network != b.network ? a.network < b.network : a.length < b.length;
}

} // namespace

void forEachRangeBlock(IpFamily family, U128 first, U128 last, const BlockSink& emit) {
    const int bits = addressBits(family);
    for (;;) {
        const int hostBits = std::min(trailingZeros(first, bits), largestBlockBits(last - first));
        emit(IpPrefix{family, first, bits - hostBits});
        const U128 end = first | lowOnes(hostBits);
        if (end == last) return;
        first = end + 1;
    }
}

void aggregateBlocks(std::vector<IpPrefix>& prefixes, const BlockSink& emit) {
    std::sort(prefixes.begin(), prefixes.end(), byFamilyAndAddress);
    std::optional<Interval> open;
    IpFamily family = IpFamily::V4;
    for (const IpPrefix& prefix : prefixes) {
        const U128 first = prefix.network, last = prefix.lastAddress();
        // Joined when it overlaps or touches the open interval (and last + 1 did not wrap).
        if (open && prefix.family == family && first <= open->last + 1 &&
            !(open->last + 1).isZero()) {
            open->last = std::max(open->last, last);
            continue;
        }
        if (open && prefix.family == family && (open->last + 1).isZero()) continue; // all held
        if (open) forEachRangeBlock(family, open->first, open->last, emit);
        open = Interval{first, last};
        family = prefix.family;
    }
    if (open) forEachRangeBlock(family, open->first, open->last, emit);
}

bool holds(const IpPrefix& parent, const IpPrefix& inner) {
    return parent.family == inner.family && inner.length >= parent.length &&
           parent.contains({inner.family, inner.network});
}

void excludeBlocks(const IpPrefix& parent, std::vector<IpPrefix>& taken, const BlockSink& emit) {
    std::sort(taken.begin(), taken.end(), byFamilyAndAddress);
    const U128 last = parent.lastAddress();
    U128 next = parent.network; // the first address not yet taken nor handed out
    for (const IpPrefix& prefix : taken) {
        // Two prefixes either nest or are apart: one outside parent takes nothing of it,
        // unless it holds parent whole.
        if (prefix.family != parent.family) continue;
        if (holds(prefix, parent)) return;
        if (!holds(parent, prefix) || prefix.lastAddress() < next) continue;
        if (prefix.network > next) forEachRangeBlock(parent.family, next, prefix.network - 1, emit);
        if (prefix.lastAddress() == last) return;
        next = prefix.lastAddress() + 1;
    }
    forEachRangeBlock(parent.family, next, last, emit);
}

std::variant<IpPrefix, BlockRefusal> parseBlock(std::string_view text) {
    text = trimmed(text);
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
