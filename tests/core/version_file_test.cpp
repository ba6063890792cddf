/*
 * Checks how a published version file is read. readVersionLine turns one line into a 16-bit code
 * or nothing, publishedVersionCode picks the code from a whole body, and isOtherVersion tells a
 * code apart from this build's own. A line may carry blanks at its ends, one sign, leading zeros
 * and a decimal fraction. The fraction is rounded to the nearest integer with halves going to the
 * even one, and the range is checked after rounding. A body is split at LF, CR LF or a bare CR,
 * and a leading UTF-8 mark is skipped. The last line that reads counts, and a body with no such
 * line gives no code.
 */
#include "core/version_file.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace pelmora;
using namespace std::string_literals;

namespace {

struct LineRow : pelmora::test::NamedRow {
    std::string line;
    std::optional<std::int16_t> value;
};

class VersionLineTest : public testing::TestWithParam<LineRow> {};

TEST_P(VersionLineTest, Value) {
    EXPECT_EQ(readVersionLine(GetParam().line), GetParam().value);
}

// Rounding comes before the range check: 32767.5 rounds to the even 32768 and is refused, while
// -32768.5 rounds to the even -32768 and is kept. Length alone never refuses a line, so 40 zeros
// before 22 still read as 22, while 40 nines are out of range.
const LineRow kVersionLineRows[] = {
    LineRow{"plain", "22", 22},
    LineRow{"blanks_around", " \t22  ", 22},
    LineRow{"cr_left_over", "23\r", 23},
    LineRow{"leading_zeros", "0023", 23},
    LineRow{"plus", "+23", 23},
    LineRow{"minus", "-21", -21},
    LineRow{"minus_zero", "-0", 0},
    LineRow{"int16_max", "32767", 32767},
    LineRow{"int16_min", "-32768", -32768},
    LineRow{"above_int16", "32768", std::nullopt},
    LineRow{"forty_thousand", "40000", std::nullopt},
    LineRow{"below_int16", "-32769", std::nullopt},
    LineRow{"huge", std::string(40, '9'), std::nullopt},
    LineRow{"huge_with_zeros", std::string(40, '0') + "22", 22},
    // Halves go to the even neighbour, everything else to the nearest.
    LineRow{"half_down_to_even", "22.5", 22},
    LineRow{"half_up_to_even", "23.5", 24},
    LineRow{"negative_half_to_even", "-22.5", -22},
    LineRow{"negative_half_up", "-23.5", -24},
    LineRow{"zero_point_five", "0.5", 0},
    LineRow{"just_over_half", "22.5000001", 23},
    LineRow{"just_under_half", "22.4999999", 22},
    LineRow{"long_zero_tail", "22.50000000000000000000", 22},
    LineRow{"point_six", "21.6", 22},
    LineRow{"no_fraction_digits", "22.", 22},
    LineRow{"no_whole_digits", ".6", 1},
    LineRow{"rounds_out_of_range", "32767.5", std::nullopt},
    LineRow{"rounds_into_range", "-32768.5", -32768},
    LineRow{"empty", "", std::nullopt},
    LineRow{"blanks_only", "  \t ", std::nullopt},
    LineRow{"letters", "abc", std::nullopt},
    LineRow{"digits_then_letters", "22abc", std::nullopt},
    LineRow{"inner_blank", "2 2", std::nullopt},
    LineRow{"sign_only", "-", std::nullopt},
    LineRow{"point_only", ".", std::nullopt},
    LineRow{"two_points", "2.2.2", std::nullopt},
    LineRow{"two_signs", "--2", std::nullopt},
    LineRow{"nul_inside",
            "2\0"s
            "2",
            std::nullopt},
    LineRow{"invalid_utf8",
            "\xff\xfe"
            "22",
            std::nullopt},
    LineRow{"fullwidth_digits", "\xef\xbc\x92\xef\xbc\x92", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, VersionLineTest, testing::ValuesIn(kVersionLineRows),
                         pelmora::test::rowName);

struct BodyRow : pelmora::test::NamedRow {
    std::string body;
    std::optional<std::int16_t> code; // empty: the file says nothing, the check failed
};

class VersionFileTest : public testing::TestWithParam<BodyRow> {};

TEST_P(VersionFileTest, PublishedCode) {
    EXPECT_EQ(publishedVersionCode(GetParam().body), GetParam().code);
}

// The last line that reads wins. A later line that does not read, or that is out of range, leaves
// the earlier value in place. UTF-16 bodies, with or without a mark, and an HTML error page give
// no code, because none of their lines reads as a number. 0 is a code in its own right and is
// distinct from no code.
const BodyRow kBodyRows[] = {
    {"one_line", "23", 23},
    {"crlf_end", "23\r\n", 23},
    {"lf_end", "21\n", 21},
    {"last_line_counts", "22\r\n23", 23},
    {"later_bad_line_keeps_value", "23\r\nabc", 23},
    {"later_out_of_range_keeps_value", "23\r\n40000\r\n", 23},
    {"blank_lines_between", "21\r\n\r\n\n  \r\n", 21},
    {"mixed_line_ends", "20\n21\r\n22\n", 22},
    {"blanks_around", " 22 ", 22},
    {"utf8_mark",
     "\xEF\xBB\xBF"
     "23\r\n",
     23},
    {"nul_bytes", "23\r\n\0\0\0\r\n"s, 23},
    {"invalid_utf8_lines", "\xc3\x28\r\n\xff\r\n24\r\n\xe2\x82", 24},
    {"many_lines", std::string(20000, '\n') + "25", 25},
    // Line ends of old Mac editors.
    {"bare_cr_ends", "21\r23\r", 23},
    {"bare_cr_last_line_counts", "22\r21", 21},
    {"zero_is_a_code", "0\r\n", 0},
    // Nothing readable: no code at all, not a code of 0.
    {"empty", "", std::nullopt},
    {"blank_lines_only", "\r\n \r\n\t\n", std::nullopt},
    {"no_line_converts", "abc\r\nx\r\n", std::nullopt},
    {"nul_only", std::string(100, '\0'), std::nullopt},
    {"html_error_page",
     "<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>\r\n"
     "<body><h1>Not Found</h1></body></html>\r\n",
     std::nullopt},
    {"utf16le_with_mark",
     "\xFF\xFE"
     "2\0"
     "3\0"
     "\r\0\n\0"s,
     std::nullopt},
    {"utf16be_with_mark",
     "\xFE\xFF"
     "\0"
     "2\0"
     "3\0\r\0\n"s,
     std::nullopt},
    {"utf16le_without_mark",
     "2\0"
     "3\0"s,
     std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, VersionFileTest, testing::ValuesIn(kBodyRows),
                         pelmora::test::rowName);

TEST(VersionCompare, AnyDifferenceIsAnotherVersion) {
    // Only 22 compares as this build's version. Any other code, whether lower, zero or negative,
    // counts as another version.
    EXPECT_FALSE(isOtherVersion(22));
    EXPECT_TRUE(isOtherVersion(23)) << "higher";
    EXPECT_TRUE(isOtherVersion(21)) << "lower counts just as well";
    EXPECT_TRUE(isOtherVersion(0)) << "a file that says 0";
    EXPECT_TRUE(isOtherVersion(-22));
}

// Whatever bytes a line holds, the reading never fails the file: the next good line counts.
TEST(VersionFileBytes, AnyByteInALine) {
    // Each of the 256 byte values goes into three line shapes. Bytes such as CR or LF that end a
    // line just make more lines, and the final "23" still counts.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (const std::string& line : {std::string(1, c), "2"s + c + "2", std::string(3, c)})
            EXPECT_EQ(publishedVersionCode(line + "\n23"), 23) << "byte " << b;
    }
}

} // namespace
