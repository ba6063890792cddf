#pragma once
// Which subnet of a classful plan an address is in: what "analyse 192.168.1.77/27" tells
// besides the plan.

#include "core/forms/subnet_plan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

struct SubnetOfAddress {
    std::uint32_t address = 0;
    std::uint32_t number = 0; // its place in the plan's list, from 1
    std::uint32_t network = 0;
    int length = 0;
    std::uint32_t firstHost = 0, lastHost = 0, broadcast = 0;
};

// The subnet of plan holding the address made of the plan's three octets and fourthOctet as
// typed (empty stands for 0). Empty when fourthOctet is no octet.
std::optional<SubnetOfAddress> subnetOfAddress(const SubnetPlan& plan,
                                               std::string_view fourthOctet);

// "所在子网：第3个 192.168.1.64/27，可用主机 192.168.1.65 - 192.168.1.94"
std::string subnetOfAddressText(const SubnetOfAddress& subnet);

} // namespace pelmora
