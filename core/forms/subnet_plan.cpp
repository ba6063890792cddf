#include "core/forms/subnet_plan.h"

#include "core/address_class.h"
#include "core/bit_strings.h"
#include "core/decimal_text.h"
#include "core/messages.h"

namespace pelmora {

namespace {

// The smallest b with 2^b >= n, in integers: the same as rounding log2(n) up for every
// count the plan accepts, without a logarithm that could misround or overflow.
int subnetBitsFor(std::uint64_t n) {
    int b = 0;
    while ((std::uint64_t{1} << b) < n)
        ++b;
    return b;
}

std::string maskFor(int subnetBits, const AddressClass& cls) {
    const std::string maskBits =
        (std::string(static_cast<std::size_t>(subnetBits), '1') + cls.zeroString)
            .substr(0, static_cast<std::size_t>(cls.classHostBits));
    std::string mask = cls.classHostBits == 24   ? "255"
                       : cls.classHostBits == 16 ? "255.255"
                                                 : "255.255.255";
    for (std::size_t group = 0; group < maskBits.size(); group += 8) {
        mask += '.';
        mask += std::to_string(byteFromBits(std::string_view(maskBits).substr(group, 8)));
    }
    return mask;
}

bool isOctet(std::string_view text) {
    const auto value = readDecimal(text);
    return value && *value <= 255;
}

} // namespace

PlanOutcome planSubnets(std::string_view first, std::string_view second, std::string_view third,
                        std::string_view count) {
    if (count.empty()) return NoPlan{};
    const std::array<std::string_view, 3> octets{first, second, third};
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (octets[i].empty())
            return PlanRefusal{
                static_cast<PlanCheck>(static_cast<int>(PlanCheck::FirstOctetEmpty) + i),
                msg::kEnterIp,
                static_cast<PlanInput>(i),
                {},
                {}};
    }

    // A first octet that is not digits is no octet at all.
    const auto classOutcome = classOfFirstOctet(readDecimal(first).value_or(kSaturatedDecimal));
    if (const auto* refusal = std::get_if<ClassRefusal>(&classOutcome))
        return PlanRefusal{
            PlanCheck::FirstOctetClass, refusal->message, PlanInput::FirstOctet, {}, {}};
    const auto& cls = std::get<AddressClass>(classOutcome);

    if (!isOctet(second))
        return PlanRefusal{
            PlanCheck::SecondOctetRange, msg::kIllegalIp, PlanInput::SecondOctet, {}, {}};
    if (!isOctet(third))
        return PlanRefusal{
            PlanCheck::ThirdOctetRange, msg::kIllegalIp, PlanInput::ThirdOctet, {}, {}};

    const std::string address =
        std::string(first) + "." + std::string(second) + "." + std::string(third) + ".0";

    // A count that is no number, or whose value is 0 without being the text "0" (the count
    // box refuses that one itself), has no subnet bits at all.
    const auto wanted = readDecimal(count);
    if (!wanted || *wanted == 0)
        return PlanRefusal{PlanCheck::Count, msg::kCountAboveZero, PlanInput::Count, address,
                           cls.letter};
    const int b = subnetBitsFor(*wanted);
    if (b >= cls.classHostBits - 1)
        return PlanRefusal{PlanCheck::Count, msg::kTooMany, PlanInput::Count, address, cls.letter};

    SubnetPlan plan;
    plan.address = address;
    plan.classLetter = cls.letter;
    plan.subnetMask = maskFor(b, cls);
    plan.subnetBits = b;
    plan.subnetCount = std::int32_t{1} << b;
    plan.hostBits = cls.classHostBits - b;
    plan.hostsPerSubnet = (std::int32_t{1} << plan.hostBits) - 2;
    plan.wantedText = std::string(count);
    plan.wantedValue = *wanted;
    plan.zeroString = cls.zeroString;
    plan.classHostBits = cls.classHostBits;
    plan.octets = {std::string(first), std::string(second), std::string(third)};
    return plan;
}

} // namespace pelmora
