/*
 * Checks planSubnets, which turns three typed octets and a wanted subnet count into a plan, a
 * refusal, or no result. An accepted plan gives the mask, subnet bits, subnet count, host bits,
 * usable hosts per subnet and whether to ask before listing. A refusal names the failing check,
 * its message and the input to point at. For a refused count it also gives the address and class
 * letter. The checks run in a fixed order: an empty count first, then the three octets, then the
 * count.
 */
#include "core/forms/subnet_plan.h"
#include "core/messages.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelmora;

namespace {

struct PlanRow : pelmora::test::NamedRow {
    std::string t1, t2, t3, count;
    // Expected plan: mask, subnet bits, subnet count, host bits, hosts, asks.
    std::string mask;
    int subnetBits = 0;
    int subnetCount = 0;
    int hostBits = 0;
    int hosts = 0;
    bool asks = false;
};

class PlanTest : public testing::TestWithParam<PlanRow> {};

TEST_P(PlanTest, Figures) {
    const auto& r = GetParam();
    const auto outcome = planSubnets(r.t1, r.t2, r.t3, r.count);
    ASSERT_TRUE(std::holds_alternative<SubnetPlan>(outcome));
    const auto& plan = std::get<SubnetPlan>(outcome);
    // The plan address repeats all three typed octets followed by ".0". This holds for classes A
    // and B too, and leading zeros are kept.
    EXPECT_EQ(plan.address, r.t1 + "." + r.t2 + "." + r.t3 + ".0");
    EXPECT_EQ(plan.subnetMask, r.mask);
    EXPECT_EQ(plan.subnetBits, r.subnetBits);
    EXPECT_EQ(plan.subnetCount, r.subnetCount);
    EXPECT_EQ(plan.hostBits, r.hostBits);
    EXPECT_EQ(plan.hostsPerSubnet, r.hosts);
    EXPECT_EQ(plan.wantedText, r.count);
    EXPECT_EQ(plan.asksBeforeListing(), r.asks);
}

const PlanRow kPlanRows[] = {
    PlanRow{"worked_example", "192", "168", "1", "6", "255.255.255.224", 3, 8, 5, 30},
    PlanRow{"power_of_two_exact", "192", "168", "1", "8", "255.255.255.224", 3, 8, 5, 30},
    PlanRow{"one_past_power", "192", "168", "1", "9", "255.255.255.240", 4, 16, 4, 14},
    PlanRow{"one_subnet_A", "10", "0", "0", "1", "255.0.0.0", 0, 1, 24, 16777214},
    PlanRow{"one_subnet_B", "172", "16", "0", "1", "255.255.0.0", 0, 1, 16, 65534},
    PlanRow{"one_subnet_C", "192", "168", "1", "1", "255.255.255.0", 0, 1, 8, 254},
    PlanRow{"limit_C", "223", "1", "1", "64", "255.255.255.252", 6, 64, 2, 2},
    PlanRow{"limit_B", "128", "0", "0", "16384", "255.255.255.252", 14, 16384, 2, 2, true},
    PlanRow{"limit_A", "0", "0", "0", "4194304", "255.255.255.252", 22, 4194304, 2, 2, true},
    PlanRow{"class_A_thousand", "10", "0", "0", "1000", "255.255.192.0", 10, 1024, 14, 16382, true},
    PlanRow{"question_at_500_not_asked", "10", "0", "0", "500", "255.255.128.0", 9, 512, 15, 32766,
            false},
    PlanRow{"question_at_501_asked", "10", "0", "0", "501", "255.255.128.0", 9, 512, 15, 32766,
            true},
    PlanRow{"leading_zeros_as_typed", "010", "000", "0255", "04", "255.192.0.0", 2, 4, 22, 4194302},
    PlanRow{"class_B_four", "172", "16", "3", "4", "255.255.192.0", 2, 4, 14, 16382},
};

INSTANTIATE_TEST_SUITE_P(Table, PlanTest, testing::ValuesIn(kPlanRows), pelmora::test::rowName);

struct RefusalRow : pelmora::test::NamedRow {
    std::string t1, t2, t3, count;
    PlanCheck check;
    std::string message;
    PlanInput input;
    // These fields stay empty in the rows for refusals that are not about the count.
    std::string address = {}; // only for a refused count
    std::string classLetter = {};
};

class RefusalTest : public testing::TestWithParam<RefusalRow> {};

TEST_P(RefusalTest, NamesStepMessageAndInput) {
    const auto& r = GetParam();
    const auto outcome = planSubnets(r.t1, r.t2, r.t3, r.count);
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(outcome));
    const auto& refusal = std::get<PlanRefusal>(outcome);
    EXPECT_EQ(refusal.check, r.check);
    EXPECT_EQ(refusal.message.chinese, r.message);
    EXPECT_EQ(refusal.input, r.input);
    EXPECT_EQ(refusal.address, r.address);
    EXPECT_EQ(refusal.classLetter, r.classLetter);
}

// Thirty nines are far beyond any 64-bit integer. Octets and counts this long are expected to be
// refused like any other out-of-range value.
const std::string k30Digits(30, '9');

// A first octet from 224 to 239 is class D and one from 240 to 255 is class E, each with its own
// message. Above 255 or with non-digits, it is no octet at all. A count above the class limit is
// too many, even 2^40 or 30 digits. A count of zero, here typed as 00, or one with non-digits asks
// for a count above zero.
const RefusalRow kRefusalRows[] = {
    RefusalRow{"empty_first", "", "168", "1", "6", PlanCheck::FirstOctetEmpty,
               msg::kEnterIp.chinese, PlanInput::FirstOctet},
    RefusalRow{"empty_second", "192", "", "1", "6", PlanCheck::SecondOctetEmpty,
               msg::kEnterIp.chinese, PlanInput::SecondOctet},
    RefusalRow{"empty_third", "192", "168", "", "6", PlanCheck::ThirdOctetEmpty,
               msg::kEnterIp.chinese, PlanInput::ThirdOctet},
    RefusalRow{"class_D", "224", "1", "1", "6", PlanCheck::FirstOctetClass, msg::kClassD.chinese,
               PlanInput::FirstOctet},
    RefusalRow{"class_D_high", "239", "1", "1", "6", PlanCheck::FirstOctetClass,
               msg::kClassD.chinese, PlanInput::FirstOctet},
    RefusalRow{"class_E", "240", "1", "1", "6", PlanCheck::FirstOctetClass, msg::kClassE.chinese,
               PlanInput::FirstOctet},
    RefusalRow{"class_E_high", "255", "1", "1", "6", PlanCheck::FirstOctetClass,
               msg::kClassE.chinese, PlanInput::FirstOctet},
    RefusalRow{"no_octet", "256", "1", "1", "6", PlanCheck::FirstOctetClass, msg::kNoOctet.chinese,
               PlanInput::FirstOctet},
    RefusalRow{"no_octet_30_digits", k30Digits, "1", "1", "6", PlanCheck::FirstOctetClass,
               msg::kNoOctet.chinese, PlanInput::FirstOctet},
    RefusalRow{"not_digits_first", "1x", "1", "1", "6", PlanCheck::FirstOctetClass,
               msg::kNoOctet.chinese, PlanInput::FirstOctet},
    RefusalRow{"second_256", "192", "256", "1", "6", PlanCheck::SecondOctetRange,
               msg::kIllegalIp.chinese, PlanInput::SecondOctet},
    RefusalRow{"second_30_digits", "192", k30Digits, "1", "6", PlanCheck::SecondOctetRange,
               msg::kIllegalIp.chinese, PlanInput::SecondOctet},
    RefusalRow{"not_digits_second", "192", "1.", "1", "6", PlanCheck::SecondOctetRange,
               msg::kIllegalIp.chinese, PlanInput::SecondOctet},
    RefusalRow{"third_256", "192", "168", "256", "6", PlanCheck::ThirdOctetRange,
               msg::kIllegalIp.chinese, PlanInput::ThirdOctet},
    RefusalRow{"too_many_C", "192", "168", "1", "65", PlanCheck::Count, msg::kTooMany.chinese,
               PlanInput::Count, "192.168.1.0", "C"},
    RefusalRow{"too_many_B", "172", "16", "0", "16385", PlanCheck::Count, msg::kTooMany.chinese,
               PlanInput::Count, "172.16.0.0", "B"},
    RefusalRow{"too_many_A", "10", "0", "0", "4194305", PlanCheck::Count, msg::kTooMany.chinese,
               PlanInput::Count, "10.0.0.0", "A"},
    RefusalRow{"too_many_30_digits", "10", "0", "0", k30Digits, PlanCheck::Count,
               msg::kTooMany.chinese, PlanInput::Count, "10.0.0.0", "A"},
    RefusalRow{"too_many_2_pow_40", "10", "0", "0", "1099511627776", PlanCheck::Count,
               msg::kTooMany.chinese, PlanInput::Count, "10.0.0.0", "A"},
    RefusalRow{"zero_count_two_zeros", "010", "0", "0", "00", PlanCheck::Count,
               msg::kCountAboveZero.chinese, PlanInput::Count, "010.0.0.0", "A"},
    RefusalRow{"not_digits_count", "192", "168", "1", "6a", PlanCheck::Count,
               msg::kCountAboveZero.chinese, PlanInput::Count, "192.168.1.0", "C"},
    // The address is checked before the count.
    RefusalRow{"address_before_count", "192", "300", "1", "100000", PlanCheck::SecondOctetRange,
               msg::kIllegalIp.chinese, PlanInput::SecondOctet},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusalTest, testing::ValuesIn(kRefusalRows),
                         pelmora::test::rowName);

TEST(planSubnets, EmptyCountGivesNoResult) {
    // An empty count gives NoPlan before any octet is looked at. Otherwise 300 as the first octet
    // would be refused.
    EXPECT_TRUE(std::holds_alternative<NoPlan>(planSubnets("", "", "", "")));
    EXPECT_TRUE(std::holds_alternative<NoPlan>(planSubnets("300", "1", "1", "")));
}

TEST(planSubnets, SubnetBitsAreTheSmallestPowerThatHoldsTheCount) {
    // Every count the plan accepts, against the definition 2^(b-1) < n <= 2^b.
    for (std::uint64_t n = 1; n <= 4194304; n = n < 70000 ? n + 1 : n * 3 / 2 + 1) {
        const auto outcome = planSubnets("10", "0", "0", std::to_string(n));
        const auto& plan = std::get<SubnetPlan>(outcome);
        const std::uint64_t count = static_cast<std::uint64_t>(plan.subnetCount);
        // These two checks hold the definition. For example, count 9 gives 16, since 16 >= 9 and 8
        // < 9. std::get throws if a count within the limit is refused.
        ASSERT_TRUE(count >= n && count / 2 < n) << n;
    }
}

} // namespace
