#pragma once
// Turning an address that is already subnetted (address and standard mask) back into the
// wanted subnet count that the planner then works out.

#include "core/message_format.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

// The eight boxes: the address octets 1 to 4, then the mask octets 1 to 4.
using AnalysisBoxes = std::array<std::string_view, 8>;

// The analysis's checks, in the order it makes them; a refusal names the one that failed.
enum class AnalysisCheck {
    Incomplete,
    FirstOctetClass, // class D or E, or no octet at all
    SecondOctetRange,
    ThirdOctetRange,
    NonStandardMask,
    NoSubnetBits,
};

struct AnalysisRefusal {
    AnalysisCheck check{};
    Message message; // the text to show
    int box = -1;    // the box at fault (0 to 7), or -1 when the focus stays
};

struct AnalysisCount {
    std::string wantedCount; // 2^(mask prefix - class prefix), plain decimal digits
};

std::variant<AnalysisRefusal, AnalysisCount> analyseSubnettedAddress(const AnalysisBoxes& boxes);

} // namespace pelmora
