/*
 * Checks allocateVlsm, which places one block per host need inside an IPv4 parent prefix, largest
 * block first at the lowest aligned free address. It reports the blocks, the free blocks left, and
 * the used and free address counts. With the point-to-point option, a need of exactly 2 takes a
 * /31. Refusals name the unfit needs and explain the shortfall. The text, CSV and summary
 * functions render a plan. parseNeeds and parseNeedOperand read needs from pasted text, CSV or a
 * name=hosts operand, and refuse bad lines by their line number.
 */
#include "core/host_needs.h"
#include "core/ip_prefix.h"
#include "core/planner_texts.h"
#include "core/vlsm.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelmora;

namespace {

IpPrefix prefixOf(const char* text) {
    // std::get throws if the text is not a prefix, which fails the test.
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// One line a block: "name hosts network/len usable free".
std::string blocksText(const VlsmPlan& plan) {
    // Usable and free hosts come from the block. A /25 has 126 usable hosts, so a need of 120
    // leaves 6 free.
    std::string text;
    for (const VlsmBlock& block : plan.blocks)
        text += block.name + " " + std::to_string(block.hosts) + " " + formatPrefix(block.block) +
                " " + std::to_string(block.usableHosts()) + " " +
                std::to_string(block.freeHosts()) + "\n";
    return text;
}

std::string freeText(const VlsmPlan& plan) {
    std::string text;
    for (const IpPrefix& block : plan.freeBlocks)
        text.append(text.empty() ? "" : " ").append(formatPrefix(block));
    return text;
}

struct VlsmRow : test::NamedRow {
    const char* parent;
    std::vector<HostNeed> needs;
    bool p2p;
    const char* blocks;
    const char* freeBlocks;
};

// The expected rows show the five unnamed needs named 子网 followed by their 1-based input position,
// from 子网4 to 子网8.
const std::vector<HostNeed> kOffice = {{"销售", 120}, {"研发", 60}, {"办公室", 25}, {"", 2},
                                       {"", 2},       {"", 2},      {"", 2},        {"", 2}};

// Without the option, the office needs take 120 -> /25, 60 -> /26, 25 -> /27 and each 2 -> /30.
// That uses 128 + 64 + 32 + 5 x 4 = 244 of 1024 addresses. In these rows the free blocks are
// listed from the highest address down. With the option only needs of exactly 2 shrink to /31, and
// a need of 1 still takes a /30. Block order follows block size, not hosts: c needs 62 but shares
// the /26 size with a and b, so all three stay in input order.
const VlsmRow kVlsmRows[] = {
    {{"office_links_take_slash_30"},
     "192.168.8.0/22",
     kOffice,
     false,
     "销售 120 192.168.8.0/25 126 6\n研发 60 192.168.8.128/26 62 2\n"
     "办公室 25 192.168.8.192/27 30 5\n子网4 2 192.168.8.224/30 2 0\n"
     "子网5 2 192.168.8.228/30 2 0\n子网6 2 192.168.8.232/30 2 0\n"
     "子网7 2 192.168.8.236/30 2 0\n子网8 2 192.168.8.240/30 2 0\n",
     "192.168.10.0/23 192.168.9.0/24 192.168.8.248/29 192.168.8.244/30"},
    {{"office_links_take_slash_31_with_p2p"},
     "192.168.8.0/22",
     kOffice,
     true,
     "销售 120 192.168.8.0/25 126 6\n研发 60 192.168.8.128/26 62 2\n"
     "办公室 25 192.168.8.192/27 30 5\n子网4 2 192.168.8.224/31 2 0\n"
     "子网5 2 192.168.8.226/31 2 0\n子网6 2 192.168.8.228/31 2 0\n"
     "子网7 2 192.168.8.230/31 2 0\n子网8 2 192.168.8.232/31 2 0\n",
     "192.168.10.0/23 192.168.9.0/24 192.168.8.240/28 192.168.8.236/30 192.168.8.234/31"},
    {{"p2p_only_for_exactly_2"},
     "10.0.0.0/24",
     {{"a", 1}, {"b", 3}, {"c", 2}},
     true,
     "a 1 10.0.0.8/30 2 1\nb 3 10.0.0.0/29 6 3\nc 2 10.0.0.12/31 2 0\n",
     "10.0.0.128/25 10.0.0.64/26 10.0.0.32/27 10.0.0.16/28 10.0.0.14/31"},
    {{"ties_keep_input_order"},
     "10.0.0.0/24",
     {{"a", 60}, {"b", 50}, {"c", 62}},
     false,
     "a 60 10.0.0.0/26 62 2\nb 50 10.0.0.64/26 62 12\nc 62 10.0.0.128/26 62 0\n",
     "10.0.0.192/26"},
    {{"largest_first_whatever_the_order"},
     "10.0.0.0/24",
     {{"s", 5}, {"m", 20}, {"l", 100}},
     false,
     "s 5 10.0.0.160/29 6 1\nm 20 10.0.0.128/27 30 10\nl 100 10.0.0.0/25 126 26\n",
     "10.0.0.192/26 10.0.0.176/28 10.0.0.168/29"},
    {{"needs_exactly_fill_the_parent"},
     "10.0.0.0/24",
     {{"a", 126}, {"b", 62}, {"c", 30}, {"d", 14}, {"e", 6}, {"f", 2}, {"g", 2}},
     false,
     "a 126 10.0.0.0/25 126 0\nb 62 10.0.0.128/26 62 0\nc 30 10.0.0.192/27 30 0\n"
     "d 14 10.0.0.224/28 14 0\ne 6 10.0.0.240/29 6 0\nf 2 10.0.0.248/30 2 0\n"
     "g 2 10.0.0.252/30 2 0\n",
     ""},
    {{"one_need_fills_slash_0"},
     "0.0.0.0/0",
     {{"all", 4294967294}},
     false,
     "all 4294967294 0.0.0.0/0 4294967294 0\n",
     ""},
    {{"one_host_takes_slash_30"},
     "192.168.1.252/30",
     {{"", 1}},
     false,
     "子网1 1 192.168.1.252/30 2 1\n",
     ""},
    {{"p2p_need_in_a_slash_31_parent"},
     "192.168.1.254/31",
     {{"link", 2}},
     true,
     "link 2 192.168.1.254/31 2 0\n",
     ""},
};

class VlsmTest : public testing::TestWithParam<VlsmRow> {};

TEST_P(VlsmTest, AllocatesLargestFirstAtLowestAlignedAddress) {
    const auto& row = GetParam();
    const auto outcome = allocateVlsm(prefixOf(row.parent), row.needs, {row.p2p});
    ASSERT_TRUE(std::holds_alternative<VlsmPlan>(outcome))
        << std::get<VlsmRefusal>(outcome).message.chinese;
    const auto& plan = std::get<VlsmPlan>(outcome);
    EXPECT_EQ(blocksText(plan), row.blocks);
    EXPECT_EQ(freeText(plan), row.freeBlocks);
    // Every address of the parent is either used or free. addressCount() is compared through its
    // low part.
    EXPECT_EQ(plan.usedAddresses + plan.freeAddresses, prefixOf(row.parent).addressCount().low);
}

INSTANTIATE_TEST_SUITE_P(Table, VlsmTest, testing::ValuesIn(kVlsmRows), test::rowName);

TEST(VlsmSummary, AddressesAndUtilisation) {
    // 244 used of 1024 is 23.828125 percent, which the summary shows rounded to two places as
    // 23.83.
    const auto plan = std::get<VlsmPlan>(allocateVlsm(prefixOf("192.168.8.0/22"), kOffice));
    EXPECT_EQ(plan.usedAddresses, 244u);
    EXPECT_EQ(plan.freeAddresses, 780u);
    EXPECT_DOUBLE_EQ(plan.utilisationPercent(), 23.828125);
    const auto& sales = plan.blocks[0];
    EXPECT_EQ(formatAddress(IpFamily::V4, sales.span().firstHost), "192.168.8.1");
    EXPECT_EQ(formatAddress(IpFamily::V4, sales.span().lastHost), "192.168.8.126");
    EXPECT_EQ(formatAddress(IpFamily::V4, *sales.span().broadcast), "192.168.8.127");
    EXPECT_EQ(vlsmSummaryText(plan), "已用地址：244　空闲地址：780　利用率：23.83%");
    using Row = std::array<std::string, kVlsmColumns>;
    EXPECT_EQ(vlsmRowTexts(sales),
              (Row{"销售", "120", "192.168.8.0/25", "255.255.255.128", "128", "192.168.8.1",
                   "192.168.8.126", "192.168.8.127", "126", "6"}));
    // In a /31 both addresses are hosts and there is no broadcast address, so that column is
    // empty.
    const auto p2p = std::get<VlsmPlan>(allocateVlsm(prefixOf("192.168.8.0/22"), kOffice, {true}));
    EXPECT_EQ(vlsmRowTexts(p2p.blocks[3]),
              (Row{"子网4", "2", "192.168.8.224/31", "255.255.255.254", "2", "192.168.8.224",
                   "192.168.8.225", "", "2", "0"}));
}

// A window groups the digits of its counts; the command line keeps them plain for scripts.
TEST(VlsmSummary, GroupedDigitsForPeople) {
    // 3000 hosts take a /20 of 4096 addresses and 1000000 hosts take a /12 of 1048576. Used is
    // therefore 1052672, and free is 16777216 - 1052672 = 15724544. Without Digits::Grouped the
    // same column stays plain.
    const auto plan = std::get<VlsmPlan>(
        allocateVlsm(prefixOf("10.0.0.0/8"), {{"campus", 3000}, {"lab", 1000000}}));
    EXPECT_EQ(vlsmSummaryText(plan, Digits::Grouped),
              "已用地址：1,052,672　空闲地址：15,724,544　利用率：6.27%");
    EXPECT_EQ(vlsmRowTexts(plan.blocks[1], Digits::Grouped)[kVlsmNeeded], "1,000,000");
    EXPECT_EQ(vlsmRowTexts(plan.blocks[1], Digits::Grouped)[kVlsmAddresses], "1,048,576");
    EXPECT_EQ(vlsmRowTexts(plan.blocks[1])[kVlsmAddresses], "1048576");
}

TEST(VlsmPlanCsv, RowsThenFreeBlocksThenSummary) {
    const auto plan = std::get<VlsmPlan>(allocateVlsm(prefixOf("10.0.0.0/28"), {{"a", 5}}));
    EXPECT_EQ(vlsmPlanCsv(plan), vlsmCsv(plan) + "\r\n剩余的空闲地址块\r\n10.0.0.8/29\r\n\r\n"
                                                 "已用地址：8　空闲地址：8　利用率：50.00%\r\n");
}

TEST(VlsmCsv, QuotesNamesThatNeedIt) {
    // A name holding a comma or quote is wrapped in quotes with its inner quotes doubled, while a
    // plain name is written bare. The header follows a UTF-8 byte order mark.
    const auto plan = std::get<VlsmPlan>(
        allocateVlsm(prefixOf("10.0.0.0/29"), {{"Sales, \"EU\"", 2}, {"plain", 1}}));
    EXPECT_EQ(vlsmCsv(plan),
              "\xEF\xBB\xBF名称,需要主机数,网络地址/前缀,子网掩码,地址数,第一个可用主机,"
              "最后一个可用主机,广播地址,可用主机数,未用主机数\r\n"
              "\"Sales, \"\"EU\"\"\",2,10.0.0.0/30,255.255.255.252,4,10.0.0.1,10.0.0.2,"
              "10.0.0.3,2,0\r\n"
              "plain,1,10.0.0.4/30,255.255.255.252,4,10.0.0.5,10.0.0.6,10.0.0.7,2,1\r\n");
}

TEST(VlsmLimits, MostNeedsFillAParentAndOneMoreIsRefused) {
    std::vector<HostNeed> needs(kMaxHostNeeds, HostNeed{"", 2});
    const auto outcome = allocateVlsm(prefixOf("10.0.0.0/15"), needs, {true});
    ASSERT_TRUE(std::holds_alternative<VlsmPlan>(outcome));
    const auto& plan = std::get<VlsmPlan>(outcome);
    EXPECT_EQ(formatPrefix(plan.blocks.back().block), "10.1.255.254/31");
    EXPECT_EQ(plan.blocks.back().name, "子网65536");
    EXPECT_TRUE(plan.freeBlocks.empty());
    EXPECT_DOUBLE_EQ(plan.utilisationPercent(), 100.0);

    // One more need is refused for its count alone, even in a /8 with room to spare.
    needs.push_back({"", 2});
    const auto refused = allocateVlsm(prefixOf("10.0.0.0/8"), needs, {true});
    EXPECT_EQ(std::get<VlsmRefusal>(refused).message.chinese, "子网最多65536个，请减少子网数！");
}

struct VlsmRefusalRow : test::NamedRow {
    const char* parent;
    std::vector<HostNeed> needs;
    const char* message;
    std::vector<std::size_t> unfit;
};

// The total in the message is the sum of all block sizes: 256 + 128 = 384 for needs of 200 and
// 100. unfit holds the indices of the needs that did not fit. In the /28 row the 15-host need
// takes a /27 of 32 addresses, which is larger than the parent, and the message names the largest
// free block, here the whole parent. The hosts_0 and no_needs rows leave unfit empty.
const VlsmRefusalRow kVlsmRefusalRows[] = {
    {{"second_need_does_not_fit"},
     "192.168.1.0/24",
     {{"a", 200}, {"b", 100}},
     "地址不足！这些子网共需 384 个地址，192.168.1.0/24 只有 256 个。"
     "以下子网无法分配：b（100台主机，需要 /25）。此时已无空闲地址。",
     {1}},
    // Largest first fills the parent from its start, so once a need does not fit no address
    // is left for any smaller one either.
    {{"every_need_after_the_first_unfit_is_unfit"},
     "192.168.1.0/24",
     {{"a", 100}, {"b", 100}, {"c", 100}, {"d", 10}},
     "地址不足！这些子网共需 400 个地址，192.168.1.0/24 只有 256 个。"
     "以下子网无法分配：c（100台主机，需要 /25）、d（10台主机，需要 /28）。此时已无空闲地址。",
     {2, 3}},
    {{"need_larger_than_the_parent_names_the_free_block"},
     "192.168.1.0/28",
     {{"a", 5}, {"big", 15}},
     "地址不足！这些子网共需 40 个地址，192.168.1.0/28 只有 16 个。"
     "以下子网无法分配：big（15台主机，需要 /27）。此时最大的空闲块为 192.168.1.0/28。",
     {1}},
    {{"hosts_0"}, "10.0.0.0/8", {{"a", 5}, {"", 0}}, "子网2：请输入大于0的主机数！", {}},
    {{"hosts_beyond_ipv4"},
     "0.0.0.0/0",
     {{"huge", 4294967295}},
     "huge：主机数过多，IPv4网络容纳不下！",
     {}},
    {{"no_needs"}, "10.0.0.0/8", {}, "请输入至少一个子网的主机数！", {}},
    {{"ipv6_parent"}, "2001:db8::/32", {{"a", 5}}, "按主机数分配只支持IPv4网络！", {}},
};

class VlsmRefusalTest : public testing::TestWithParam<VlsmRefusalRow> {};

TEST_P(VlsmRefusalTest, AllocatesNothingAndSaysWhy) {
    const auto& row = GetParam();
    const auto outcome = allocateVlsm(prefixOf(row.parent), row.needs);
    ASSERT_TRUE(std::holds_alternative<VlsmRefusal>(outcome));
    EXPECT_EQ(std::get<VlsmRefusal>(outcome).message.chinese, row.message);
    // Rows with an empty unfit list skip this check.
    if (!row.unfit.empty()) {
        EXPECT_EQ(std::get<VlsmRefusal>(outcome).unfit, row.unfit);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VlsmRefusalTest, testing::ValuesIn(kVlsmRefusalRows),
                         test::rowName);

// Needs read from a table or a file are named by where they were read.
TEST(VlsmRefusal, UnfitNeedsNamedByTheirLines) {
    const std::vector<std::size_t> lines = {2, 5, 9};
    const auto refused = std::get<VlsmRefusal>(allocateVlsm(
        prefixOf("192.168.1.0/24"), {{"a", 100}, {"财务", 100}, {"c", 100}}, {}, lines));
    EXPECT_NE(refused.message.chinese.find("以下子网无法分配：第9行 c（100台主机，需要 /25）。"),
              std::string::npos)
        << refused.message.chinese;
    EXPECT_NE(refused.message.english.find("These do not fit: line 9 c (100 hosts, needs a /25)."),
              std::string::npos)
        << refused.message.english;
}

TEST(VlsmRefusal, ManyUnfitNeedsAreCounted) {
    // Each 200-host need takes a whole /24, so only the first fits and the other 29 are unfit. The
    // message gives their number.
    const std::vector<HostNeed> needs(30, HostNeed{"x", 200});
    const auto refused = std::get<VlsmRefusal>(allocateVlsm(prefixOf("10.0.0.0/24"), needs));
    EXPECT_EQ(refused.unfit.size(), 29u);
    EXPECT_NE(refused.message.chinese.find("等29个子网。"), std::string::npos)
        << refused.message.chinese;
}

// Host needs read from text: the needs, or the refusal's message.
struct NeedsRow : test::NamedRow {
    const char* text;
    std::vector<HostNeed> needs;
    const char* message = "";
};

const NeedsRow kNeedsRows[] = {
    {{"tab_separated_as_pasted"}, "销售\t120\n研发\t60\r\n", {{"销售", 120}, {"研发", 60}}},
    {{"csv_with_header_and_bom"},
     "\xEF\xBB\xBF名称,主机数\r\n销售,120\r\n研发, 60 \r\n",
     {{"销售", 120}, {"研发", 60}}},
    {{"english_header"}, "name,hosts\nsales,5\n", {{"sales", 5}}},
    {{"quoted_name_with_comma_and_quote"}, "\"Sales, \"\"EU\"\"\",120\n", {{"Sales, \"EU\"", 120}}},
    {{"tab_line_keeps_commas_in_name"}, "a,b\t7\n", {{"a,b", 7}}},
    {{"hosts_only"}, "25\n26", {{"", 25}, {"", 26}}},
    {{"empty_name"}, ",25\n", {{"", 25}}},
    {{"blank_lines_skipped"}, "\n  \na,1\n\n", {{"a", 1}}},
    {{"extra_columns_ignored"}, "a,1,note\n", {{"a", 1}}},
    {{"nothing"}, "", {}},
    {{"quoted_line_break_in_name"}, "\"a\nb\",1\r\n\"c\r\nd\"\t2\n", {{"a\nb", 1}, {"c\r\nd", 2}}},
    {{"bare_cr_ends_a_record"}, "a,1\rb,2\r", {{"a", 1}, {"b", 2}}},
    {{"formula_guard_taken_off"},
     "'=HYPERLINK(1),1\n''-x,2\n'plain,3\n\"'@a,b\",4\n",
     {{"=HYPERLINK(1)", 1}, {"'-x", 2}, {"'plain", 3}, {"@a,b", 4}}},
    {{"refused_line_counts_breaks_inside_quotes"},
     "\"a\n\nb\",1\rc,x\n",
     {},
     "第4行：请输入大于0的主机数！"},
    {{"refused_bad_hosts_names_the_line"}, "a,1\n\nb,x\n", {}, "第3行：请输入大于0的主机数！"},
    {{"refused_header_only_first"}, "a,1\nname,hosts\n", {}, "第2行：请输入大于0的主机数！"},
    {{"refused_zero_on_first_line"}, "a,0\n", {}, "第1行：请输入大于0的主机数！"},
    {{"refused_negative"}, "名称,主机数\na,-3\n", {}, "第2行：请输入大于0的主机数！"},
    {{"refused_fraction"}, "a\t2.5", {}, "第1行：请输入大于0的主机数！"},
};

class NeedsTest : public testing::TestWithParam<NeedsRow> {};

TEST_P(NeedsTest, ReadsLines) {
    const auto& row = GetParam();
    const auto outcome = parseNeeds(row.text);
    // An accepted parse must come from a row that expects no message.
    if (const auto* needs = std::get_if<std::vector<HostNeed>>(&outcome)) {
        EXPECT_STREQ(row.message, "");
        EXPECT_EQ(*needs, row.needs);
    } else {
        EXPECT_EQ(std::get<NeedsRefusal>(outcome).message.chinese, row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NeedsTest, testing::ValuesIn(kNeedsRows), test::rowName);

TEST(NeedsLimits, MoreLinesThanNeedsAllowedAreRefused) {
    std::string text;
    // Writes kMaxHostNeeds + 1 lines. Removing the last one leaves exactly the limit, which is
    // accepted.
    for (std::size_t i = 0; i <= kMaxHostNeeds; ++i)
        text += "2\n";
    EXPECT_EQ(std::get<NeedsRefusal>(parseNeeds(text)).message.chinese,
              "子网最多65536个，请减少子网数！");
    text.resize(text.size() - 2);
    EXPECT_EQ(std::get<std::vector<HostNeed>>(parseNeeds(text)).size(), kMaxHostNeeds);
}

TEST(NeedOperand, NameEqualsHosts) {
    // The name is split off at the last '=', and an operand without '=' is hosts alone. An empty,
    // zero or negative host count gives no need.
    EXPECT_EQ(parseNeedOperand("120"), (HostNeed{"", 120}));
    EXPECT_EQ(parseNeedOperand("销售=120"), (HostNeed{"销售", 120}));
    EXPECT_EQ(parseNeedOperand("a=b=3"), (HostNeed{"a=b", 3}));
    EXPECT_EQ(parseNeedOperand("=5"), (HostNeed{"", 5}));
    EXPECT_EQ(parseNeedOperand("销售="), std::nullopt);
    EXPECT_EQ(parseNeedOperand("销售=0"), std::nullopt);
    EXPECT_EQ(parseNeedOperand("销售=-2"), std::nullopt);
}

} // namespace
