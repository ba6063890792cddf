// Sets of addresses as CIDR blocks (aggregate, range, exclude) against their definition, checked
// by a reference of its own: the blocks come in address order, never overlap, cover exactly the
// addresses asked for (compared as merged intervals, computed apart), and each is maximal: the
// block twice its size that holds it is not wholly in the set, which makes the cover the fewest.
// Prefixes are drawn near one another so that they overlap, nest and touch.

#include "fuzz/fuzz_support.h"

#include "core/cidr_blocks.h"
#include "core/quick_block_line.h"
#include "core/trimmed.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

struct Interval {
    U128 first, last;
};

// The set as sorted, disjoint, non-touching intervals.
std::vector<Interval> merged(std::vector<Interval> intervals) {
    std::sort(intervals.begin(), intervals.end(),
              [](const Interval& a, const Interval& b) { return a.first < b.first; });
    std::vector<Interval> set;
    for (const Interval& next : intervals) {
        if (!set.empty() && (set.back().last + 1).isZero()) break; // the whole space is held
        if (!set.empty() && next.first <= set.back().last + 1)
            set.back().last = std::max(set.back().last, next.last);
        else
            set.push_back(next);
    }
    return set;
}

bool inSet(const std::vector<Interval>& set, U128 first, U128 last) {
    for (const Interval& interval : set)
        if (interval.first <= first && last <= interval.last) return true;
    return false;
}

Interval intervalOf(const IpPrefix& prefix) {
    return {prefix.network, prefix.lastAddress()};
}

// blocks, of family, are the fewest that cover exactly set.
void checkCover(IpFamily family, const std::vector<IpPrefix>& blocks,
                const std::vector<Interval>& set) {
    std::vector<Interval> covered;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const IpPrefix& block = blocks[i];
        FUZZ_CHECK(block.family == family);
        FUZZ_CHECK((block.network & lowOnes(block.hostBits())).isZero());
        if (i > 0) FUZZ_CHECK(blocks[i - 1].lastAddress() < block.network);
        covered.push_back(intervalOf(block));
        if (block.length == 0) continue;
        const int parentHostBits = block.hostBits() + 1;
        const U128 parentFirst = block.network & ~lowOnes(parentHostBits);
        FUZZ_CHECK(!inSet(set, parentFirst, parentFirst | lowOnes(parentHostBits)));
    }
    const auto again = merged(covered);
    FUZZ_CHECK(again.size() == set.size());
    for (std::size_t i = 0; i < set.size(); ++i)
        FUZZ_CHECK(again[i].first == set[i].first && again[i].last == set[i].last);
}

std::vector<IpPrefix> collect(const auto& run) {
    std::vector<IpPrefix> blocks;
    run([&](const IpPrefix& block) { blocks.push_back(block); });
    return blocks;
}

// A prefix of family near base: the input picks its length and the bits below base's top.
IpPrefix nearPrefix(FuzzedDataProvider& in, IpFamily family, U128 base) {
    const int bits = addressBits(family);
    const int length = in.ConsumeIntegralInRange(bits - 12, bits);
    const U128 offset = U128{in.ConsumeIntegral<std::uint16_t>()} & lowOnes(12);
    const U128 address = base | offset;
    return {family, address & ~lowOnes(bits - length), length};
}

// The first line of the input as a line of a block list: what the quick reader reads itself
// must be what parseBlock reads, and a line it calls blank must be one.
void checkQuickLine(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    text = text.substr(0, text.find('\n'));
    const std::string line = text;
    text += '\n';
    const QuickLine quick = scanQuickLine(text.data());
    if (quick.kind == QuickLine::Kind::Other) return;
    FUZZ_CHECK(quick.next == text.data() + text.size());
    const std::string_view meant = trimmed(std::string_view(line).substr(0, line.find('#')));
    if (quick.kind == QuickLine::Kind::Blank) {
        FUZZ_CHECK(meant.empty());
        return;
    }
    const auto block = parseBlock(meant);
    FUZZ_CHECK(std::holds_alternative<IpPrefix>(block));
    FUZZ_CHECK(
        (std::get<IpPrefix>(block) == IpPrefix{IpFamily::V4, U128{quick.network}, quick.length}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkQuickLine(data, size);
    FuzzedDataProvider in(data, size);
    const bool v6 = in.ConsumeBool();
    const IpFamily family = v6 ? IpFamily::V6 : IpFamily::V4;
    const int bits = addressBits(family);
    // Near the top or bottom of the space, or anywhere: the edges are where sums wrap.
    U128 base{in.ConsumeIntegral<std::uint64_t>(), in.ConsumeIntegral<std::uint64_t>()};
    if (!v6) base = base & lowOnes(32);
    base = base & ~lowOnes(12);

    // range: any two addresses, in order.
    U128 first = base | U128{in.ConsumeIntegral<std::uint16_t>()};
    U128 last = base | U128{in.ConsumeIntegral<std::uint16_t>()};
    if (in.ConsumeBool()) last = lowOnes(bits); // up to the very last address
    if (last < first) std::swap(first, last);
    checkCover(family, collect([&](auto emit) { forEachRangeBlock(family, first, last, emit); }),
               {{first, last}});

    std::vector<IpPrefix> prefixes;
    while (in.remaining_bytes() > 0 && prefixes.size() < 64) {
        IpPrefix prefix = nearPrefix(in, family, base);
        if (in.ConsumeIntegralInRange(0, 15) == 0)
            prefix.length = in.ConsumeIntegralInRange(0, 4),
            prefix.network = prefix.network & ~lowOnes(bits - prefix.length);
        prefixes.push_back(prefix);
    }
    if (prefixes.empty()) return 0;

    // aggregate: the union.
    std::vector<Interval> intervals;
    for (const IpPrefix& prefix : prefixes)
        intervals.push_back(intervalOf(prefix));
    const auto unionSet = merged(intervals);
    auto sorted = prefixes;
    checkCover(family, collect([&](auto emit) { aggregateBlocks(sorted, emit); }), unionSet);

    // exclude: the first prefix less the others, computed address range by address range.
    const IpPrefix parent = prefixes.front();
    std::vector<IpPrefix> taken(prefixes.begin() + 1, prefixes.end());
    const auto takenSet = merged([&] {
        std::vector<Interval> all;
        for (const IpPrefix& prefix : taken)
            all.push_back(intervalOf(prefix));
        return all;
    }());
    std::vector<Interval> left;
    U128 next = parent.network;
    bool done = false;
    for (const Interval& out : takenSet) {
        if (done || out.last < next || out.first > parent.lastAddress()) continue;
        if (out.first > next) left.push_back({next, out.first - 1});
        if (out.last >= parent.lastAddress())
            done = true;
        else
            next = out.last + 1;
    }
    if (!done) left.push_back({next, parent.lastAddress()});
    checkCover(family, collect([&](auto emit) { excludeBlocks(parent, taken, emit); }), left);
    return 0;
}
