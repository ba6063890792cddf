#pragma once
// A prefix split into at least a wanted number of equal subnets: the smallest new length that
// makes enough. Subnets are made on demand by index, so a split of 2^32 subnets costs nothing
// until its lines are read.

#include "core/forms/subnet_listing.h" // LineEnd
#include "core/ip_prefix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

class PrefixSplit {
public:
    PrefixSplit() = default; // 0.0.0.0/0 unsplit: the empty planner
    PrefixSplit(IpPrefix parent, int newLength);

    const IpPrefix& parent() const { return parent_; }
    IpFamily family() const { return parent_.family; }
    int newLength() const { return newLength_; }
    int subnetBits() const { return newLength_ - parent_.length; }
    U128 subnetCount() const { return U128{1} << subnetBits(); } // 0 stands for 2^128

    // Per subnet, alike for all: addresses, hosts by the rule of spanOf, and (IPv4) the mask.
    U128 addressesPerSubnet() const { return subnet(0).addressCount(); }
    U128 usableHostsPerSubnet() const { return usableHosts(subnet(0)); }
    std::uint32_t ipv4Mask() const { return pelmora::ipv4Mask(newLength_); }

    IpPrefix subnet(U128 index) const; // index below subnetCount()
    PrefixSpan span(U128 index) const { return spanOf(subnet(index)); }

    // The index of the subnet that holds address, if the parent holds it at all.
    std::optional<U128> indexOf(const IpAddress& address) const;

    // Lines of CIDR text, "10.20.1.0/24" each, for subnets [first, first + count). The buffer
    // must hold maxBytes(count) characters; the writers return the end.
    std::size_t maxBytes(std::uint64_t count) const { return count * maxLineBytes_; }
    char* write(char* out, U128 first, std::uint64_t count, LineEnd lineEnd = LineEnd::CrLf) const;
    char16_t* write(char16_t* out, U128 first, std::uint64_t count) const; // CR LF
    std::string line(U128 index) const { return formatPrefix(subnet(index)); }

private:
    template <typename Char, LineEnd End>
    Char* writeLines(Char* out, U128 first, std::uint64_t count) const;

    IpPrefix parent_;
    int newLength_ = 0;
    std::size_t maxLineBytes_ = 0; // the longest line with its CR LF
};

// The hover text of one subnet: "可用主机：10.20.1.1 - 10.20.1.254　广播地址：10.20.1.255",
// without the broadcast for /31 and /32, and "地址范围：2001:db8:: - 2001:db8::ffff" for IPv6.
std::string spanText(const IpPrefix& subnet);

// CSV of a split: a byte-order mark and the header, then one row a subnet, numbered from 1,
// each ended by CR LF: number, subnet, first host, last host and broadcast (IPv4; empty for /31
// and /32), or number, subnet, first and last address (IPv6).
std::string splitCsvHeader(IpFamily family);
std::size_t splitCsvMaxBytes(std::uint64_t count);
char* writeSplitCsvRows(const PrefixSplit& split, char* out, U128 first, std::uint64_t count);

struct SplitRefusal {
    Message message;
};

// wanted, as typed: a count of subnets above 0, in plain or grouped digits ("4,096"), or the
// length of the subnets wanted ("/26"). Refused when the parent has too few host bits for that
// many subnets, or the length lies outside the parent.
std::variant<PrefixSplit, SplitRefusal> splitPrefix(const IpPrefix& parent,
                                                    std::string_view wanted);

} // namespace pelmora
