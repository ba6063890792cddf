/*
 * Tests the conversions between integers and digit text: toBinaryDigits writes a 32- or 16-bit
 * value in binary, fromBinaryDigits reads binary text into an optional 32-bit value, byteFromBits
 * reads eight characters as a byte, and readDecimal reads plain decimal text into an optional
 * 64-bit value. Each table row derives from NamedRow, and each suite is instantiated with rowName,
 * so a failing case reports its row name.
 */
#include "core/bit_strings.h"
#include "core/decimal_text.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace pelmora;

namespace {

struct D2BRow : pelmora::test::NamedRow {
    std::int32_t value;
    std::string bits;
};

class D2BTest : public testing::TestWithParam<D2BRow> {};

TEST_P(D2BTest, Digits) {
    const auto& row = GetParam();
    EXPECT_EQ(toBinaryDigits(row.value), row.bits);
    // Rows that fit in 16 bits also run through the 16-bit overload, so both widths must give the
    // same text. 32767 gives fifteen ones either way, while 999999999 and 2147483647 are checked
    // only at 32 bits.
    if (row.value >= INT16_MIN && row.value <= INT16_MAX) {
        EXPECT_EQ(toBinaryDigits(static_cast<std::int16_t>(row.value)), row.bits) << "16-bit form";
    }
}

// Zero and negative values give empty text. 6 is 4 + 2 and is written "110", highest bit first
// with no leading zeros.
const D2BRow kD2BRows[] = {
    D2BRow{"zero_is_empty", 0, ""},
    D2BRow{"negative_is_empty", -5, ""},
    D2BRow{"one", 1, "1"},
    D2BRow{"six", 6, "110"},
    D2BRow{"octet_max", 255, "11111111"},
    D2BRow{"int16_max", 32767, std::string(15, '1')},
    D2BRow{"nine_nines", 999999999, "111011100110101100100111111111"},
    D2BRow{"int32_max", 2147483647, std::string(31, '1')},
};

INSTANTIATE_TEST_SUITE_P(Table, D2BTest, testing::ValuesIn(kD2BRows), pelmora::test::rowName);

struct B2DRow : pelmora::test::NamedRow {
    std::string text;
    std::optional<std::int32_t> value;
};

class B2DTest : public testing::TestWithParam<B2DRow> {};

TEST_P(B2DTest, Value) {
    EXPECT_EQ(fromBinaryDigits(GetParam().text), GetParam().value);
}

// Each character weighs its digit value times its power of two, so "1a1" is 1·4 + 0·2 + 1·1 = 5.
// "00000101" reads as 5, but 3000 zeros followed by a 1 are refused, so leading zeros do not keep
// a long text from being refused.
const B2DRow kB2DRows[] = {
    B2DRow{"empty", "", 0},
    B2DRow{"six", "110", 6},
    B2DRow{"octet_max", "11111111", 255},
    B2DRow{"twentynine_ones", std::string(29, '1'), 536870911},
    B2DRow{"thirtyone_ones", std::string(31, '1'), 2147483647},
    B2DRow{"leading_zeros_kept", "00000101", 5},
    B2DRow{"trailing_spaces_ignored", "110   ", 6},
    // The length counts after trimming but characters are read where they stand.
    B2DRow{"leading_spaces_shift_positions", "  110", 1},
    B2DRow{"digit_weighs_its_value", "2", 2},
    B2DRow{"letter_weighs_zero", "1a1", 5},
    B2DRow{"overflow_32nd_digit", "10000000000000000000000000000000", std::nullopt},
    B2DRow{"overflow_many_digits", std::string(40, '1'), std::nullopt},
    B2DRow{"huge_zero_padding", std::string(3000, '0') + "1", std::nullopt},
    B2DRow{"spaces_only", "    ", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, B2DTest, testing::ValuesIn(kB2DRows), pelmora::test::rowName);

// "11100000" is 128 + 64 + 32 = 224, with the first character weighing 128; text past the eighth
// character is ignored.
TEST(byteFromBits, ReadsEightCharacters) {
    EXPECT_EQ(byteFromBits("11100000"), 224);
    EXPECT_EQ(byteFromBits("00000000"), 0);
    EXPECT_EQ(byteFromBits("10000000"), 128);
    EXPECT_EQ(byteFromBits("00000001"), 1);
    EXPECT_EQ(byteFromBits("11111111"), 255);
    EXPECT_EQ(byteFromBits("0000000111"), 1) << "only the first eight characters count";
}

struct DecimalRow : pelmora::test::NamedRow {
    std::string text;
    std::optional<std::uint64_t> value;
};

class ReadDecimalTest : public testing::TestWithParam<DecimalRow> {};

TEST_P(ReadDecimalTest, Value) {
    EXPECT_EQ(readDecimal(GetParam().text), GetParam().value);
}

// readDecimal takes digits only, so an empty text, a sign, a space or a letter gives nullopt.
// Values past the 64-bit range give kSaturatedDecimal, and a digit read after saturation keeps it
// there, as the row of twenty nines followed by a zero shows.
const DecimalRow kReadDecimalRows[] = {
    DecimalRow{"empty", "", std::nullopt},
    DecimalRow{"plain", "192", 192},
    DecimalRow{"leading_zeros", "010", 10},
    DecimalRow{"zeros", "000", 0},
    DecimalRow{"thirty_digits", std::string(30, '9'), kSaturatedDecimal},
    DecimalRow{"saturation_is_sticky", std::string(20, '9') + "0", kSaturatedDecimal},
    DecimalRow{"letter", "12a", std::nullopt},
    DecimalRow{"sign", "-1", std::nullopt},
    DecimalRow{"space", " 1", std::nullopt},
    DecimalRow{"fullwidth_digit", "\xef\xbc\x91", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadDecimalTest, testing::ValuesIn(kReadDecimalRows),
                         pelmora::test::rowName);

} // namespace
