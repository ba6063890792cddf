#pragma once
// The subnet plan: from three typed octets and a wanted count to the mask and figures.

#include "core/message_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

// Counts above this ask before listing every subnet.
inline constexpr std::uint64_t kQuietListLimit = 500;

struct SubnetPlan {
    std::string address;     // the typed octets and "0", dotted, e.g. "192.168.1.0"
    std::string classLetter; // "A", "B" or "C"
    std::string subnetMask;  // e.g. "255.255.255.224"
    int subnetBits{};
    std::int32_t subnetCount{};
    int hostBits{};
    std::int32_t hostsPerSubnet{};
    std::string wantedText; // the count exactly as typed
    std::uint64_t wantedValue{};
    std::string zeroString; // the class zero string
    int classHostBits{};
    std::array<std::string, 3> octets; // the typed octets, as the listing shows them

    bool asksBeforeListing() const { return wantedValue > kQuietListLimit; }
};

enum class PlanInput { FirstOctet, SecondOctet, ThirdOctet, Count };

// The planner's checks, in the order it makes them; a refusal names the one that failed.
enum class PlanCheck {
    FirstOctetEmpty,
    SecondOctetEmpty,
    ThirdOctetEmpty,
    FirstOctetClass, // class D or E, or no octet at all
    SecondOctetRange,
    ThirdOctetRange,
    Count, // no count above 0, or too many subnets for the class
};

struct PlanRefusal {
    PlanCheck check{};
    Message message;   // the text to show
    PlanInput input{}; // the box at fault
    // Known once the octets pass: a refused count still names the new address and class.
    std::string address;
    std::string classLetter;
};

struct NoPlan {}; // the count box is empty: nothing to do, nothing to say

using PlanOutcome = std::variant<NoPlan, PlanRefusal, SubnetPlan>;

// first, second, third: the octet texts; count: the wanted number of subnets.
PlanOutcome planSubnets(std::string_view first, std::string_view second, std::string_view third,
                        std::string_view count);

} // namespace pelmora
