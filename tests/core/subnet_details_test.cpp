/*
 * Checks the per-subnet texts built from a subnet plan: the usable-host and broadcast tooltip of
 * one subnet, the lookup from an address to its subnet index, CSV rows, laid-out detail rows, and
 * the reading of a pasted address with an optional mask. Every plan comes from planSubnets through
 * listingOf, so each case starts from the same three typed octets and wanted count that the
 * planner takes. The writers fill a buffer sized by their max-bytes function and return an end
 * pointer. Each test trims its string to that pointer before comparing it with the row's whole
 * expected text.
 */
#include "core/address_text.h"
#include "core/forms/subnet_details.h"
#include "core/forms/subnet_plan.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelmora;

namespace {

// Builds the listing for a plan the table expects to be accepted. If the plan is refused, std::get
// throws and the test fails.
SubnetListing listingOf(const std::string& t1, const std::string& t2, const std::string& t3,
                        const std::string& count) {
    return SubnetListing(std::get<SubnetPlan>(planSubnets(t1, t2, t3, count)));
}

struct DetailsRow : pelmora::test::NamedRow {
    std::string t1, t2, t3, count;
    std::uint32_t index;
    std::string text;
};

class DetailsTest : public testing::TestWithParam<DetailsRow> {};

TEST_P(DetailsTest, Tooltip) {
    const auto& r = GetParam();
    EXPECT_EQ(subnetDetailsText(listingOf(r.t1, r.t2, r.t3, r.count), r.index), r.text);
}

const DetailsRow kDetailsRows[] = {
    DetailsRow{"classC_middle", "192", "168", "1", "8", 1,
               "可用主机：192.168.1.33 - 192.168.1.62　广播地址：192.168.1.63"},
    DetailsRow{"classB_middle", "172", "16", "9", "4", 2,
               "可用主机：172.16.128.1 - 172.16.191.254　广播地址：172.16.191.255"},
    DetailsRow{"classA_middle", "10", "0", "0", "1000", 1,
               "可用主机：10.0.64.1 - 10.0.127.254　广播地址：10.0.127.255"},
    DetailsRow{"leading_zeros_read_as_numbers", "010", "0", "0", "2", 1,
               "可用主机：10.128.0.1 - 10.255.255.254　广播地址：10.255.255.255\n"
               "全1子网：部分旧设备不支持（见“注!”）"},
    DetailsRow{"all_zeros", "192", "168", "1", "8", 0,
               "可用主机：192.168.1.1 - 192.168.1.30　广播地址：192.168.1.31\n"
               "全0子网：部分旧设备不支持（见“注!”）"},
    DetailsRow{"all_ones", "192", "168", "1", "8", 7,
               "可用主机：192.168.1.225 - 192.168.1.254　广播地址：192.168.1.255\n"
               "全1子网：部分旧设备不支持（见“注!”）"},
    DetailsRow{"no_subnet_bits_no_mark", "192", "168", "1", "1", 0,
               "可用主机：192.168.1.1 - 192.168.1.254　广播地址：192.168.1.255"},
};

INSTANTIATE_TEST_SUITE_P(Table, DetailsTest, testing::ValuesIn(kDetailsRows),
                         pelmora::test::rowName);

TEST(SubnetIndexOf, FindsTheSubnetOfTheLargestPlan) {
    const auto listing = listingOf("10", "0", "0", "4194304");
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("10.0.0.0")), 0u);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("10.0.0.3")), 0u);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("10.128.0.5")), 2097153u);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("10.255.255.255")), 4194303u);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("11.0.0.0")), std::nullopt);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("9.255.255.255")), std::nullopt);
    EXPECT_EQ(subnetIndexOf(SubnetListing(), 0), std::nullopt);
}

// With count 8 each subnet spans 32 addresses, so .77 falls in the third subnet, index 2. An
// address in 192.168.2.x belongs to another class C network and is not found.
TEST(SubnetIndexOf, ClassCPlanHoldsOnlyItsOwnNetwork) {
    const auto listing = listingOf("192", "168", "1", "8");
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("192.168.1.77")), 2u);
    EXPECT_EQ(subnetIndexOf(listing, *parseIpv4("192.168.2.77")), std::nullopt);
}

// The header is written separately from the rows. The row buffer is sized by csvMaxBytes and cut
// back to the pointer that writeCsvRows returns. Rows are numbered from 1 and end in CR LF, and
// count 4 gives subnets of 64 addresses.
TEST(Csv, SmallPlanBytes) {
    const auto listing = listingOf("192", "168", "1", "4");
    std::string csv = csvHeader();
    std::string rows(csvMaxBytes(listing.lineCount()), '\0');
    rows.resize(static_cast<std::size_t>(
        writeCsvRows(listing, rows.data(), 0, listing.lineCount()) - rows.data()));
    csv += rows;
    EXPECT_EQ(csv, "\xEF\xBB\xBF序号,网络地址,第一个可用主机,最后一个可用主机,广播地址\r\n"
                   "1,192.168.1.0,192.168.1.1,192.168.1.62,192.168.1.63\r\n"
                   "2,192.168.1.64,192.168.1.65,192.168.1.126,192.168.1.127\r\n"
                   "3,192.168.1.128,192.168.1.129,192.168.1.190,192.168.1.191\r\n"
                   "4,192.168.1.192,192.168.1.193,192.168.1.254,192.168.1.255\r\n");
}

struct DetailsRowsRow : pelmora::test::NamedRow {
    std::string t1, t2, t3, count;
    std::uint32_t first, rows;
    std::string text;
};

class DetailsRowsTest : public testing::TestWithParam<DetailsRowsRow> {};

// The expected texts show how the layout's five texts are placed: "<" before the network address,
// "|" between the four addresses, and ">\n" after the broadcast address.
TEST_P(DetailsRowsTest, EveryAddressInNormalFormBetweenTheLayoutsTexts) {
    const auto& r = GetParam();
    const DetailsRowLayout layout{false, {"<", "|", "|", "|", ">\n"}};
    const auto listing = listingOf(r.t1, r.t2, r.t3, r.count);
    std::string text(detailsMaxBytes(layout, r.rows), '\0');
    text.resize(static_cast<std::size_t>(
        writeDetailsRows(listing, layout, text.data(), r.first, r.rows) - text.data()));
    EXPECT_EQ(text, r.text);
}

const DetailsRowsRow kDetailsRowsRows[] = {
    {{"classB_more_than_8_host_bits"},
     "172",
     "16",
     "9",
     "4",
     0,
     2,
     "<172.16.0.0|172.16.0.1|172.16.63.254|172.16.63.255>\n"
     "<172.16.64.0|172.16.64.1|172.16.127.254|172.16.127.255>\n"},
    {{"classA_rows_across_a_third_octet"},
     "10",
     "0",
     "0",
     "4194304",
     63,
     2,
     "<10.0.0.252|10.0.0.253|10.0.0.254|10.0.0.255>\n<10.0.1.0|10.0.1.1|10.0.1.2|10.0.1.3>\n"},
    {{"classA_last_row"},
     "10",
     "0",
     "0",
     "4194304",
     4194303,
     1,
     "<10.255.255.252|10.255.255.253|10.255.255.254|10.255.255.255>\n"},
    {{"leading_zeros_in_normal_form"},
     "0192",
     "168",
     "001",
     "2",
     1,
     1,
     "<192.168.1.128|192.168.1.129|192.168.1.254|192.168.1.255>\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, DetailsRowsTest, testing::ValuesIn(kDetailsRowsRows),
                         pelmora::test::rowName);

struct PasteRow : pelmora::test::NamedRow {
    std::string text;
    bool accepted;
    std::string address; // dotted, as pasted
    std::string mask;    // dotted, empty when none
};

class PasteTest : public testing::TestWithParam<PasteRow> {};

TEST_P(PasteTest, Recognises) {
    const auto& r = GetParam();
    const auto pasted = parsePastedAddress(r.text);
    // ASSERT stops the test on a mismatch, so a text that is wrongly accepted or refused never
    // reaches the dereferences below.
    ASSERT_EQ(pasted.has_value(), r.accepted);
    if (!pasted) return;
    // DottedOctets holds the four octets as text, and they are joined with dots here to compare
    // with the row.
    auto join = [](const DottedOctets& o) { return o[0] + "." + o[1] + "." + o[2] + "." + o[3]; };
    EXPECT_EQ(join(pasted->address), r.address);
    EXPECT_EQ(pasted->mask ? join(*pasted->mask) : "", r.mask);
}

const PasteRow kPasteRows[] = {
    PasteRow{"address", "192.168.1.0", true, "192.168.1.0", ""},
    PasteRow{"address_spaces", "  192.168.1.0\n", true, "192.168.1.0", ""},
    PasteRow{"prefix", "192.168.1.77/27", true, "192.168.1.77", "255.255.255.224"},
    PasteRow{"prefix_zero", "10.0.0.1/0", true, "10.0.0.1", "0.0.0.0"},
    PasteRow{"dotted_mask_space", "192.168.1.77 255.255.255.224", true, "192.168.1.77",
             "255.255.255.224"},
    PasteRow{"dotted_mask_slash", "192.168.1.77/255.255.255.224", true, "192.168.1.77",
             "255.255.255.224"},
    PasteRow{"rejected_three_octets", "192.168.1", false, "", ""},
    PasteRow{"rejected_octet_256", "192.168.256.1", false, "", ""},
    PasteRow{"rejected_prefix_33", "192.168.1.1/33", false, "", ""},
    PasteRow{"rejected_words", "router 192.168.1.1", false, "", ""},
    PasteRow{"rejected_trailing_dot", "192.168.1.1.", false, "", ""},
    PasteRow{"rejected_long_octet", "0192.168.1.1", false, "", ""},
    PasteRow{"rejected_prefix_after_blank", "192.168.1.77 27", false, "", ""},
    PasteRow{"rejected_prefix_three_digits", "192.168.1.77/027", false, "", ""},
    PasteRow{"rejected_empty_prefix", "192.168.1.77/", false, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, PasteTest, testing::ValuesIn(kPasteRows), pelmora::test::rowName);

} // namespace
