/*
 * Checks the classful lookups. classOfFirstOctet maps a first octet to a class letter with its
 * host bits, or to a refusal message. prefixFromMask turns four mask octets into a prefix length,
 * or into nothing when they are no mask. A final loop feeds each row of prefixMask back through
 * prefixFromMask. The tables run as parameterised tests named through rowName.
 */
#include "core/address_class.h"
#include "core/messages.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pelmora;

namespace {

// hostBits 0 marks a refusal row, and letterOrMessage then holds the expected Chinese message
// rather than a letter.
struct ClassRow : pelmora::test::NamedRow {
    std::uint64_t firstOctet;
    std::string letterOrMessage;
    int hostBits; // 0 for a refusal
};

class ClassOfFirstOctetTest : public testing::TestWithParam<ClassRow> {};

// For a class, both classPrefix and zeroString follow from hostBits. For example, class B with 16
// host bits expects classPrefix 16 and a string of sixteen '0'.
TEST_P(ClassOfFirstOctetTest, Classifies) {
    const auto& row = GetParam();
    const auto outcome = classOfFirstOctet(row.firstOctet);
    if (row.hostBits == 0) {
        ASSERT_TRUE(std::holds_alternative<ClassRefusal>(outcome));
        EXPECT_EQ(std::get<ClassRefusal>(outcome).message.chinese, row.letterOrMessage);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<AddressClass>(outcome));
    const auto& cls = std::get<AddressClass>(outcome);
    EXPECT_EQ(cls.letter, row.letterOrMessage);
    EXPECT_EQ(cls.classHostBits, row.hostBits);
    EXPECT_EQ(cls.classPrefix, 32 - row.hostBits);
    EXPECT_EQ(cls.zeroString, std::string(static_cast<std::size_t>(row.hostBits), '0'));
}

// Each class is tested at both ends of its octet range. firstOctet is 64-bit, so 256 and
// UINT64_MAX test values past an octet.
const ClassRow kClassOfFirstOctetRows[] = {
    ClassRow{"classA_low", 0, "A", 24},
    ClassRow{"classA_high", 127, "A", 24},
    ClassRow{"classB_low", 128, "B", 16},
    ClassRow{"classB_high", 191, "B", 16},
    ClassRow{"classC_low", 192, "C", 8},
    ClassRow{"classC_high", 223, "C", 8},
    ClassRow{"classD_low", 224, msg::kClassD.chinese, 0},
    ClassRow{"classD_high", 239, msg::kClassD.chinese, 0},
    ClassRow{"classE_low", 240, msg::kClassE.chinese, 0},
    ClassRow{"classE_high", 255, msg::kClassE.chinese, 0},
    ClassRow{"no_octet", 256, msg::kNoOctet.chinese, 0},
    ClassRow{"no_octet_huge", UINT64_MAX, msg::kNoOctet.chinese, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ClassOfFirstOctetTest, testing::ValuesIn(kClassOfFirstOctetRows),
                         pelmora::test::rowName);

struct MaskRow : pelmora::test::NamedRow {
    int o1, o2, o3, o4;
    std::optional<int> prefix;
};

class PrefixFromMaskTest : public testing::TestWithParam<MaskRow> {};

TEST_P(PrefixFromMaskTest, LooksUp) {
    const auto& r = GetParam();
    EXPECT_EQ(prefixFromMask(r.o1, r.o2, r.o3, r.o4), r.prefix);
}

const MaskRow kPrefixFromMaskRows[] = {
    MaskRow{"netmask_1", 128, 0, 0, 0, 1},
    MaskRow{"netmask_8", 255, 0, 0, 0, 8},
    MaskRow{"netmask_16", 255, 255, 0, 0, 16},
    MaskRow{"netmask_23", 255, 255, 254, 0, 23},
    MaskRow{"netmask_24", 255, 255, 255, 0, 24},
    MaskRow{"netmask_27", 255, 255, 255, 224, 27},
    MaskRow{"netmask_32", 255, 255, 255, 255, 32},
    MaskRow{"nonstandard_zero", 0, 0, 0, 0, std::nullopt},
    MaskRow{"nonstandard_hole", 255, 0, 255, 0, std::nullopt},
    MaskRow{"nonstandard_low_bit", 255, 255, 255, 1, std::nullopt},
    MaskRow{"nonstandard_256", 255, 255, 256, 0, std::nullopt},
    MaskRow{"nonstandard_negative", -1, 0, 0, 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, PrefixFromMaskTest, testing::ValuesIn(kPrefixFromMaskRows),
                         pelmora::test::rowName);

// p starts at 1 because an all-zero mask has no length here (see nonstandard_zero).
TEST(PrefixTable, EveryRowRoundTrips) {
    for (int p = 1; p <= 32; ++p) {
        const auto row = prefixMask(p);
        EXPECT_EQ(prefixFromMask(row[0], row[1], row[2], row[3]), p) << "row " << p;
    }
}

} // namespace
