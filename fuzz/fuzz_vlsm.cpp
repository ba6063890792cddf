// VLSM against an independent reference that searches every aligned address of the parent for
// the lowest free one: blocks never overlap, lie inside the parent, are aligned to their size,
// are the smallest that hold their hosts, follow the largest-first order, and with the free
// blocks tile the parent exactly. Needs that do not fit are refused whole. The needs reader
// takes any text.

#include "fuzz/fuzz_support.h"

#include "core/host_needs.h"
#include "core/vlsm.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

using namespace pelmora;

namespace {

struct Interval {
    std::uint64_t first;
    std::uint64_t size;
};

// The smallest power-of-two block with room for hosts, network and broadcast; a p2p need of
// exactly 2 takes 2 addresses. Counted up one doubling at a time.
std::uint64_t referenceBlockSize(std::uint64_t hosts, bool p2p) {
    if (p2p && hosts == 2) return 2;
    std::uint64_t size = 4;
    while (size - 2 < hosts)
        size *= 2;
    return size;
}

bool overlaps(const std::vector<Interval>& used, std::uint64_t first, std::uint64_t size) {
    for (const Interval& block : used)
        if (first < block.first + block.size && block.first < first + size) return true;
    return false;
}

struct Reference {
    std::vector<std::optional<Interval>> blocks; // by need; empty for a need that did not fit
    std::vector<std::size_t> unfit;
};

Reference referenceAllocation(std::uint64_t parentFirst, std::uint64_t parentSize,
                              const std::vector<HostNeed>& needs, bool p2p) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < needs.size(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return referenceBlockSize(needs[a].hosts, p2p) > referenceBlockSize(needs[b].hosts, p2p);
    });
    Reference reference;
    reference.blocks.resize(needs.size());
    std::vector<Interval> used;
    for (const std::size_t i : order) {
        const std::uint64_t size = referenceBlockSize(needs[i].hosts, p2p);
        for (std::uint64_t first = parentFirst;
             size <= parentSize && first + size <= parentFirst + parentSize; first += size) {
            if (!overlaps(used, first, size)) {
                reference.blocks[i] = Interval{first, size};
                used.push_back({first, size});
                break;
            }
        }
        if (!reference.blocks[i]) reference.unfit.push_back(i);
    }
    std::sort(reference.unfit.begin(), reference.unfit.end());
    return reference;
}

void checkPlan(const VlsmPlan& plan, const IpPrefix& parent, const std::vector<HostNeed>& needs,
               bool p2p, const Reference& reference) {
    const std::uint64_t parentFirst = parent.network.low;
    const std::uint64_t parentSize = parent.addressCount().low;
    FUZZ_CHECK(reference.unfit.empty());
    FUZZ_CHECK(plan.blocks.size() == needs.size());
    std::vector<Interval> tiles;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const VlsmBlock& block = plan.blocks[i];
        const std::uint64_t first = block.block.network.low;
        const std::uint64_t size = block.block.addressCount().low;
        FUZZ_CHECK(block.need == i && block.hosts == needs[i].hosts);
        FUZZ_CHECK(block.name == needName(needs, i) && !block.name.empty());
        FUZZ_CHECK(first % size == 0);
        FUZZ_CHECK(first >= parentFirst && first + size <= parentFirst + parentSize);
        // The smallest that holds the hosts: the same size the reference counts up to.
        FUZZ_CHECK(size == referenceBlockSize(needs[i].hosts, p2p));
        FUZZ_CHECK(block.usableHosts() >= needs[i].hosts);
        FUZZ_CHECK(block.freeHosts() == block.usableHosts() - needs[i].hosts);
        // Lowest free aligned address in largest-first order: where the reference put it.
        FUZZ_CHECK(first == reference.blocks[i]->first);
        tiles.push_back({first, size});
    }
    std::uint64_t freeTotal = 0;
    for (std::size_t k = 0; k < plan.freeBlocks.size(); ++k) {
        const IpPrefix& block = plan.freeBlocks[k];
        const std::uint64_t first = block.network.low;
        const std::uint64_t size = block.addressCount().low;
        FUZZ_CHECK(block.family == IpFamily::V4 && first % size == 0);
        if (k > 0) {
            const IpPrefix& before = plan.freeBlocks[k - 1];
            FUZZ_CHECK(before.length < block.length ||
                       (before.length == block.length && before.network < block.network));
        }
        tiles.push_back({first, size});
        freeTotal += size;
    }
    // Allocated and free blocks tile the parent: sorted, each starts where the last ended.
    std::sort(tiles.begin(), tiles.end(),
              [](const Interval& a, const Interval& b) { return a.first < b.first; });
    std::uint64_t next = parentFirst;
    for (const Interval& tile : tiles) {
        FUZZ_CHECK(tile.first == next);
        next += tile.size;
    }
    FUZZ_CHECK(next == parentFirst + parentSize);
    FUZZ_CHECK(plan.freeAddresses == freeTotal);
    FUZZ_CHECK(plan.usedAddresses + plan.freeAddresses == parentSize);
    // The fewest free blocks: no two are halves of one aligned block.
    for (const IpPrefix& a : plan.freeBlocks)
        for (const IpPrefix& b : plan.freeBlocks)
            if (a.length == b.length && a.length > parent.length && !(a == b))
                FUZZ_CHECK(a.network.low >> (33 - a.length) != b.network.low >> (33 - b.length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const auto outcome = parseNeeds(in.ConsumeRemainingBytesAsString());
        if (const auto* needs = std::get_if<std::vector<HostNeed>>(&outcome)) {
            FUZZ_CHECK(needs->size() <= kMaxHostNeeds);
            for (const HostNeed& need : *needs)
                FUZZ_CHECK(need.hosts > 0);
        } else {
            FUZZ_CHECK(!std::get<NeedsRefusal>(outcome).message.chinese.empty());
        }
        return 0;
    }

    // Parents up to 2^12 addresses keep the reference's search quick.
    const int length = in.ConsumeIntegralInRange(20, 32);
    const std::uint32_t address = in.ConsumeIntegral<std::uint32_t>();
    const IpPrefix parent{IpFamily::V4,
                          U128{length == 0 ? 0u : address & (~std::uint32_t{0} << (32 - length))},
                          length};
    const bool p2p = in.ConsumeBool();
    std::vector<HostNeed> needs(in.ConsumeIntegralInRange<std::size_t>(1, 48));
    for (auto& need : needs) {
        // Mostly small needs, now and then one near a power of two.
        const int bits = in.ConsumeIntegralInRange(0, 14);
        need.hosts = in.ConsumeIntegralInRange<std::uint64_t>(1, std::uint64_t{1} << bits);
        if (in.ConsumeBool()) need.name = in.ConsumeRandomLengthString(8);
    }

    const auto outcome = allocateVlsm(parent, needs, {p2p});
    const Reference reference =
        referenceAllocation(parent.network.low, parent.addressCount().low, needs, p2p);
    if (const auto* plan = std::get_if<VlsmPlan>(&outcome)) {
        checkPlan(*plan, parent, needs, p2p, reference);
    } else {
        const auto& refusal = std::get<VlsmRefusal>(outcome);
        FUZZ_CHECK(!refusal.message.chinese.empty());
        FUZZ_CHECK(refusal.unfit == reference.unfit);
    }
    return 0;
}
