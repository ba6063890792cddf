#pragma once
// Many prefixes held for sorting: an IPv4 one as a plain 64-bit key (network and length, 8
// bytes instead of an IpPrefix's 40), sorted by radix; the rarer IPv6 ones as they are.

#include "core/ip_prefix.h"

#include <cstdint>
#include <vector>

namespace pelmora {

class PrefixList {
public:
    void reserve(std::size_t ipv4Count);
    void add(const IpPrefix& prefix) {
        if (prefix.family == IpFamily::V4)
            addIpv4(static_cast<std::uint32_t>(prefix.network.low), prefix.length);
        else
            ipv6_.push_back(prefix);
    }
    void addIpv4(std::uint32_t network, int length) {
        ipv4_.push_back(std::uint64_t{network} << kLengthBits | static_cast<unsigned>(length));
    }
    std::size_t size() const { return ipv4_.size() + ipv6_.size(); }

    // IPv4 before IPv6, then by network, then by length.
    void sort();

    // Hands out each prefix in the list's order until visit returns false.
    template <typename Visit> void forEach(Visit visit) const {
        for (const std::uint64_t key : ipv4_)
            if (!visit(IpPrefix{IpFamily::V4, U128{key >> kLengthBits},
                                static_cast<int>(key & kLengthMask)}))
                return;
        for (const IpPrefix& prefix : ipv6_)
            if (!visit(prefix)) return;
    }

private:
    static constexpr int kLengthBits = 6; // 0 to 32
    static constexpr std::uint64_t kLengthMask = (1u << kLengthBits) - 1;

    std::vector<std::uint64_t> ipv4_;
    std::vector<IpPrefix> ipv6_;
};

} // namespace pelmora
