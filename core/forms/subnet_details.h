#pragma once
// What a network administrator wants to know about one subnet of a plan: its hosts and
// broadcast address, whether it is the all-zeros or all-ones subnet, which subnet holds an
// address, and the whole plan as CSV rows.

#include "core/forms/subnet_listing.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// One row a subnet: the network, first host, last host and broadcast addresses in normal
// form, with fixed texts around them (a CSV row, a line of tab-separated fields, a JSON
// object...).
struct DetailsRowLayout {
    bool numbered = false; // the row starts with its number, counted from 1
    // Before the network, between the addresses, after the broadcast.
    std::array<std::string_view, 5> texts;
};
std::size_t detailsMaxBytes(const DetailsRowLayout& layout, std::uint32_t count);
char* writeDetailsRows(const SubnetListing& listing, const DetailsRowLayout& layout, char* out,
                       std::uint32_t first, std::uint32_t count);

// CSV: a byte-order mark and the header, then one row a subnet, numbered from 1, each ended
// by CR LF.
std::string csvHeader();
std::size_t csvMaxBytes(std::uint32_t count);
char* writeCsvRows(const SubnetListing& listing, char* out, std::uint32_t first,
                   std::uint32_t count);

} // namespace pelmora
