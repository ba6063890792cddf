/*
 * Tests the block-list helpers: scanQuickLine, a fast reader for one line of a block list, is
 * checked against parseBlock on the same line, and PrefixList::sort is checked against std::sort
 * with an equivalent comparison. In the first test each line is followed by another line so the
 * returned next pointer can be checked. A Prefix result must match parseBlock's prefix, and an
 * Other result must leave the pointer at the line's start. The second test feeds identical seeded
 * prefixes to a list and a vector and compares the two orders.
 */
#include "core/cidr_blocks.h"
#include "core/prefix_list.h"
#include "core/quick_block_line.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

// Lines of a block list and what the quick reader makes of each. Whatever it reads itself
// must be what parseBlock reads; everything else it hands over.
struct QuickLineRow : test::NamedRow {
    const char* line; // without its '\n'
    QuickLine::Kind kind;
};

using Kind = QuickLine::Kind;

const QuickLineRow kQuickLineRows[] = {
    {{"prefix"}, "10.1.2.0/24", Kind::Prefix},
    {{"prefix_whole_space"}, "0.0.0.0/0", Kind::Prefix},
    {{"prefix_leading_zeros"}, "010.001.002.000/024", Kind::Prefix},
    {{"address_alone_is_a_host"}, "10.1.2.3", Kind::Prefix},
    {{"address_all_ones"}, "255.255.255.255/32", Kind::Prefix},
    {{"blanks_and_cr_around"}, " \t10.1.2.0/24\t \r", Kind::Prefix},
    {{"comment_after"}, "10.1.2.0/24 # office", Kind::Prefix},
    {{"comment_right_after"}, "10.1.2.0/24#office", Kind::Prefix},
    {{"blank_empty"}, "", Kind::Blank},
    {{"blank_spaces_and_cr"}, " \t\r", Kind::Blank},
    {{"blank_comment"}, "  # 10.1.2.0/24", Kind::Blank},
    {{"other_host_bits_set"}, "10.1.2.3/24", Kind::Other},
    {{"other_host_bits_set_at_0"}, "10.0.0.0/0", Kind::Other},
    {{"other_four_digit_octet"}, "0010.1.2.0/24", Kind::Other},
    {{"other_octet_above_255"}, "10.1.256.0/24", Kind::Other},
    {{"other_three_octets"}, "10.1.2/24", Kind::Other},
    {{"other_length_above_32"}, "10.1.2.0/33", Kind::Other},
    {{"other_four_digit_length"}, "10.1.2.0/0024", Kind::Other},
    {{"other_empty_length"}, "10.1.2.0/", Kind::Other},
    {{"other_blank_after_slash"}, "10.1.2.0/ 24", Kind::Other},
    {{"other_dotted_mask"}, "10.1.2.0 255.255.255.0", Kind::Other},
    {{"other_mask_after_slash"}, "10.1.2.0/255.255.255.0", Kind::Other},
    {{"other_ipv6"}, "2001:db8::/32", Kind::Other},
    {{"other_trailing_word"}, "10.1.2.0/24 x", Kind::Other},
    {{"other_nul_inside"},
     "10.1.2.0/2\0"
     "4",
     Kind::Other},
};

class QuickBlockLine : public testing::TestWithParam<QuickLineRow> {};

TEST_P(QuickBlockLine, ReadsOnlyWhatParseBlockReadsTheSame) {
    const auto& row = GetParam();
    const std::string line = row.line;
    const std::string text = line + "\nnext line\n";
    const QuickLine quick = scanQuickLine(text.data());
    ASSERT_EQ(quick.kind, row.kind);
    // On Other nothing is consumed, so the caller can hand the same line to the full parser.
    if (quick.kind == Kind::Other) {
        EXPECT_EQ(quick.next, text.data());
        return;
    }
    // Blank and Prefix lines are consumed together with their '\n', so next points at "next line".
    EXPECT_EQ(quick.next, text.data() + line.size() + 1);
    if (quick.kind == Kind::Blank) return;
    // The comment is cut at the first '#' before parseBlock sees the line; with no '#', find gives
    // npos and the whole line is kept.
    const auto block = parseBlock(line.substr(0, line.find('#')));
    ASSERT_TRUE(std::holds_alternative<IpPrefix>(block));
    EXPECT_EQ(std::get<IpPrefix>(block),
              (IpPrefix{IpFamily::V4, U128{quick.network}, quick.length}));
}

INSTANTIATE_TEST_SUITE_P(Table, QuickBlockLine, testing::ValuesIn(kQuickLineRows), test::rowName);

// Orders IPv4 before IPv6, then by network, then by length, and returns false for equal prefixes,
// as std::sort requires.
bool byFamilyAddressLength(const IpPrefix& a, const IpPrefix& b) {
    if (a.family != b.family) return a.family == IpFamily::V4;
    return a.network != b.network ? a.network < b.network : a.length < b.length;
}

std::vector<IpPrefix> inListOrder(const PrefixList& list) {
    std::vector<IpPrefix> order;
    list.forEach([&](const IpPrefix& prefix) {
        order.push_back(prefix);
        return true;
    });
    return order;
}

// Sizes on both sides of the switch to radix sorting; networks drawn from a narrow range so
// that duplicates and one network at several lengths are common, and from the whole space.
TEST(PrefixList, SortsAsAComparisonSortWould) {
    // The fixed seed makes every run draw the same prefixes.
    std::mt19937_64 random(24);
    for (const std::size_t count : {std::size_t{100}, std::size_t{5000}, std::size_t{200000}})
        for (const std::uint32_t spread : {std::uint32_t{1} << 12, ~std::uint32_t{0}}) {
            std::vector<IpPrefix> prefixes;
            PrefixList list;
            for (std::size_t i = 0; i < count; ++i) {
                const int length = static_cast<int>(random() % 33);
                const auto address = static_cast<std::uint32_t>(random()) % spread;
                IpPrefix prefix{IpFamily::V4, U128{address & ipv4Mask(length)}, length};
                // Every 97th prefix (i = 0, 97, 194 and so on) becomes an IPv6 /64 so that the
                // family key is sorted too; with 100 prefixes that is two of them.
                if (i % 97 == 0) prefix = IpPrefix{IpFamily::V6, U128{random(), 0}, 64};
                prefixes.push_back(prefix);
                list.add(prefix);
            }
            std::sort(prefixes.begin(), prefixes.end(), byFamilyAddressLength);
            list.sort();
            // The whole sequence is compared, so duplicates must appear in the list as often as
            // they were added.
            EXPECT_EQ(inListOrder(list), prefixes) << count << " prefixes, spread " << spread;
        }
}

} // namespace
