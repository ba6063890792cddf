/*
 * Table-driven tests for splitting an IP prefix by a subnet count or a "/N" target length.
 * parseIpPrefix and splitPrefix each return a variant, and the helpers below pull out the success
 * side. A PrefixSplit then answers several kinds of query: the new length and subnet count, text
 * for one subnet, bulk writes into a caller-sized buffer, lookup of an address's index, hover
 * text, CSV rows and the figures list. Refusals are checked only by their Chinese message text, so
 * the rows must match the planner texts byte for byte.
 */
#include "core/ip_prefix.h"
#include "core/planner_texts.h"
#include "core/prefix_split.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelmora;

namespace {

// Uses std::get on the parse result, so a malformed prefix in a row throws std::bad_variant_access
// and fails the test instead of going unnoticed.
IpPrefix prefixOf(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// Also uses std::get, so a row expected to succeed fails loudly if splitPrefix refuses it.
PrefixSplit splitOf(const char* prefix, const char* count) {
    return std::get<PrefixSplit>(splitPrefix(prefixOf(prefix), count));
}

// Sizes the buffer with maxBytes(count) as an upper bound, lets write return its end pointer, then
// shrinks to the bytes written. If maxBytes ever under-reports, write runs past the buffer, which
// is why LongestLinesFitTheBound checks that bound.
std::string linesOf(const PrefixSplit& split, U128 first, std::uint64_t count,
                    LineEnd lineEnd = LineEnd::Lf) {
    std::string text(split.maxBytes(count), '\0');
    text.resize(
        static_cast<std::size_t>(split.write(text.data(), first, count, lineEnd) - text.data()));
    return text;
}

// A split: the new length, the subnets made, and the first and last subnet.
struct SplitRow : test::NamedRow {
    const char* prefix;
    const char* count;
    // The expected length is the parent length plus the fewest bits b with 2^b at least the count.
    // For example, 300 on a /16 needs b = 9 (512 subnets), giving /25.
    int newLength;
    const char* subnets;
    const char* first;
    const char* last;
};

// Counts may contain grouping marks (ASCII commas, spaces or full-width commas) and leading zeros.
// A "/N" entry asks for length N directly, so "/26" on a /16 gives 2^10 = 1024 subnets.
const SplitRow kSplitRows[] = {
    {{"count_1_keeps_the_prefix"}, "10.20.0.0/16", "1", 16, "1", "10.20.0.0/16", "10.20.0.0/16"},
    {{"count_2"}, "10.20.0.0/16", "2", 17, "2", "10.20.0.0/17", "10.20.128.0/17"},
    {{"count_2k"}, "10.20.0.0/16", "256", 24, "256", "10.20.0.0/24", "10.20.255.0/24"},
    {{"count_2k_plus_1"}, "10.20.0.0/16", "257", 25, "512", "10.20.0.0/25", "10.20.255.128/25"},
    {{"count_300"}, "10.20.0.0/16", "300", 25, "512", "10.20.0.0/25", "10.20.255.128/25"},
    {{"leading_zeros_in_count"}, "10.20.0.0/16", "0004", 18, "4", "10.20.0.0/18", "10.20.192.0/18"},
    {{"count_grouped_by_commas"},
     "10.0.0.0/8",
     "4,096",
     20,
     "4096",
     "10.0.0.0/20",
     "10.255.240.0/20"},
    {{"count_grouped_by_spaces_and_padded"},
     "10.0.0.0/8",
     " 4 096 ",
     20,
     "4096",
     "10.0.0.0/20",
     "10.255.240.0/20"},
    {{"count_grouped_by_full_width_commas"},
     "10.0.0.0/8",
     "1，000",
     18,
     "1024",
     "10.0.0.0/18",
     "10.255.192.0/18"},
    {{"target_length"}, "10.20.0.0/16", "/26", 26, "1024", "10.20.0.0/26", "10.20.255.192/26"},
    {{"target_length_of_the_parent"},
     "10.20.0.0/16",
     "/16",
     16,
     "1",
     "10.20.0.0/16",
     "10.20.0.0/16"},
    {{"target_length_v6"},
     "2001:db8::/32",
     " /48",
     48,
     "65536",
     "2001:db8::/48",
     "2001:db8:ffff::/48"},
    {{"v4_into_slash_31"},
     "192.168.1.0/24",
     "128",
     31,
     "128",
     "192.168.1.0/31",
     "192.168.1.254/31"},
    {{"v4_into_slash_32"},
     "192.168.1.0/24",
     "256",
     32,
     "256",
     "192.168.1.0/32",
     "192.168.1.255/32"},
    {{"v4_slash_32_into_1"}, "192.168.1.7/32", "1", 32, "1", "192.168.1.7/32", "192.168.1.7/32"},
    {{"v4_slash_0"}, "0.0.0.0/0", "3", 2, "4", "0.0.0.0/2", "192.0.0.0/2"},
    {{"v4_slash_0_into_slash_32"},
     "0.0.0.0/0",
     "4294967296",
     32,
     "4294967296",
     "0.0.0.0/32",
     "255.255.255.255/32"},
    {{"class_a_largest"},
     "10.0.0.0/8",
     "4194304",
     30,
     "4194304",
     "10.0.0.0/30",
     "10.255.255.252/30"},
    {{"v6_sites"},
     "2001:db8:ab00::/40",
     "1000",
     50,
     "1024",
     "2001:db8:ab00::/50",
     "2001:db8:abff:c000::/50"},
    {{"v6_2_to_32_subnets"},
     "2001:db8::/32",
     "4294967296",
     64,
     "4294967296",
     "2001:db8::/64",
     "2001:db8:ffff:ffff::/64"},
    {{"v6_into_slash_127"}, "2001:db8::/126", "2", 127, "2", "2001:db8::/127", "2001:db8::2/127"},
    {{"v6_into_slash_128"}, "2001:db8::/126", "3", 128, "4", "2001:db8::/128", "2001:db8::3/128"},
    {{"v6_slash_0_halves"}, "::/0", "2", 1, "2", "::/1", "8000::/1"},
    {{"v6_slash_0_above_2_to_64"},
     "::/0",
     "18446744073709551617",
     65,
     "36893488147419103232",
     "::/65",
     "ffff:ffff:ffff:ffff:8000::/65"},
    {{"v6_slash_0_into_slash_128"},
     "::/0",
     "340282366920938463463374607431768211456",
     128,
     "0",
     "::/128",
     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128"},
};

class SplitTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitTest, SmallestLengthWithEnoughSubnets) {
    const auto& row = GetParam();
    const PrefixSplit split = splitOf(row.prefix, row.count);
    EXPECT_EQ(split.newLength(), row.newLength);
    EXPECT_EQ(toDecimal(split.subnetCount()), row.subnets); // 0 stands for 2^128
    EXPECT_EQ(split.line(0), row.first);
    // On ::/0 into /128 the count wraps to 0, so subnetCount() - 1 wraps to the largest U128,
    // which is the last index.
    EXPECT_EQ(split.line(split.subnetCount() - 1), row.last);
    // Writing the single last subnet must match line() for the same index with the default Lf
    // ending appended.
    EXPECT_EQ(linesOf(split, split.subnetCount() - 1, 1), std::string(row.last) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, SplitTest, testing::ValuesIn(kSplitRows), test::rowName);

struct SplitRefusalRow : test::NamedRow {
    const char* prefix;
    const char* count;
    const char* message;
};

// The general refusal message. Empty, blank, signed, fractional, full-width-digit and badly
// grouped counts, and a malformed "/N", all fall back to it.
constexpr const char* kForm = "请输入子网个数（如 300）或目标前缀长度（如 /26）！";

// Groups of digits must be exactly three wide, so "1,5" and "40,96" are refused. A zero count,
// even written as "0,000", gets its own message. Target lengths outside parent length through
// family width name that range in the message, and this holds even with leading zeros such as
// "/00129". Counts that are too large name the real maximum: 2^24 = 16777216 for a /8, and 2^128
// written out in decimal for ::/0.
const SplitRefusalRow kSplitRefusalRows[] = {
    {{"count_0"}, "10.20.0.0/16", "0", "请输入大于0的子网数！"},
    {{"count_0_grouped"}, "10.20.0.0/16", "0,000", "请输入大于0的子网数！"},
    {{"count_empty"}, "10.20.0.0/16", "", kForm},
    {{"count_blank"}, "10.20.0.0/16", "   ", kForm},
    {{"count_negative"}, "10.20.0.0/16", "-1", kForm},
    {{"count_not_whole"}, "10.20.0.0/16", "2.5", kForm},
    {{"count_full_width_digits"}, "10.20.0.0/16", "４", kForm},
    {{"grouping_decimal_comma"}, "10.20.0.0/16", "1,5", kForm},
    {{"grouping_uneven"}, "10.20.0.0/16", "40,96", kForm},
    {{"grouping_mixed_marks"}, "10.0.0.0/8", "1,000 000", kForm},
    {{"grouping_trailing_mark"}, "10.20.0.0/16", "4,", kForm},
    {{"target_length_not_a_number"}, "10.20.0.0/16", "/x", kForm},
    {{"target_length_empty"}, "10.20.0.0/16", "/", kForm},
    {{"target_length_above_parent"}, "10.20.0.0/16", "/8", "目标前缀长度须在 /16 到 /32 之间！"},
    {{"target_length_beyond_family"}, "10.20.0.0/16", "/33", "目标前缀长度须在 /16 到 /32 之间！"},
    {{"target_length_overlong"}, "2001:db8::/32", "/00129", "目标前缀长度须在 /32 到 /128 之间！"},
    {{"v4_one_too_many"},
     "10.20.0.0/16",
     "65537",
     "输入的子网数过多！10.20.0.0/16 最多可划分 65536 个子网，请重新输入子网数！"},
    {{"v4_slash_32_into_2"},
     "192.168.1.7/32",
     "2",
     "输入的子网数过多！192.168.1.7/32 最多可划分 1 个子网，请重新输入子网数！"},
    {{"v4_overlong_count"},
     "10.0.0.0/8",
     "99999999999999999999999999999999999999999999",
     "输入的子网数过多！10.0.0.0/8 最多可划分 16777216 个子网，请重新输入子网数！"},
    {{"v6_slash_128_into_2"},
     "::1/128",
     "2",
     "输入的子网数过多！::1/128 最多可划分 1 个子网，请重新输入子网数！"},
    {{"v6_slash_0_above_2_to_128"},
     "::/0",
     "340282366920938463463374607431768211457",
     "输入的子网数过多！::/0 最多可划分 340282366920938463463374607431768211456 "
     "个子网，请重新输入子网数！"},
};

class SplitRefusalTest : public testing::TestWithParam<SplitRefusalRow> {};

TEST_P(SplitRefusalTest, SaysWhy) {
    const auto& row = GetParam();
    const auto outcome = splitPrefix(prefixOf(row.prefix), row.count);
    // The assert stops the test before std::get can throw on a split that should have been
    // refused.
    ASSERT_TRUE(std::holds_alternative<SplitRefusal>(outcome));
    EXPECT_EQ(std::get<SplitRefusal>(outcome).message.chinese, row.message);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitRefusalTest, testing::ValuesIn(kSplitRefusalRows),
                         test::rowName);

TEST(SplitFigures, PerSubnetFiguresOfAnIpv4Split) {
    const PrefixSplit split = splitOf("10.20.0.0/16", "300");
    EXPECT_EQ(formatAddress(IpFamily::V4, split.ipv4Mask()), "255.255.255.128");
    EXPECT_EQ(split.addressesPerSubnet(), U128{128});
    EXPECT_EQ(split.usableHostsPerSubnet(), U128{126});
    EXPECT_EQ(splitOf("10.0.0.0/24", "128").usableHostsPerSubnet(), U128{2}); // /31
    EXPECT_EQ(splitOf("10.0.0.0/24", "256").usableHostsPerSubnet(), U128{1}); // /32
}

// For each family, including a v4-mapped IPv6 prefix, a bulk write of indices 250 to 255 must
// equal the six line() results joined with CRLF.
TEST(SplitLines, RunsMatchTheLinesOneByOne) {
    for (const char* prefix : {"10.20.0.0/16", "2001:db8:ab00::/40", "::ffff:10.0.0.0/120"}) {
        const PrefixSplit split = splitOf(prefix, "256");
        std::string expected;
        for (U128 i = 250; i < U128{256}; i += 1)
            expected += split.line(i) + "\r\n";
        EXPECT_EQ(linesOf(split, 250, 6, LineEnd::CrLf), expected) << prefix;
        // The char16_t overload of write is called without a line-end argument and is still
        // expected to produce the same CRLF text, widened one char per unit.
        std::u16string wide(split.maxBytes(6), u'\0');
        wide.resize(static_cast<std::size_t>(split.write(wide.data(), 250, 6) - wide.data()));
        EXPECT_EQ(wide, std::u16string(expected.begin(), expected.end())) << prefix;
    }
    // A count of 3 rounds up to 4 subnets of /42, and writing all four from index 0 lists them in
    // address order.
    EXPECT_EQ(linesOf(splitOf("2001:db8:ab00::/40", "3"), 0, 4),
              "2001:db8:ab00::/42\n2001:db8:ab40::/42\n2001:db8:ab80::/42\n2001:db8:abc0::/42\n");
}

// The longest IPv6 text (eight full four-digit groups, "/128" and CRLF) must still fit within
// maxBytes(1). The same check is repeated for the longest IPv4 line.
TEST(SplitLines, LongestLinesFitTheBound) {
    const PrefixSplit split = splitOf("fff0:fff0:fff0:fff0:fff0:fff0:fff0:ff00/120", "256");
    const std::string last = linesOf(split, 255, 1, LineEnd::CrLf);
    EXPECT_EQ(last, "fff0:fff0:fff0:fff0:fff0:fff0:fff0:ffff/128\r\n");
    EXPECT_LE(last.size(), split.maxBytes(1));
    const PrefixSplit v4 = splitOf("255.255.255.0/24", "256");
    EXPECT_LE(linesOf(v4, 255, 1, LineEnd::CrLf).size(), v4.maxBytes(1));
}

TEST(SplitIndexOf, FindsTheSubnetHoldingAnAddress) {
    const PrefixSplit v4 = splitOf("10.20.0.0/16", "300");
    EXPECT_EQ(v4.indexOf(*parseIpAddress("10.20.0.0")), U128{0});
    EXPECT_EQ(v4.indexOf(*parseIpAddress("10.20.1.200")), U128{3});
    EXPECT_EQ(v4.indexOf(*parseIpAddress("10.20.255.255")), U128{511});
    EXPECT_EQ(v4.indexOf(*parseIpAddress("10.21.0.0")), std::nullopt);
    EXPECT_EQ(v4.indexOf(*parseIpAddress("::a14:0")), std::nullopt);
    const PrefixSplit v6 = splitOf("::/0", "18446744073709551617");
    // This address lies in the last of the 2^65 subnets of /65, so it must map to the largest
    // index, which needs more than 64 bits.
    EXPECT_EQ(v6.indexOf(*parseIpAddress("ffff:ffff:ffff:ffff:8000::1")),
              (U128{1, 0}) + (U128{1, 0}) - 1);
    // A split into one subnet maps every address of ::/0 to index 0.
    EXPECT_EQ(splitOf("::/0", "1").indexOf(*parseIpAddress("ffff::")), U128{0});
}

TEST(SplitDetails, HoverTextAndCsv) {
    const PrefixSplit split = splitOf("192.168.1.0/24", "4");
    EXPECT_EQ(spanText(split.subnet(1)),
              "可用主机：192.168.1.65 - 192.168.1.126　广播地址：192.168.1.127");
    // A /31 lists both of its addresses as usable hosts and shows no broadcast.
    EXPECT_EQ(spanText(splitOf("192.168.1.0/24", "128").subnet(3)),
              "可用主机：192.168.1.6 - 192.168.1.7");
    EXPECT_EQ(spanText(splitOf("192.168.1.0/24", "256").subnet(3)), "可用主机：192.168.1.3");
    // IPv6 subnets show the full address range rather than hosts and broadcast.
    EXPECT_EQ(spanText(splitOf("2001:db8::/32", "2").subnet(1)),
              "地址范围：2001:db8:8000:: - 2001:db8:ffff:ffff:ffff:ffff:ffff:ffff");

    std::string csv(splitCsvMaxBytes(2), '\0');
    // Rows start at index 2 for 2 rows, and the first column is one-based, so the rows are
    // numbered 3 and 4.
    csv.resize(static_cast<std::size_t>(writeSplitCsvRows(split, csv.data(), 2, 2) - csv.data()));
    EXPECT_EQ(splitCsvHeader(IpFamily::V4) + csv,
              "\xEF\xBB\xBF序号,子网,第一个可用主机,最后一个可用主机,广播地址\r\n"
              "3,192.168.1.128/26,192.168.1.129,192.168.1.190,192.168.1.191\r\n"
              "4,192.168.1.192/26,192.168.1.193,192.168.1.254,192.168.1.255\r\n");
    // Splitting a /126 into 4 gives /128s. The IPv6 CSV has four columns, and first and last
    // address are equal here.
    const PrefixSplit v6 = splitOf("2001:db8::/126", "4");
    std::string v6Csv(splitCsvMaxBytes(1), '\0');
    v6Csv.resize(
        static_cast<std::size_t>(writeSplitCsvRows(v6, v6Csv.data(), 3, 1) - v6Csv.data()));
    EXPECT_EQ(splitCsvHeader(IpFamily::V6) + v6Csv,
              "\xEF\xBB\xBF序号,子网,第一个地址,最后一个地址\r\n"
              "4,2001:db8::3/128,2001:db8::3,2001:db8::3\r\n");
}

} // namespace

namespace {

TEST(SplitFigures, CaptionsAndValuesForBothFamilies) {
    using Figures = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(splitFigures(splitOf("10.20.0.0/16", "300")),
              (Figures{{"新前缀长度", "/25"},
                       {"子网掩码", "255.255.255.128"},
                       {"每个子网地址数", "128"},
                       {"每个子网可用主机数", "126"},
                       {"划分出的子网数", "512"}}));
    // IPv6 figures leave out the mask and usable hosts, so only three pairs remain. A /0 subnet
    // holds 2^128 addresses, printed in full in decimal.
    EXPECT_EQ(splitFigures(splitOf("::/0", "1")),
              (Figures{{"新前缀长度", "/0"},
                       {"每个子网地址数", "340282366920938463463374607431768211456"},
                       {"划分出的子网数", "1"}}));
}

} // namespace
