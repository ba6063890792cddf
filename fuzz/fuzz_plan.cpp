// The plan from four arbitrary texts (three octets and a wanted count), checked against a
// small reference written from the rules: which refusal comes first, and that every figure
// of a plan agrees with the others and with the class.

#include "fuzz/fuzz_support.h"

#include "core/address_class.h"
#include "core/forms/subnet_plan.h"
#include "core/messages.h"

#include <optional>
#include <string>
#include <variant>

using namespace pelmora;

namespace {

// The reference's answer for four texts: noPlan when no count was typed, refusedBy with its
// message and box for a refusal, otherwise the class letter, class host bits and subnet bits of
// the plan.
struct Expected {
    bool noPlan = false;
    std::optional<PlanCheck> refusedBy; // none: a plan
    std::string message;
    PlanInput input{};
    std::string letter;
    int classHostBits = 0;
    int subnetBits = 0;
};

Expected expect(const std::array<std::string, 4>& t) {
    // An empty count is checked first, so it gives no plan even when every octet is empty as well.
    if (t[3].empty()) return {true, {}, {}, {}, {}, 0, 0};
    // The first empty octet, in box order, gives the refusal; its check is counted on from
    // FirstOctetEmpty, so that enum's order must follow the boxes.
    for (int i = 0; i < 3; ++i)
        if (t[static_cast<std::size_t>(i)].empty())
            return {false,
                    static_cast<PlanCheck>(static_cast<int>(PlanCheck::FirstOctetEmpty) + i),
                    msg::kEnterIp.chinese,
                    static_cast<PlanInput>(i),
                    {},
                    0,
                    0};

    const auto first = fuzz::digitsValue(t[0]);
    Expected e;
    if (!first || *first > 255)
        return {
            false, PlanCheck::FirstOctetClass, msg::kNoOctet.chinese, PlanInput::FirstOctet, {}, 0,
            0};
    // Class E is tested before class D because 240 and above would also pass the test for 224 and
    // above.
    if (*first >= 240)
        return {
            false, PlanCheck::FirstOctetClass, msg::kClassE.chinese, PlanInput::FirstOctet, {}, 0,
            0};
    if (*first >= 224)
        return {
            false, PlanCheck::FirstOctetClass, msg::kClassD.chinese, PlanInput::FirstOctet, {}, 0,
            0};
    // For example, a first octet of 10 gives class A with 24 host bits, 172 gives B with 16, and
    // 200 gives C with 8.
    e.letter = *first <= 127 ? "A" : *first <= 191 ? "B" : "C";
    e.classHostBits = *first <= 127 ? 24 : *first <= 191 ? 16 : 8;

    // The second and third octets are read only once the class is known; the loop index equals the
    // PlanInput value of that box.
    for (int i = 1; i <= 2; ++i) {
        const auto value = fuzz::digitsValue(t[static_cast<std::size_t>(i)]);
        if (!value || *value > 255) {
            e.refusedBy = i == 1 ? PlanCheck::SecondOctetRange : PlanCheck::ThirdOctetRange;
            e.message = msg::kIllegalIp.chinese;
            e.input = static_cast<PlanInput>(i);
            return e;
        }
    }

    // Every refusal from here on points at the count box.
    e.input = PlanInput::Count;
    const auto wanted = fuzz::digitsValue(t[3]);
    if (!wanted || *wanted == 0) {
        e.refusedBy = PlanCheck::Count;
        e.message = msg::kCountAboveZero.chinese;
        return e;
    }
    // b becomes the fewest bits whose subnet count reaches the wanted count: a wanted count of 5
    // gives b = 3, since 8 ≥ 5. The cap of 40 ends the loop for huge counts, which are refused
    // below anyway.
    int b = 0;
    while (b < 40 && (std::uint64_t{1} << b) < *wanted)
        ++b;
    // At least two host bits must remain: a class C network has 8 host bits, so b may be at most
    // 6, and a wanted count of 65 (b = 7) is refused.
    if (b >= e.classHostBits - 1) {
        e.refusedBy = PlanCheck::Count;
        e.message = msg::kTooMany.chinese;
        return e;
    }
    e.subnetBits = b;
    return e;
}

// The four numbers of a dotted mask, each written as plain decimal digits.
std::optional<std::array<int, 4>> maskOctets(const std::string& mask) {
    std::array<int, 4> octets{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = mask.find('.', from);
        // Exactly three dots: each of the first three parts must end at a dot, and the fourth must
        // find none.
        if ((i < 3) != (dot != std::string::npos)) return std::nullopt;
        const std::string part = mask.substr(from, i < 3 ? dot - from : std::string::npos);
        const auto value = fuzz::digitsValue(part);
        // Comparing with to_string rejects leading zeros and signs, so "01" fails.
        if (!value || *value > 255 || std::to_string(*value) != part) return std::nullopt;
        octets[i] = static_cast<int>(*value);
        from = dot + 1;
    }
    return octets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto t = fuzz::takeTexts<4>(in);
    const PlanOutcome outcome = planSubnets(t[0], t[1], t[2], t[3]);
    const Expected e = expect(t);

    if (e.noPlan) {
        FUZZ_CHECK(std::holds_alternative<NoPlan>(outcome));
        return 0;
    }
    const std::string address = t[0] + "." + t[1] + "." + t[2] + ".0";
    if (e.refusedBy) {
        const auto* refusal = std::get_if<PlanRefusal>(&outcome);
        FUZZ_CHECK(refusal != nullptr);
        FUZZ_CHECK(refusal->check == *e.refusedBy);
        FUZZ_CHECK(refusal->message.chinese == e.message);
        FUZZ_CHECK(refusal->input == e.input);
        // Once the octets pass, the address and class are known and shown.
        const bool octetsPassed = *e.refusedBy == PlanCheck::Count;
        FUZZ_CHECK(refusal->address == (octetsPassed ? address : std::string()));
        FUZZ_CHECK(refusal->classLetter == (octetsPassed ? e.letter : std::string()));
        return 0;
    }

    const auto* plan = std::get_if<SubnetPlan>(&outcome);
    FUZZ_CHECK(plan != nullptr);
    const int b = plan->subnetBits;
    FUZZ_CHECK(b == e.subnetBits);
    FUZZ_CHECK(plan->classLetter == e.letter);
    FUZZ_CHECK(plan->classHostBits == e.classHostBits);
    FUZZ_CHECK(b >= 0 && b <= plan->classHostBits - 2);
    // For class C with a wanted count of 5: b = 3, 8 subnets, 5 host bits, 30 hosts per subnet.
    FUZZ_CHECK(plan->subnetCount == (std::int32_t{1} << b));
    FUZZ_CHECK(plan->hostBits + b == plan->classHostBits);
    FUZZ_CHECK(plan->hostsPerSubnet == (std::int32_t{1} << plan->hostBits) - 2);
    FUZZ_CHECK(plan->hostsPerSubnet >= 2);
    // b is the fewest bits that give the wanted count.
    FUZZ_CHECK(plan->wantedValue >= 1);
    FUZZ_CHECK(plan->wantedValue <= static_cast<std::uint64_t>(plan->subnetCount));
    // The wanted count being above half the subnet count shows that one bit fewer would not be
    // enough.
    FUZZ_CHECK(b == 0 || plan->wantedValue > static_cast<std::uint64_t>(plan->subnetCount / 2));
    FUZZ_CHECK(plan->asksBeforeListing() == (plan->wantedValue > 500));
    FUZZ_CHECK(plan->wantedText == t[3]);
    FUZZ_CHECK(plan->address == address);
    FUZZ_CHECK(plan->zeroString == std::string(static_cast<std::size_t>(e.classHostBits), '0'));
    FUZZ_CHECK((plan->octets == std::array<std::string, 3>{t[0], t[1], t[2]}));

    // The mask is the row of the prefix table for the class prefix plus the subnet bits.
    const auto mask = maskOctets(plan->subnetMask);
    FUZZ_CHECK(mask.has_value());
    // The class prefix (32 minus the class host bits) plus the subnet bits: class C with b = 3
    // gives 27, that is, 255.255.255.224.
    const int prefix = 32 - plan->classHostBits + b;
    FUZZ_CHECK(prefixFromMask((*mask)[0], (*mask)[1], (*mask)[2], (*mask)[3]) == prefix);
    const MaskOctets row = prefixMask(prefix);
    for (std::size_t i = 0; i < 4; ++i)
        FUZZ_CHECK((*mask)[i] == row[i]);
    return 0;
}
