// The analysis of an already subnetted address from eight arbitrary texts (four address
// octets, four mask octets): the refusals come in their order, a count is a power of two,
// and the planner given that count finds the analysed mask again.

#include "fuzz/fuzz_support.h"

#include "core/forms/subnet_analysis.h"
#include "core/forms/subnet_plan.h"
#include "core/messages.h"

#include <string>
#include <variant>

using namespace pelmora;

namespace {

// A mask octet as the lookup takes it: a number that fits 16 bits, or none.
std::optional<std::uint32_t> maskValue(const std::string& text) {
    const auto value = fuzz::digitsValue(text);
    if (!value || *value > 255) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// The prefix length of a standard mask: ones from the top, at least one.
std::optional<int> prefixOf(const std::array<std::string, 8>& t) {
    std::uint32_t mask = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        const auto value = maskValue(t[i]);
        if (!value) return std::nullopt;
        mask = mask << 8 | *value;
    }
    int p = 0;
    while (p < 32 && (mask & (0x80000000u >> p)))
        ++p;
    const std::uint32_t ones = p == 0 ? 0 : p == 32 ? ~0u : ~0u << (32 - p);
    if (p == 0 || mask != ones) return std::nullopt;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto t = fuzz::takeTexts<8>(in);
    AnalysisBoxes boxes;
    for (std::size_t i = 0; i < 8; ++i)
        boxes[i] = t[i];
    const auto outcome = analyseSubnettedAddress(boxes);

    // The reference, check by check.
    std::optional<AnalysisCheck> refusedBy;
    std::string message;
    int box = -1;
    int classPrefix = 0;
    std::optional<int> prefix;
    bool anyEmpty = false;
    for (const auto& text : t)
        anyEmpty = anyEmpty || text.empty();
    const auto first = fuzz::digitsValue(t[0]);
    if (anyEmpty) {
        refusedBy = AnalysisCheck::Incomplete, message = msg::kIncomplete.chinese;
    } else if (!first || *first > 255) {
        refusedBy = AnalysisCheck::FirstOctetClass, message = msg::kNoOctet.chinese, box = 0;
    } else if (*first >= 240) {
        refusedBy = AnalysisCheck::FirstOctetClass, message = msg::kClassE.chinese, box = 0;
    } else if (*first >= 224) {
        refusedBy = AnalysisCheck::FirstOctetClass, message = msg::kClassD.chinese, box = 0;
    } else {
        classPrefix = *first <= 127 ? 8 : *first <= 191 ? 16 : 24;
        const auto second = fuzz::digitsValue(t[1]);
        const auto third = fuzz::digitsValue(t[2]);
        prefix = prefixOf(t);
        if (!second || *second > 255)
            refusedBy = AnalysisCheck::SecondOctetRange, message = msg::kIllegalIp.chinese, box = 1;
        else if (!third || *third > 255)
            refusedBy = AnalysisCheck::ThirdOctetRange, message = msg::kIllegalIp.chinese, box = 2;
        else if (!prefix)
            refusedBy = AnalysisCheck::NonStandardMask, message = msg::kNonStandardMask.chinese;
        else if (*prefix <= classPrefix)
            refusedBy = AnalysisCheck::NoSubnetBits, message = msg::kNoSubnetBits.chinese;
    }

    if (refusedBy) {
        const auto* refusal = std::get_if<AnalysisRefusal>(&outcome);
        FUZZ_CHECK(refusal != nullptr);
        FUZZ_CHECK(refusal->check == *refusedBy);
        FUZZ_CHECK(refusal->message.chinese == message);
        FUZZ_CHECK(refusal->box == box);
        return 0;
    }

    const auto* count = std::get_if<AnalysisCount>(&outcome);
    FUZZ_CHECK(count != nullptr);
    const auto value = fuzz::digitsValue(count->wantedCount);
    FUZZ_CHECK(value.has_value());
    FUZZ_CHECK(std::to_string(*value) == count->wantedCount); // plain digits, no leading zero
    FUZZ_CHECK(*value >= 2 && (*value & (*value - 1)) == 0);  // a power of two
    const int bits = *prefix - classPrefix;
    FUZZ_CHECK(*value == (std::uint64_t{1} << bits));

    // The planner, given the address and the count, shows the analysed mask again; only a
    // mask of 31 or 32 bits leaves no hosts and is refused as too many.
    const PlanOutcome plan = planSubnets(t[0], t[1], t[2], count->wantedCount);
    if (*prefix >= 31) {
        const auto* refusal = std::get_if<PlanRefusal>(&plan);
        FUZZ_CHECK(refusal != nullptr);
        FUZZ_CHECK(refusal->check == PlanCheck::Count);
        FUZZ_CHECK(refusal->message.chinese == std::string(msg::kTooMany.chinese));
        return 0;
    }
    const auto* result = std::get_if<SubnetPlan>(&plan);
    FUZZ_CHECK(result != nullptr);
    FUZZ_CHECK(result->subnetBits == bits);
    std::string analysedMask;
    for (std::size_t i = 4; i < 8; ++i)
        analysedMask += (i > 4 ? "." : "") + std::to_string(*maskValue(t[i]));
    FUZZ_CHECK(result->subnetMask == analysedMask);
    return 0;
}
