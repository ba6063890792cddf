/*
 * allocateVlsm checks the parent and the needs, turns each need into a prefix length with
 * blockLengthFor, and orders the needs by length. It then places each block at the running end of
 * the space already used. If any need does not fit, it returns a refusal built with unfitNeedsText
 * and the largest free block. Otherwise it returns the plan together with the leftover space,
 * which alignedBlocks splits into aligned blocks.
 */
#include "core/vlsm.h"

#include "core/message_format.h"
#include "core/messages.h"
#include "core/terminal_text.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace pelmora {

namespace {

constexpr std::uint64_t kIpv4Addresses = std::uint64_t{1} << 32;
// A refusal lists this many unfit needs by name, then counts the rest.
constexpr std::size_t kUnfitNamesShown = 20;

std::uint64_t blockSize(int length) {
    // length runs from 0 to 32; a 64-bit result lets /0 hold 2^32.
    return std::uint64_t{1} << (32 - length);
}

IpPrefix ipv4Block(std::uint64_t network, int length) {
    return {IpFamily::V4, U128{network}, length};
}

// [first, end) as the fewest aligned blocks, in address order.
std::vector<IpPrefix> alignedBlocks(std::uint64_t first, std::uint64_t end) {
    std::vector<IpPrefix> blocks;
    while (first < end) {
        // The largest block first is aligned to that still ends by end.
        int hostBits = first == 0 ? 32 : std::countr_zero(first);
        while (first + (std::uint64_t{1} << hostBits) > end)
            --hostBits;
        blocks.push_back(ipv4Block(first, 32 - hostBits));
        first += std::uint64_t{1} << hostBits;
    }
    return blocks;
}

void sortLargestFirst(std::vector<IpPrefix>& blocks) {
    std::sort(blocks.begin(), blocks.end(), [](const IpPrefix& a, const IpPrefix& b) {
        // A shorter length is a larger block.
        return a.length != b.length ? a.length < b.length : a.network < b.network;
    });
}

Message unfitNeedsText(const std::vector<HostNeed>& needs, const std::vector<int>& lengths,
                       const std::vector<std::size_t>& unfit, std::span<const std::size_t> lines) {
    Message text;
    for (std::size_t k = 0; k < unfit.size() && k < kUnfitNamesShown; ++k) {
        const std::size_t i = unfit[k];
        if (k) text += msg::kListSeparator;
        if (i < lines.size())
            text += fillMessage(msg::kLineNamed, {std::to_string(lines[i])}) += Message{" ", " "};
        text += fillMessage(msg::kUnfitNeed,
                            {terminalText(needName(needs, i)), std::to_string(needs[i].hosts),
                             std::to_string(lengths[i])});
    }
    // Past 20 unfit needs, the list is wrapped in a message carrying the total count.
    if (unfit.size() > kUnfitNamesShown)
        text = fillMessage(msg::kUnfitMore, {text, std::to_string(unfit.size())});
    return text;
}

} // namespace

std::optional<int> blockLengthFor(std::uint64_t hosts, VlsmOptions options) {
    if (hosts == 0 || hosts > kIpv4Addresses - 2) return std::nullopt;
    if (options.p2pSlash31 && hosts == 2) return 31;
    // Two addresses are added for the network and broadcast. For 25 hosts that is 27, which takes
    // 5 bits, so the block is /27; 31 hosts take 33 and a /26. The limit keeps hosts + 2 at or
    // below 2^32.
    return 32 - bitsToCount(U128{hosts + 2});
}

std::string needName(const std::vector<HostNeed>& needs, std::size_t index) {
    if (!needs[index].name.empty()) return needs[index].name;
    return fillMessage(msg::kDefaultSubnetName.chinese, {std::to_string(index + 1)});
}

double VlsmPlan::utilisationPercent() const {
    // IPv4 address counts fit in the low half.
    return 100.0 * static_cast<double>(usedAddresses) /
           static_cast<double>(parent.addressCount().low);
}

std::variant<VlsmPlan, VlsmRefusal> allocateVlsm(const IpPrefix& parent,
                                                 const std::vector<HostNeed>& needs,
                                                 VlsmOptions options,
                                                 std::span<const std::size_t> lines) {
    if (parent.family != IpFamily::V4) return VlsmRefusal{msg::kVlsmNeedsIpv4, {}};
    if (needs.empty()) return VlsmRefusal{msg::kNoNeeds, {}};
    if (needs.size() > kMaxHostNeeds) return VlsmRefusal{msg::kTooManyNeeds, {}};

    std::vector<int> lengths(needs.size());
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const auto length = blockLengthFor(needs[i].hosts, options);
        // The first need that no block can hold ends the allocation with a refusal naming it.
        if (!length) {
            const MessageText& pattern =
                needs[i].hosts == 0 ? msg::kHostsAboveZero : msg::kNeedTooLarge;
            return VlsmRefusal{fillMessage(pattern, {terminalText(needName(needs, i))}), {}};
        }
        lengths[i] = *length;
    }
    std::vector<std::size_t> order(needs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ascending length means descending size. Because the sort is stable, equal lengths keep the
    // order of the needs.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lengths[a] < lengths[b]; });

    // Blocks come in sizes that never grow, so every block placed so far ends where the next
    // one, aligned to its smaller size, may begin: the lowest free aligned address is the end
    // of what is placed.
    const std::uint64_t end = parent.network.low + parent.addressCount().low;
    std::uint64_t next = parent.network.low;
    std::vector<std::uint64_t> networks(needs.size());
    std::vector<std::size_t> unfit;
    std::optional<IpPrefix> largestFreeAtFirstUnfit;
    for (const std::size_t i : order) {
        const std::uint64_t size = blockSize(lengths[i]);
        // next never passes end, so end - next does not wrap. Placing goes on after a miss, so
        // later, smaller needs may still fit.
        if (end - next >= size) {
            networks[i] = next;
            next += size;
            continue;
        }
        // The free blocks are recorded only when the first unfit need is reached.
        if (unfit.empty()) {
            auto free = alignedBlocks(next, end);
            sortLargestFirst(free);
            if (!free.empty()) largestFreeAtFirstUnfit = free.front();
        }
        unfit.push_back(i);
    }
    if (!unfit.empty()) {
        // The unfit needs are put back into the order of the needs for the message.
        std::sort(unfit.begin(), unfit.end());
        const Message largest =
            largestFreeAtFirstUnfit
                ? fillMessage(msg::kLargestFreeBlock, {formatPrefix(*largestFreeAtFirstUnfit)})
                : Message(msg::kNoFreeBlock);
        std::uint64_t wanted = 0;
        // wanted sums the blocks of every need, including those that were placed.
        for (const int length : lengths)
            wanted += blockSize(length);
        return VlsmRefusal{fillMessage(msg::kNeedsDoNotFit,
                                       {std::to_string(wanted), formatPrefix(parent),
                                        std::to_string(end - parent.network.low),
                                        unfitNeedsText(needs, lengths, unfit, lines), largest}),
                           unfit};
    }

    VlsmPlan plan;
    plan.parent = parent;
    plan.blocks.reserve(needs.size());
    for (std::size_t i = 0; i < needs.size(); ++i)
        plan.blocks.push_back(
            {i, needName(needs, i), needs[i].hosts, ipv4Block(networks[i], lengths[i])});
    // The space after the last placed block is reported as aligned free blocks.
    plan.freeBlocks = alignedBlocks(next, end);
    sortLargestFirst(plan.freeBlocks);
    plan.usedAddresses = next - parent.network.low;
    plan.freeAddresses = end - next;
    return plan;
}

} // namespace pelmora
