#include "number_conversion.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pelmora;

namespace {

struct ConversionRow : pelmora::test::NamedRow {
    std::string input;
    std::optional<std::string> output;
};

class DecimalToBitsTest : public testing::TestWithParam<ConversionRow> {};

TEST_P(DecimalToBitsTest, Converts) {
    EXPECT_EQ(decimalTextToBits(GetParam().input), GetParam().output);
}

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

const ConversionRow kBitsToDecimalRows[] = {
    ConversionRow{"five", "101", "5"},
    ConversionRow{"zero", "0", "0"},
    ConversionRow{"leading_zeros", "00101", "5"},
    ConversionRow{"ones_29", std::string(29, '1'), "536870911"},
    ConversionRow{"chars_30_refused", std::string(30, '0'), std::nullopt},
    ConversionRow{"digit_two", "102", std::nullopt},
    ConversionRow{"space", "1 0", std::nullopt},
    ConversionRow{"empty", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, BitsToDecimalTest, testing::ValuesIn(kBitsToDecimalRows),
                         pelmora::test::rowName);

} // namespace
