/*
 * Tests the subnet-mask converter. The nine text boxes hold four decimal octets (0 to 3), four
 * binary octets (4 to 7) and a prefix count (8). convertMask takes the row typed into, the input
 * boxes and the result boxes, and returns an outcome along with both box sets as they should then
 * show. readInt16, which reads one box as a rounded 16-bit number, is tested first, then
 * conversions from each row, refused counts, and the split of boxes into rows.
 */
#include "core/forms/mask_conversion.h"

#include "core/decimal_text.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace pelmora;

namespace {

struct ReadRow : pelmora::test::NamedRow {
    std::string text;
    std::optional<std::int16_t> value;
};

class ReadInt16Test : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadInt16Test, Value) {
    EXPECT_EQ(readInt16(GetParam().text), GetParam().value);
}

const ReadRow kReadInt16Rows[] = {
    ReadRow{"plain", "255", 255},
    ReadRow{"leading_zeros", "0255", 255},
    ReadRow{"zero", "0", 0},
    ReadRow{"surrounding_spaces", "  42  ", 42},
    ReadRow{"plus_sign", "+7", 7},
    ReadRow{"minus_sign", "-3", -3},
    ReadRow{"minus_zero", "-0", 0},
    ReadRow{"spaces_around_sign", " -3 ", -3},
    // Halves go to the even neighbour, both ways from zero.
    ReadRow{"half_down_to_even", "2.5", 2},
    ReadRow{"half_up_to_even", "3.5", 4},
    ReadRow{"above_half", "2.51", 3},
    ReadRow{"below_half", "2.4999", 2},
    ReadRow{"half_long_zeros", "2.5000", 2},
    ReadRow{"negative_half", "-2.5", -2},
    ReadRow{"negative_half_odd", "-3.5", -4},
    ReadRow{"fraction_only", ".5", 0},
    ReadRow{"fraction_only_above", ".6", 1},
    ReadRow{"trailing_point", "7.", 7},
    ReadRow{"largest", "32767", 32767},
    ReadRow{"smallest", "-32768", -32768},
    ReadRow{"largest_half_to_even", "32766.5", 32766},
    ReadRow{"smallest_half_to_even", "-32768.5", -32768},
    ReadRow{"above_largest", "32768", std::nullopt},
    ReadRow{"below_smallest", "-32769", std::nullopt},
    ReadRow{"rounds_out_of_range", "32767.5", std::nullopt},
    ReadRow{"five_nines", "99999", std::nullopt},
    ReadRow{"thirty_digits", std::string(30, '9'), std::nullopt},
    ReadRow{"long_zero_padding", std::string(40, '0') + "12", 12},
    ReadRow{"empty", "", std::nullopt},
    ReadRow{"spaces_only", "   ", std::nullopt},
    ReadRow{"letters", "abc", std::nullopt},
    ReadRow{"digit_then_letter", "1a", std::nullopt},
    ReadRow{"inner_space", "12 3", std::nullopt},
    ReadRow{"two_points", "1.2.3", std::nullopt},
    ReadRow{"sign_alone", "-", std::nullopt},
    ReadRow{"point_alone", ".", std::nullopt},
    ReadRow{"two_signs", "+-1", std::nullopt},
    ReadRow{"space_after_sign", "- 5", std::nullopt},
    ReadRow{"exponent", "1e3", std::nullopt},
    ReadRow{"hex", "0x10", std::nullopt},
    ReadRow{"tab", "\t5", std::nullopt},
    ReadRow{"full_width_digits", "\xEF\xBC\x91\xEF\xBC\x92", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadInt16Test, testing::ValuesIn(kReadInt16Rows),
                         pelmora::test::rowName);

using Nine = std::array<std::string, kMaskBoxes>;
// Eight ones and eight zeros, the binary forms that 255 and 0 are expected to take.
const std::string ones = "11111111", zeros = "00000000";
// What the prefix result box shows for masks that get no length, such as 255.255.255.5.
const std::string nonStandard = "非标准子网掩码";

// Fills only the decimal boxes, leaving the other five empty.
Nine decimal(std::string a, std::string b, std::string c, std::string d) {
    return {a, b, c, d, "", "", "", "", ""};
}
// zeroFilled fills the decimal boxes. Its default "0" is what a conversion leaves in empty decimal
// boxes, while "" gives the boxes as typed before.
Nine binary(std::string a, std::string b, std::string c, std::string d,
            std::string zeroFilled = "0") {
    const std::string z = zeroFilled;
    return {z, z, z, z, a, b, c, d, ""};
}
Nine count(std::string n, std::string zeroFilled = "0") {
    const std::string z = zeroFilled;
    return {z, z, z, z, "", "", "", "", n};
}
// Text10 to Text18: the decimal results, the binary results, the prefix.
Nine results(std::string d1, std::string d2, std::string d3, std::string d4, std::string b1,
             std::string b2, std::string b3, std::string b4, std::string prefix) {
    return {d1, d2, d3, d4, b1, b2, b3, b4, prefix};
}
// All nine boxes empty.
const Nine none{};

// A one-bit followed by `zeroBits` zero-bits.
std::string oneThenZeros(std::size_t zeroBits) {
    // oneThenZeros(31) is 32 characters worth 2^31, one past the int32 range, and oneThenZeros(16)
    // is worth 65536.
    std::string bits(zeroBits + 1, '0');
    bits[0] = '1';
    return bits;
}

// One conversion case: the row typed into, both box sets before, the expected outcome, and both
// box sets after.
struct ConversionRow : pelmora::test::NamedRow {
    MaskRow row;
    Nine input;
    Nine resultBefore;
    MaskOutcome outcome;
    Nine inputAfter;
    Nine resultAfter;
};

class ConvertMaskTest : public testing::TestWithParam<ConversionRow> {};

TEST_P(ConvertMaskTest, Boxes) {
    const auto& row = GetParam();
    // Both nine-box arrays are compared whole, so any box the conversion should leave alone must
    // come back exactly as it went in.
    const MaskConversion conversion = convertMask(row.row, MaskTexts{row.input, row.resultBefore});
    EXPECT_EQ(conversion.outcome, row.outcome);
    EXPECT_EQ(conversion.texts.input, row.inputAfter);
    EXPECT_EQ(conversion.texts.result, row.resultAfter);
}

// Results of an earlier /24 conversion, placed before a case to show whether its outcome
// overwrites or keeps them.
const Nine earlier24 = results("255", "255", "255", "0", ones, ones, ones, zeros, "24");

// A decimal conversion fills the binary result boxes and the prefix, leaves the decimal result
// boxes as they were, and writes empty octets back as "0". Binary is written without padding, so 5
// becomes "101" and 256 has nine digits, and "253.5" rounds to the even 254, "11111110", giving
// 31. An octet that doesn't read counts as 0 for the prefix: "abc" leaves its binary box as
// before, and 99999 shows eight zeros.
const ConversionRow kConvertMaskDecimalRows[] = {
    ConversionRow{"standard_24", MaskRow::Decimal, decimal("255", "255", "255", "0"), none,
                  MaskOutcome::Converted, decimal("255", "255", "255", "0"),
                  results("", "", "", "", ones, ones, ones, zeros, "24")},
    ConversionRow{"empty_octets_become_0", MaskRow::Decimal, decimal("255", "255", "", ""), none,
                  MaskOutcome::Converted, decimal("255", "255", "0", "0"),
                  results("", "", "", "", ones, ones, zeros, zeros, "16")},
    ConversionRow{"non_standard_5", MaskRow::Decimal, decimal("255", "255", "255", "5"), none,
                  MaskOutcome::Converted, decimal("255", "255", "255", "5"),
                  results("", "", "", "", ones, ones, ones, "101", nonStandard)},
    ConversionRow{"first_zero_stays_empty", MaskRow::Decimal, decimal("0", "", "", ""), none,
                  MaskOutcome::Converted, decimal("0", "0", "0", "0"),
                  results("", "", "", "", "", zeros, zeros, zeros, nonStandard)},
    ConversionRow{"octet_256_nine_digits", MaskRow::Decimal, decimal("256", "0", "0", "0"), none,
                  MaskOutcome::Converted, decimal("256", "0", "0", "0"),
                  results("", "", "", "", "100000000", zeros, zeros, zeros, nonStandard)},
    ConversionRow{"unreadable_99999_counts_0", MaskRow::Decimal,
                  decimal("255", "255", "255", "99999"), none, MaskOutcome::Converted,
                  decimal("255", "255", "255", "99999"),
                  results("", "", "", "", ones, ones, ones, zeros, "24")},
    ConversionRow{"unreadable_keeps_earlier_binary", MaskRow::Decimal,
                  decimal("255", "abc", "0", "0"),
                  results("", "", "", "", "1", "11000000", "1", "1", "2"), MaskOutcome::Converted,
                  decimal("255", "abc", "0", "0"),
                  results("", "", "", "", ones, "11000000", zeros, zeros, "8")},
    ConversionRow{"overwrites_earlier_results", MaskRow::Decimal,
                  decimal("255", "255", "255", "224"), earlier24, MaskOutcome::Converted,
                  decimal("255", "255", "255", "224"),
                  results("255", "255", "255", "0", ones, ones, ones, "11100000", "27")},
    ConversionRow{"fraction_and_spaces_read", MaskRow::Decimal,
                  decimal(" 255 ", "0255", "+255", "253.5"), none, MaskOutcome::Converted,
                  decimal(" 255 ", "0255", "+255", "253.5"),
                  results("", "", "", "", ones, ones, ones, "11111110", "31")},
    ConversionRow{"negative_octet_is_no_bits", MaskRow::Decimal, decimal("255", "255", "255", "-1"),
                  none, MaskOutcome::Converted, decimal("255", "255", "255", "-1"),
                  results("", "", "", "", ones, ones, ones, zeros, nonStandard)},
    ConversionRow{"all_empty_does_nothing", MaskRow::Decimal, count("8", ""), earlier24,
                  MaskOutcome::NothingToConvert, count("8", ""), earlier24},
};

INSTANTIATE_TEST_SUITE_P(Decimal, ConvertMaskTest, testing::ValuesIn(kConvertMaskDecimalRows),
                         pelmora::test::rowName);

const ConversionRow kConvertMaskBinaryRows[] = {
    ConversionRow{"standard_26", MaskRow::Binary, binary(ones, ones, ones, "11000000", ""), none,
                  MaskOutcome::Converted, binary(ones, ones, ones, "11000000"),
                  results("255", "255", "255", "192", "", "", "", "", "26")},
    ConversionRow{"one_and_empty_boxes", MaskRow::Binary, binary("1", "", "", "", ""), none,
                  MaskOutcome::Converted, binary("1", "", "", ""),
                  results("1", "0", "0", "0", "", "", "", "", nonStandard)},
    ConversionRow{"leading_zeros_any_length", MaskRow::Binary,
                  binary("0011111111", "1111111", ones, "0", ""), none, MaskOutcome::Converted,
                  binary("0011111111", "1111111", ones, "0"),
                  results("255", "127", "255", "0", "", "", "", "", nonStandard)},
    // fromBinaryDigits overflows: the decimal box keeps "192" and the prefix reads it.
    ConversionRow{"overflow_keeps_decimal", MaskRow::Binary,
                  binary(ones, ones, ones, oneThenZeros(31), ""),
                  results("1", "2", "3", "192", "", "", "", "", ""), MaskOutcome::Converted,
                  binary(ones, ones, ones, oneThenZeros(31)),
                  results("255", "255", "255", "192", "", "", "", "", "26")},
    // 65536 fits the decimal box but not a 16-bit reading: it counts as 0.
    ConversionRow{"wide_value_counts_0", MaskRow::Binary,
                  binary(ones, ones, ones, oneThenZeros(16), ""), none, MaskOutcome::Converted,
                  binary(ones, ones, ones, oneThenZeros(16)),
                  results("255", "255", "255", "65536", "", "", "", "", "24")},
    ConversionRow{"all_empty_does_nothing", MaskRow::Binary, decimal("255", "", "", ""), earlier24,
                  MaskOutcome::NothingToConvert, decimal("255", "", "", ""), earlier24},
};

INSTANTIATE_TEST_SUITE_P(Binary, ConvertMaskTest, testing::ValuesIn(kConvertMaskBinaryRows),
                         pelmora::test::rowName);

// The prefix result box is expected empty after a count conversion.
Nine countResults(std::string d1, std::string d2, std::string d3, std::string d4, std::string b1,
                  std::string b2, std::string b3, std::string b4) {
    return results(d1, d2, d3, d4, b1, b2, b3, b4, "");
}

// A count n sets the first n bits, so 7 gives 11111110 (254) and 9 gives 255.128.0.0. The count
// rounds half to even, so " 24.5 " and "32.5" give 24 and 32, and "-0.4" gives 0. Empty decimal
// input boxes get "0" while typed ones stay. An empty count box gives CountMissing and changes
// nothing.
const ConversionRow kConvertMaskCountRows[] = {
    ConversionRow{"n_7", MaskRow::Count, count("7", ""), none, MaskOutcome::Converted, count("7"),
                  countResults("254", "0", "0", "0", "11111110", zeros, zeros, zeros)},
    ConversionRow{"n_8", MaskRow::Count, count("8", ""), none, MaskOutcome::Converted, count("8"),
                  countResults("255", "0", "0", "0", ones, zeros, zeros, zeros)},
    ConversionRow{"n_0", MaskRow::Count, count("0", ""), none, MaskOutcome::Converted, count("0"),
                  countResults("0", "0", "0", "0", zeros, zeros, zeros, zeros)},
    ConversionRow{"n_9", MaskRow::Count, count("9", ""), none, MaskOutcome::Converted, count("9"),
                  countResults("255", "128", "0", "0", ones, "10000000", zeros, zeros)},
    ConversionRow{"n_16", MaskRow::Count, count("16", ""), none, MaskOutcome::Converted,
                  count("16"), countResults("255", "255", "0", "0", ones, ones, zeros, zeros)},
    ConversionRow{"n_23", MaskRow::Count, count("23", ""), none, MaskOutcome::Converted,
                  count("23"),
                  countResults("255", "255", "254", "0", ones, ones, "11111110", zeros)},
    ConversionRow{"n_24", MaskRow::Count, count("24", ""), none, MaskOutcome::Converted,
                  count("24"), countResults("255", "255", "255", "0", ones, ones, ones, zeros)},
    ConversionRow{"n_25", MaskRow::Count, count("25", ""), none, MaskOutcome::Converted,
                  count("25"),
                  countResults("255", "255", "255", "128", ones, ones, ones, "10000000")},
    ConversionRow{"n_31", MaskRow::Count, count("31", ""), none, MaskOutcome::Converted,
                  count("31"),
                  countResults("255", "255", "255", "254", ones, ones, ones, "11111110")},
    ConversionRow{"n_32", MaskRow::Count, count("32", ""), none, MaskOutcome::Converted,
                  count("32"), countResults("255", "255", "255", "255", ones, ones, ones, ones)},
    ConversionRow{"fraction_rounds", MaskRow::Count, count(" 24.5 ", ""), none,
                  MaskOutcome::Converted, count(" 24.5 "),
                  countResults("255", "255", "255", "0", ones, ones, ones, zeros)},
    ConversionRow{"half_rounds_to_even_32", MaskRow::Count, count("32.5", ""), none,
                  MaskOutcome::Converted, count("32.5"),
                  countResults("255", "255", "255", "255", ones, ones, ones, ones)},
    ConversionRow{"small_negative_rounds_to_0", MaskRow::Count, count("-0.4", ""), none,
                  MaskOutcome::Converted, count("-0.4"),
                  countResults("0", "0", "0", "0", zeros, zeros, zeros, zeros)},
    ConversionRow{"decimal_octets_filled_whatever_the_row", MaskRow::Count,
                  Nine{"", "7", "", "", "", "", "", "", "8"}, none, MaskOutcome::Converted,
                  Nine{"0", "7", "0", "0", "", "", "", "", "8"},
                  countResults("255", "0", "0", "0", ones, zeros, zeros, zeros)},
    ConversionRow{"empty_asks_for_count", MaskRow::Count, decimal("255", "", "", ""), earlier24,
                  MaskOutcome::CountMissing, decimal("255", "", "", ""), earlier24},
};

INSTANTIATE_TEST_SUITE_P(Count, ConvertMaskTest, testing::ValuesIn(kConvertMaskCountRows),
                         pelmora::test::rowName);

// A count with no mask to show is refused before anything changes, also the empty decimal
// octets that a conversion would fill with "0".
const ConversionRow kCountRefusedRows[] = {
    {"n_33", MaskRow::Count, count("33", ""), earlier24, MaskOutcome::CountOutOfRange,
     count("33", ""), earlier24},
    {"n_40", MaskRow::Count, count("40", ""), none, MaskOutcome::CountOutOfRange, count("40", ""),
     none},
    {"rounds_to_33", MaskRow::Count, count("32.6", ""), none, MaskOutcome::CountOutOfRange,
     count("32.6", ""), none},
    {"minus_3", MaskRow::Count, count("-3", ""), earlier24, MaskOutcome::CountOutOfRange,
     count("-3", ""), earlier24},
    {"minus_1_rounded", MaskRow::Count, count("-0.6", ""), none, MaskOutcome::CountOutOfRange,
     count("-0.6", ""), none},
    {"letters", MaskRow::Count, count("ab", ""), earlier24, MaskOutcome::CountOutOfRange,
     count("ab", ""), earlier24},
    {"space_only", MaskRow::Count, count(" ", ""), none, MaskOutcome::CountOutOfRange,
     count(" ", ""), none},
    {"past_16_bits", MaskRow::Count, count("99999", ""), none, MaskOutcome::CountOutOfRange,
     count("99999", ""), none},
    {"full_width_digits", MaskRow::Count, count("\xEF\xBC\x92\xEF\xBC\x94", ""), none,
     MaskOutcome::CountOutOfRange, count("\xEF\xBC\x92\xEF\xBC\x94", ""), none},
};
// Anything in the count box, even a lone space or letters, gives CountOutOfRange rather than
// CountMissing. 32.6 rounds to 33 and -0.6 rounds to -1, both outside 0 to 32.
INSTANTIATE_TEST_SUITE_P(CountRefused, ConvertMaskTest, testing::ValuesIn(kCountRefusedRows),
                         pelmora::test::rowName);

// Each box is checked against all three rows, and the bool results add to 1 only if exactly one
// row owns it. The spot checks pin the edges: box 3 is the last decimal box, boxes 4 and 7 are the
// binary ends, and box 8 is the count.
TEST(MaskRows, EachInputBoxBelongsToOneRow) {
    for (std::size_t box = 0; box < kMaskBoxes; ++box) {
        const int rows = isInputOf(MaskRow::Decimal, box) + isInputOf(MaskRow::Binary, box) +
                         isInputOf(MaskRow::Count, box);
        EXPECT_EQ(rows, 1) << "box " << box;
    }
    EXPECT_TRUE(isInputOf(MaskRow::Decimal, 3));
    EXPECT_TRUE(isInputOf(MaskRow::Binary, 4));
    EXPECT_TRUE(isInputOf(MaskRow::Binary, 7));
    EXPECT_TRUE(isInputOf(MaskRow::Count, 8));
}

} // namespace
