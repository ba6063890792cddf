/*
 * Builds a 32-bit address from the plan's three typed octets and the fourth, then masks it to find
 * its subnet within the plan. subnetOfAddressText formats that result as one message line.
 */
#include "core/subnet_of_address.h"

#include "core/decimal_text.h"
#include "core/ip_prefix.h"

namespace pelmora {

namespace {

std::string dotted(std::uint32_t value) {
    return formatAddress(IpFamily::V4, U128{value});
}

} // namespace

std::optional<SubnetOfAddress> subnetOfAddress(const SubnetPlan& plan,
                                               std::string_view fourthOctet) {
    std::uint32_t address = 0;
    for (const std::string& octet : plan.octets) {
        const auto value = readDecimal(octet);
        // An octet that is not a number or is above 255 gives no subnet.
        if (!value || *value > 255) return std::nullopt;
        address = address << 8 | static_cast<std::uint32_t>(*value);
    }
    const auto fourth =
        fourthOctet.empty() ? std::optional<std::uint64_t>(0) : readDecimal(fourthOctet);
    if (!fourth || *fourth > 255) return std::nullopt;
    address = address << 8 | static_cast<std::uint32_t>(*fourth);

    SubnetOfAddress subnet;
    subnet.address = address;
    subnet.length = 32 - plan.classHostBits + plan.subnetBits;
    const std::uint32_t hostMask = static_cast<std::uint32_t>(lowOnes(32 - subnet.length).low);
    const std::uint32_t classHostMask = static_cast<std::uint32_t>(lowOnes(plan.classHostBits).low);
    subnet.network = address & ~hostMask;
    subnet.broadcast = subnet.network | hostMask;
    subnet.number = ((subnet.network & classHostMask) >> (32 - subnet.length)) + 1;
    // The planner never makes subnets smaller than /30: two hosts at least.
    subnet.firstHost = subnet.network + 1;
    subnet.lastHost = subnet.broadcast - 1;
    return subnet;
}

std::string subnetOfAddressText(const SubnetOfAddress& subnet) {
    return "所在子网：第" + std::to_string(subnet.number) + "个 " + dotted(subnet.network) + "/" +
           std::to_string(subnet.length) + "，可用主机 " + dotted(subnet.firstHost) + " - " +
           dotted(subnet.lastHost);
}

} // namespace pelmora
