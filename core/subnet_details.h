#pragma once
// What a network administrator wants to know about one subnet of a plan: its hosts and
// broadcast address, whether it is the all-zeros or all-ones subnet, which subnet holds an
// address, and the whole plan as CSV rows.

#include "subnet_listing.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

struct SubnetRange {
    std::uint32_t network{};
    std::uint32_t firstHost{};
    std::uint32_t lastHost{};
    std::uint32_t broadcast{};
    bool allZeros = false; // the subnet bits are all 0 (and there is at least one)
    bool allOnes = false;  // the subnet bits are all 1
};

SubnetRange subnetRange(const SubnetListing& listing, std::uint32_t index);

// The index of the subnet that holds address, if the plan holds it at all.
std::optional<std::uint32_t> subnetIndexOf(const SubnetListing& listing, std::uint32_t address);

// "可用主机：192.168.1.33 - 192.168.1.62　广播地址：192.168.1.63", and a line naming the
// all-zeros or all-ones subnet.
std::string subnetDetailsText(const SubnetListing& listing, std::uint32_t index);

// CSV: a byte-order mark and the header, then one row a subnet, numbered from 1, each ended
// by CR LF.
std::string csvHeader();
std::size_t csvMaxBytes(std::uint32_t count);
char* writeCsvRows(const SubnetListing& listing, char* out, std::uint32_t first,
                   std::uint32_t count);

} // namespace pelmora
