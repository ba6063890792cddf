#include "core/prefix_list.h"

#include "core/large_pages.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace pelmora {

namespace {

// A key holds 38 bits (32 of network, 6 of length): three passes of 13 bits sort it, each
// counting into a table that stays in the cache; a pass whose digit is the same in every key
// is skipped. (Sorting in place by buckets was tried: its swaps miss the cache and took six
// times as long.)
void sortKeys(std::vector<std::uint64_t>& keys) {
    constexpr int kDigitBits = 13;
    constexpr int kPasses = 3;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    // Below this a comparison sort wins: the counts alone outweigh it.
    if (keys.size() < 4096) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
    for (const std::uint64_t key : keys)
        for (int pass = 0; pass < kPasses; ++pass)
            ++counts[static_cast<std::size_t>(pass)][(key >> (pass * kDigitBits)) & (kBuckets - 1)];
    // Left unset: every element is written before it is read.
    const std::unique_ptr<std::uint64_t[]> scratch(new std::uint64_t[keys.size()]);
    preferLargePages(scratch.get(), keys.size() * sizeof(std::uint64_t));
    std::uint64_t* from = keys.data();
    std::uint64_t* to = scratch.get();
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& count = counts[static_cast<std::size_t>(pass)];
        const int shift = pass * kDigitBits;
        if (count[(from[0] >> shift) & (kBuckets - 1)] == keys.size()) continue;
        std::size_t start = 0;
        for (std::size_t& bucket : count)
            start += std::exchange(bucket, start);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::uint64_t key = from[i];
            to[count[(key >> shift) & (kBuckets - 1)]++] = key;
        }
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + keys.size(), keys.data());
}

} // namespace

void PrefixList::reserve(std::size_t ipv4Count) {
    ipv4_.reserve(ipv4Count);
    preferLargePages(ipv4_.data(), ipv4_.capacity() * sizeof(std::uint64_t));
}

void PrefixList::sort() {
    sortKeys(ipv4_);
    std::sort(ipv6_.begin(), ipv6_.end(), [](const IpPrefix& a, const IpPrefix& b) {
        return a.network != b.network ? a.network < b.network : a.length < b.length;
    });
}

} // namespace pelmora
