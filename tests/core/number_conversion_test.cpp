/*
 * Table-driven tests for three conversions between decimal text and binary text:
 * decimalTextToBits, bitsToDecimalText and binaryTooLarge. Each row carries a gtest name, the
 * input and the expected output, with std::nullopt where the input must be refused. Together the
 * tables pin the limits: nine decimal characters, and thirty binary characters whose value is at
 * most 999999999.
 */
#include "core/forms/number_conversion.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pelmora;

namespace {

// input is handed to the conversion; output is the text expected back, or std::nullopt for a
// refusal.
struct ConversionRow : pelmora::test::NamedRow {
    std::string input;
    std::optional<std::string> output;
};

class DecimalToBitsTest : public testing::TestWithParam<ConversionRow> {};

TEST_P(DecimalToBitsTest, Converts) {
    EXPECT_EQ(decimalTextToBits(GetParam().input), GetParam().output);
}

// Decimal input is limited to nine characters whatever their value, so "0000000001" is refused
// though it is 1; zero gives an empty bit string, and a fullwidth digit is refused like a letter.
const ConversionRow kDecimalToBitsRows[] = {
    ConversionRow{"five", "5", "101"},
    ConversionRow{"largest", "999999999", "111011100110101100100111111111"},
    ConversionRow{"zero_gives_empty", "0", ""},
    ConversionRow{"leading_zeros_nine_chars", "000000001", "1"},
    ConversionRow{"leading_zeros_short", "0010", "1010"},
    ConversionRow{"ten_chars_refused_whatever_value", "0000000001", std::nullopt},
    ConversionRow{"ten_digits_refused", "1000000000", std::nullopt},
    ConversionRow{"empty", "", std::nullopt},
    ConversionRow{"letter", "12a", std::nullopt},
    ConversionRow{"fullwidth_digit", "１", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalToBitsTest, testing::ValuesIn(kDecimalToBitsRows),
                         pelmora::test::rowName);

class BitsToDecimalTest : public testing::TestWithParam<ConversionRow> {};

TEST_P(BitsToDecimalTest, Converts) {
    EXPECT_EQ(bitsToDecimalText(GetParam().input), GetParam().output);
}

// Thirty bits, the largest decimal input converted; shared by the two tables below.
const std::string kBitsOf999999999 = "111011100110101100100111111111";

// Binary input may have up to thirty characters and a value up to 999999999: thirty ones is
// 1073741823 and is refused, as is 999999999 + 1; unlike the decimal side, all zeros gives "0",
// not empty.
const ConversionRow kBitsToDecimalRows[] = {
    {"five", "101", "5"},
    {"zero", "0", "0"},
    {"leading_zeros", "00101", "5"},
    {"ones_29", std::string(29, '1'), "536870911"},
    // The decimal row's largest answer converts back.
    {"bits_of_999999999", kBitsOf999999999, "999999999"},
    {"zeros_30", std::string(30, '0'), "0"},
    {"ones_30_past_999999999", std::string(30, '1'), std::nullopt},
    {"one_past_999999999", "111011100110101100101000000000", std::nullopt},
    {"chars_31_refused", "0" + kBitsOf999999999, std::nullopt},
    {"digit_two", "102", std::nullopt},
    {"space", "1 0", std::nullopt},
    {"empty", "", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, BitsToDecimalTest, testing::ValuesIn(kBitsToDecimalRows),
                         pelmora::test::rowName);

struct SizeRow : pelmora::test::NamedRow {
    std::string text;
    bool tooLarge;
};

class BinaryTooLargeTest : public testing::TestWithParam<SizeRow> {};

TEST_P(BinaryTooLargeTest, Refused) {
    EXPECT_EQ(binaryTooLarge(GetParam().text), GetParam().tooLarge);
}

// binaryTooLarge is true past 30 characters, and at exactly 30 only for a binary value above
// 999999999; the eleven Chinese characters are 33 bytes in UTF-8 but pass as 11.
const SizeRow kBinarySizeRows[] = {
    {"bits_of_999999999", kBitsOf999999999, false},
    {"ones_29", std::string(29, '1'), false},
    {"ones_30", std::string(30, '1'), true},
    {"zeros_30", std::string(30, '0'), false},
    {"zeros_31", std::string(31, '0'), true},
    // Other characters are judged by their number alone, counted as characters, not bytes.
    {"letters_30", std::string(30, 'x'), false},
    {"letters_31", std::string(31, 'x'), true},
    {"chinese_11_characters", "一二三四五六七八九十百", false},
    {"empty", "", false},
};
INSTANTIATE_TEST_SUITE_P(Table, BinaryTooLargeTest, testing::ValuesIn(kBinarySizeRows),
                         pelmora::test::rowName);

} // namespace
