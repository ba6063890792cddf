/*
 * Checks the eight boxes of an already-subnetted address in a fixed order and stops at the first
 * failure. Every box must be filled and the first octet accepted by classOfFirstOctet. The second
 * and third octets must be 0 to 255, and the mask standard with a prefix longer than the class
 * prefix. The wanted count is two to the power of that difference, as decimal text.
 */
#include "core/forms/subnet_analysis.h"

#include "core/address_class.h"
#include "core/decimal_text.h"
#include "core/messages.h"

#include <optional>

namespace pelmora {

namespace {

// A mask octet as the lookup reads it: a 16-bit number. A text that is no number or does
// not fit matches no row, like any other value outside 0 to 255.
int maskOctetValue(std::string_view text) {
    const auto value = readDecimal(text);
    // Example: "255" reads 255, while "40000" gives -1, which prefixFromMask can only treat as a
    // value outside 0 to 255.
    return value && *value <= 32767 ? static_cast<int>(*value) : -1;
}

} // namespace

std::variant<AnalysisRefusal, AnalysisCount> analyseSubnettedAddress(const AnalysisBoxes& boxes) {
    for (const auto box : boxes)
        if (box.empty()) return AnalysisRefusal{AnalysisCheck::Incomplete, msg::kIncomplete, -1};

    // An unreadable first octet reaches the class check as kSaturatedDecimal.
    const auto classOutcome = classOfFirstOctet(readDecimal(boxes[0]).value_or(kSaturatedDecimal));
    if (const auto* refusal = std::get_if<ClassRefusal>(&classOutcome))
        return AnalysisRefusal{AnalysisCheck::FirstOctetClass, refusal->message, 0};
    const int classPrefix = std::get<AddressClass>(classOutcome).classPrefix;

    for (int i = 1; i <= 2; ++i) {
        const auto value = readDecimal(boxes[static_cast<std::size_t>(i)]);
        // The box index i is reported with the refusal, so the focus can go to the octet at fault.
        if (!value || *value > 255)
            return AnalysisRefusal{i == 1 ? AnalysisCheck::SecondOctetRange
                                          : AnalysisCheck::ThirdOctetRange,
                                   msg::kIllegalIp, i};
    }

    const auto prefix = prefixFromMask(maskOctetValue(boxes[4]), maskOctetValue(boxes[5]),
                                       maskOctetValue(boxes[6]), maskOctetValue(boxes[7]));
    if (!prefix) return AnalysisRefusal{AnalysisCheck::NonStandardMask, msg::kNonStandardMask, -1};
    if (*prefix <= classPrefix)
        return AnalysisRefusal{AnalysisCheck::NoSubnetBits, msg::kNoSubnetBits, -1};
    return AnalysisCount{std::to_string(1u << (*prefix - classPrefix))};
}

} // namespace pelmora
