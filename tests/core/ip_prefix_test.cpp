/*
 * Tests reading and writing IP addresses and prefixes: parseIpAddress with formatAddress as a
 * round trip, inputs it refuses, parseIpPrefix with formatPrefix or its refusal message, spanOf
 * and usableHosts for the hosts of a block, IpPrefix::contains, and the U128 decimal and bit
 * helpers. Most cases are tables of input and expected text, and prefixOf reads a prefix the test
 * knows to be valid.
 */
#include "core/ip_prefix.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace pelmora;

namespace {

// Texts that read as an address, and how the program writes that address back.
struct AddressRow : test::NamedRow {
    const char* text;
    const char* written;
};

const AddressRow kAddressRows[] = {
    {{"v4_plain"}, "192.168.1.77", "192.168.1.77"},
    {{"v4_edges"}, " 0.0.0.0 ", "0.0.0.0"},
    {{"v4_leading_zeros"}, "010.001.000.255", "10.1.0.255"},
    {{"v6_unspecified"}, "::", "::"},
    {{"v6_loopback"}, "::1", "::1"},
    {{"v6_trailing_gap"}, "2001:db8::", "2001:db8::"},
    {{"v6_full_form"}, "2001:0DB8:0000:0000:0000:0000:0000:0001", "2001:db8::1"},
    {{"v6_single_zero_not_compressed"}, "2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},
    {{"v6_longest_run_wins"}, "2001:0:0:1:0:0:0:1", "2001:0:0:1::1"},
    {{"v6_first_of_equal_runs"}, "2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},
    {{"v6_gap_of_one_group_read"}, "1:2:3:4:5:6::8", "1:2:3:4:5:6:0:8"},
    {{"v6_all_ones"},
     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    {{"v6_mapped_v4_tail"}, "::ffff:1.2.3.4", "::ffff:1.2.3.4"},
    {{"v6_mapped_written_mixed"}, "0:0:0:0:0:ffff:102:304", "::ffff:1.2.3.4"},
    {{"v6_v4_tail_not_mapped"}, "64:ff9b::192.0.2.33", "64:ff9b::c000:221"},
    {{"v6_full_with_v4_tail"}, "1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304"},
    {{"v6_leading_gap_before_seven"}, "::2:3:4:5:6:7:8", "0:2:3:4:5:6:7:8"},
};

class AddressText : public testing::TestWithParam<AddressRow> {};

TEST_P(AddressText, ReadsAndWritesBack) {
    const auto& row = GetParam();
    const auto address = parseIpAddress(row.text);
    ASSERT_TRUE(address);
    EXPECT_EQ(formatAddress(*address), row.written);
    // Reading the written text again must give the same address, so every written form is also
    // valid input.
    EXPECT_EQ(parseIpAddress(row.written), address);
}

INSTANTIATE_TEST_SUITE_P(Table, AddressText, testing::ValuesIn(kAddressRows), test::rowName);

struct NotAddressRow : test::NamedRow {
    const char* text;
};

// A gap stands for at least one group and only one gap is allowed, so seven groups need a gap and
// eight groups forbid one. A dotted tail must come last, after at most six groups.
const NotAddressRow kNotAddressRows[] = {
    {{"empty"}, ""},
    {{"v4_three_octets"}, "10.0.0"},
    {{"v4_octet_above_255"}, "10.0.0.256"},
    {{"v6_two_gaps"}, "1::2::3"},
    {{"v6_nine_groups"}, "1:2:3:4:5:6:7:8:9"},
    {{"v6_seven_groups_no_gap"}, "1:2:3:4:5:6:7"},
    {{"v6_gap_with_eight_groups"}, "1:2:3:4::5:6:7:8"},
    {{"v6_five_hex_digits"}, "12345::"},
    {{"v6_not_hex"}, "2001:db8::g"},
    {{"v6_lone_leading_colon"}, ":1::"},
    {{"v6_triple_colon"}, ":::"},
    {{"v6_v4_tail_not_last"}, "1.2.3.4::"},
    {{"v6_v4_tail_too_many_groups"}, "1:2:3:4:5:6:7:1.2.3.4"},
    {{"v6_zone_index"}, "fe80::1%eth0"},
    {{"v6_inner_space"}, "2001: db8::"},
};

class NotAnAddress : public testing::TestWithParam<NotAddressRow> {};

TEST_P(NotAnAddress, IsRefused) {
    EXPECT_EQ(parseIpAddress(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, NotAnAddress, testing::ValuesIn(kNotAddressRows), test::rowName);

// Prefix texts: what they read as, or the message that refuses them.
struct PrefixRow : test::NamedRow {
    const char* text;
    const char* result; // the prefix written back, or the refusal's message
};

const PrefixRow kPrefixRows[] = {
    {{"v4_length"}, "10.20.0.0/16", "10.20.0.0/16"},
    {{"v4_dotted_mask_after_space"}, "10.20.0.0 255.255.0.0", "10.20.0.0/16"},
    {{"v4_dotted_mask_after_slash"}, "10.20.0.0/255.255.0.0", "10.20.0.0/16"},
    {{"v4_spaces_around_slash"}, " 10.20.0.0 / 16 ", "10.20.0.0/16"},
    {{"v4_slash_0"}, "0.0.0.0/0", "0.0.0.0/0"},
    {{"v4_mask_all_zero"}, "0.0.0.0 0.0.0.0", "0.0.0.0/0"},
    {{"v4_slash_31"}, "192.168.1.6/31", "192.168.1.6/31"},
    {{"v4_slash_32"}, "192.168.1.7/32", "192.168.1.7/32"},
    {{"v6_length"}, "2001:db8:ab00::/40", "2001:db8:ab00::/40"},
    {{"v6_slash_0"}, "::/0", "::/0"},
    {{"v6_slash_127"}, "2001:db8::2/127", "2001:db8::2/127"},
    {{"v6_slash_128"}, "2001:db8::3/128", "2001:db8::3/128"},
    {{"v6_mapped"}, "::ffff:10.0.0.0/104", "::ffff:10.0.0.0/104"},
    {{"refused_empty"}, "  ", "请输入网络前缀，如 10.20.0.0/16 或 2001:db8::/40！"},
    {{"refused_no_length"}, "10.20.0.0", "输入的网络前缀不合法！"},
    {{"refused_v4_length_33"}, "10.20.0.0/33", "输入的网络前缀不合法！"},
    {{"refused_v6_length_129"}, "2001:db8::/129", "输入的网络前缀不合法！"},
    {{"refused_mask_with_hole"}, "10.20.0.0 255.0.255.0", "输入的网络前缀不合法！"},
    {{"refused_v6_dotted_mask"}, "2001:db8::/255.255.0.0", "输入的网络前缀不合法！"},
    {{"refused_length_after_space"}, "10.20.0.0 16", "输入的网络前缀不合法！"},
    {{"refused_empty_length"}, "10.20.0.0/", "输入的网络前缀不合法！"},
    {{"refused_signed_length"}, "10.20.0.0/+8", "输入的网络前缀不合法！"},
    {{"refused_v4_host_bits"}, "10.20.0.1/16", "网络前缀的主机位不为0，应为 10.20.0.0/16！"},
    {{"refused_v6_host_bits"},
     "2001:db8:ab01::/40",
     "网络前缀的主机位不为0，应为 2001:db8:ab00::/40！"},
    {{"refused_v6_host_bit_128"}, "::1/127", "网络前缀的主机位不为0，应为 ::/127！"},
};

class PrefixText : public testing::TestWithParam<PrefixRow> {};

TEST_P(PrefixText, ReadsOrRefuses) {
    const auto parsed = parseIpPrefix(GetParam().text);
    // The parse result holds either an IpPrefix or a PrefixRefusal; for a refusal, the refusal's
    // message.chinese text is compared.
    if (const auto* prefix = std::get_if<IpPrefix>(&parsed))
        EXPECT_EQ(formatPrefix(*prefix), GetParam().result);
    else
        EXPECT_EQ(std::get<PrefixRefusal>(parsed).message.chinese, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, PrefixText, testing::ValuesIn(kPrefixRows), test::rowName);

// std::get throws bad_variant_access when the text is refused, so this helper is used only with
// valid prefixes.
IpPrefix prefixOf(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// How many hosts a block holds and which addresses they are.
struct SpanRow : test::NamedRow {
    const char* prefix;
    const char* firstHost;
    const char* lastHost;
    const char* broadcast; // "" for none
    const char* usable;
};

// IPv4 blocks up to /30 lose the network and broadcast addresses, giving 2^8 − 2 = 254 for /24 and
// 2^32 − 2 for /0, while /31 and /32 have no broadcast and count every address. IPv6 never has a
// broadcast and counts every address, so a /64 holds 2^64 hosts starting at the network address
// itself.
const SpanRow kSpanRows[] = {
    {{"v4_slash_24"}, "192.168.1.0/24", "192.168.1.1", "192.168.1.254", "192.168.1.255", "254"},
    {{"v4_slash_30"}, "192.168.1.4/30", "192.168.1.5", "192.168.1.6", "192.168.1.7", "2"},
    {{"v4_slash_31_both_hosts"}, "192.168.1.6/31", "192.168.1.6", "192.168.1.7", "", "2"},
    {{"v4_slash_32_one_host"}, "192.168.1.7/32", "192.168.1.7", "192.168.1.7", "", "1"},
    {{"v4_slash_0"}, "0.0.0.0/0", "0.0.0.1", "255.255.255.254", "255.255.255.255", "4294967294"},
    {{"v6_slash_64"},
     "2001:db8::/64",
     "2001:db8::",
     "2001:db8::ffff:ffff:ffff:ffff",
     "",
     "18446744073709551616"},
    {{"v6_slash_127"}, "2001:db8::2/127", "2001:db8::2", "2001:db8::3", "", "2"},
    {{"v6_slash_128"}, "2001:db8::3/128", "2001:db8::3", "2001:db8::3", "", "1"},
    {{"v6_slash_1"},
     "8000::/1",
     "8000::",
     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
     "",
     "170141183460469231731687303715884105728"},
};

class PrefixSpanTest : public testing::TestWithParam<SpanRow> {};

TEST_P(PrefixSpanTest, HostsAndBroadcast) {
    const auto& row = GetParam();
    const IpPrefix prefix = prefixOf(row.prefix);
    const PrefixSpan span = spanOf(prefix);
    EXPECT_EQ(formatAddress(prefix.family, span.firstHost), row.firstHost);
    EXPECT_EQ(formatAddress(prefix.family, span.lastHost), row.lastHost);
    EXPECT_EQ(span.broadcast ? formatAddress(prefix.family, *span.broadcast) : "", row.broadcast);
    // The expected counts go past 64 bits: a v6 /1 holds 2^127 hosts.
    EXPECT_EQ(toDecimal(usableHosts(prefix)), row.usable);
}

INSTANTIATE_TEST_SUITE_P(Table, PrefixSpanTest, testing::ValuesIn(kSpanRows), test::rowName);

TEST(PrefixContains, BoundariesAndFamilies) {
    const IpPrefix v4 = prefixOf("10.20.0.0/16");
    EXPECT_TRUE(v4.contains(*parseIpAddress("10.20.0.0")));
    EXPECT_TRUE(v4.contains(*parseIpAddress("10.20.255.255")));
    EXPECT_FALSE(v4.contains(*parseIpAddress("10.21.0.0")));
    EXPECT_FALSE(v4.contains(*parseIpAddress("::a14:1"))); // same value, other family
    EXPECT_TRUE(prefixOf("::/0").contains(*parseIpAddress("ffff::1")));
    EXPECT_TRUE(prefixOf("0.0.0.0/0").contains(*parseIpAddress("255.255.255.255")));
    EXPECT_FALSE(prefixOf("::1/128").contains(*parseIpAddress("::2")));
}

// The texts sit at the edges of the 64-bit words: 2^64 − 1, then 2^64, which needs the high word,
// and 2^128 − 1. Each must read and write back unchanged, and leading zeros are accepted.
TEST(U128Decimal, ReadsAndWritesEveryWidth) {
    const std::array<const char*, 5> texts = {"0", "18446744073709551615", "18446744073709551616",
                                              "10000000000000000000000000000000000000",
                                              "340282366920938463463374607431768211455"};
    for (const char* text : texts) {
        const auto read = readDecimal128(text);
        ASSERT_TRUE(read.value) << text;
        EXPECT_EQ(toDecimal(*read.value), text);
    }
    EXPECT_EQ(*readDecimal128("0018446744073709551616").value, (U128{1, 0}));
    // 2^128 and larger values set tooLarge, while "12a" leaves both value and tooLarge unset, so a
    // caller can tell overflow from bad text.
    EXPECT_TRUE(readDecimal128("340282366920938463463374607431768211456").tooLarge);
    EXPECT_TRUE(readDecimal128("99999999999999999999999999999999999999999").tooLarge);
    EXPECT_FALSE(readDecimal128("12a").value);
    EXPECT_FALSE(readDecimal128("12a").tooLarge);
    EXPECT_FALSE(readDecimal128("").value);
}

// bitsToCount(n) is the number of bits needed to number n values: 3 needs 2, 2^64 needs 64, and
// 2^64 + 1 needs 65. Shifting by 128 gives zero, and addition and subtraction wrap and carry
// across the two 64-bit words, so 0 − 1 gives all ones.
TEST(U128Bits, CountsAndShifts) {
    EXPECT_EQ(bitsToCount(1), 0);
    EXPECT_EQ(bitsToCount(2), 1);
    EXPECT_EQ(bitsToCount(3), 2);
    EXPECT_EQ(bitsToCount(U128{1} << 64), 64);
    EXPECT_EQ(bitsToCount((U128{1} << 64) + 1), 65);
    EXPECT_EQ(bitsToCount(~U128{}), 128);
    EXPECT_EQ(lowOnes(128), ~U128{});
    EXPECT_EQ(lowOnes(64), (U128{0, ~std::uint64_t{0}}));
    EXPECT_EQ(U128{1} << 128, U128{});
    EXPECT_EQ((U128{1, 0} >> 1), (U128{0, std::uint64_t{1} << 63}));
    EXPECT_EQ(U128{0} - 1, ~U128{});
    EXPECT_EQ((U128{0, ~std::uint64_t{0}} + 1), (U128{1, 0}));
}

} // namespace
