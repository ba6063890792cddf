/*
 * Checks address classification and parsing. addressKind names the range a parsed IPv4 or IPv6
 * address falls in, tested at the edges of the ranges. addressInfo reads a prefix written with a
 * slash length, a slash mask, a separate mask or no mask at all, and returns either the network or
 * a refusal. expandedIpv6 writes all eight groups. The tables run as parameterised tests named
 * through rowName.
 */
#include "core/address_info.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelmora;

namespace {

// address is text for parseIpAddress, and kind is the range it must be placed in.
struct KindRow : test::NamedRow {
    const char* address;
    AddressKind kind;
};

// Each range at its edges: its first and last address, and the neighbour outside it.
const KindRow kKinds[] = {
    {{"this_network"}, "0.255.255.255", AddressKind::Unspecified},
    {{"ten_first"}, "10.0.0.0", AddressKind::Private},
    {{"ten_last"}, "10.255.255.255", AddressKind::Private},
    {{"after_ten"}, "11.0.0.0", AddressKind::Global},
    {{"cgnat_first"}, "100.64.0.0", AddressKind::Shared},
    {{"cgnat_last"}, "100.127.255.255", AddressKind::Shared},
    {{"after_cgnat"}, "100.128.0.0", AddressKind::Global},
    {{"loopback"}, "127.1.2.3", AddressKind::Loopback},
    {{"link_local"}, "169.254.9.9", AddressKind::LinkLocal},
    {{"before_172_16"}, "172.15.255.255", AddressKind::Global},
    {{"private_172_last"}, "172.31.255.255", AddressKind::Private},
    {{"after_172_31"}, "172.32.0.0", AddressKind::Global},
    {{"ietf_protocol"}, "192.0.0.9", AddressKind::Reserved},
    {{"test_net_1"}, "192.0.2.1", AddressKind::Documentation},
    {{"private_192_168"}, "192.168.255.1", AddressKind::Private},
    {{"benchmarking_last"}, "198.19.255.255", AddressKind::Benchmarking},
    {{"after_benchmarking"}, "198.20.0.0", AddressKind::Global},
    {{"test_net_2"}, "198.51.100.7", AddressKind::Documentation},
    {{"test_net_3"}, "203.0.113.255", AddressKind::Documentation},
    {{"multicast"}, "239.255.255.250", AddressKind::Multicast},
    {{"class_e"}, "240.0.0.1", AddressKind::Reserved},
    {{"limited_broadcast"}, "255.255.255.255", AddressKind::Reserved},
    {{"v6_unspecified"}, "::", AddressKind::Unspecified},
    {{"v6_loopback"}, "::1", AddressKind::Loopback},
    {{"v6_mapped"}, "::ffff:10.0.0.1", AddressKind::Ipv4Mapped},
    {{"v6_teredo"}, "2001:0:4136:e378::1", AddressKind::Teredo},
    {{"v6_benchmarking"}, "2001:2::1", AddressKind::Benchmarking},
    {{"v6_documentation"}, "2001:db8:ffff::1", AddressKind::Documentation},
    {{"v6_6to4"}, "2002:c000:204::1", AddressKind::SixToFour},
    {{"v6_global"}, "2a00:1450::1", AddressKind::Global},
    {{"v6_ula"}, "fd12:3456::1", AddressKind::UniqueLocal},
    {{"v6_link_local"}, "fe80::1", AddressKind::LinkLocal},
    {{"v6_multicast"}, "ff02::1", AddressKind::Multicast},
    {{"v6_outside_2000_3"}, "4000::1", AddressKind::Reserved},
};

class AddressKindTest : public testing::TestWithParam<KindRow> {};

// Comparing kindKey strings rather than enum values makes a failure print readable names.
// ASSERT_TRUE ends the case when the text does not parse.
TEST_P(AddressKindTest, NamesTheMostSpecificRange) {
    const auto address = parseIpAddress(GetParam().address);
    ASSERT_TRUE(address);
    EXPECT_EQ(kindKey(addressKind(*address)), std::string(kindKey(GetParam().kind)));
}

INSTANTIATE_TEST_SUITE_P(Table, AddressKindTest, testing::ValuesIn(kKinds), test::rowName);

// network holds the formatted network when one is expected, or the Chinese refusal text otherwise.
struct InfoRow : test::NamedRow {
    const char* text;
    const char* network; // or the refusal's message
};

const InfoRow kInfo[] = {
    {{"slash_length"}, "192.168.1.77/27", "192.168.1.64/27"},
    {{"mask_apart"}, " 10.1.2.3 255.255.0.0 ", "10.1.0.0/16"},
    {{"slash_mask"}, "10.1.2.3/255.255.255.0", "10.1.2.0/24"},
    {{"bare_v4_is_a_host"}, "8.8.8.8", "8.8.8.8/32"},
    {{"v6_length"}, "2001:db8::1/64", "2001:db8::/64"},
    {{"v6_zero_length"}, "2001:db8::1/0", "::/0"},
    {{"hole_in_mask"}, "10.1.2.3 255.0.255.0", "输入的网络前缀不合法！"},
    {{"length_past_32"}, "10.1.2.3/33", "输入的网络前缀不合法！"},
    {{"v6_dotted_mask"}, "2001:db8::/255.0.0.0", "输入的网络前缀不合法！"},
    {{"no_address"}, "10.1.2/24", "输入的IP不合法！"},
};

class AddressInfoTest : public testing::TestWithParam<InfoRow> {};

// get_if picks the branch. A row that expects a network but gets a refusal fails on the message
// comparison instead.
TEST_P(AddressInfoTest, FindsTheNetwork) {
    const auto info = addressInfo(GetParam().text);
    if (const auto* refusal = std::get_if<InfoRefusal>(&info))
        EXPECT_EQ(refusal->message.chinese, GetParam().network);
    else
        EXPECT_EQ(formatPrefix(std::get<AddressInfo>(info).network), GetParam().network);
}

INSTANTIATE_TEST_SUITE_P(Table, AddressInfoTest, testing::ValuesIn(kInfo), test::rowName);

// Each group is padded to four digits and the :: is opened up into its five zero groups.
TEST(ExpandedIpv6, EightGroupsOfFourDigits) {
    EXPECT_EQ(expandedIpv6(parseIpAddress("2001:db8::1")->value),
              "2001:0db8:0000:0000:0000:0000:0000:0001");
}

} // namespace
