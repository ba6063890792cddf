/*
 * Checks the text report made from a classful subnet plan. It compares the whole report with a
 * golden fixture, inspects single figure lines, and streams the report through writeReport's sink
 * in pieces that can be stopped early. It also checks displayColumns, which counts CJK characters
 * and dashes as two columns, and the padding that pushes the "actual subnets" line's note to the
 * next multiple of 14 columns.
 */
#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"

#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace pelmora;

namespace {

// The first three arguments are address parts and the last is the subnet count. std::get makes a
// refused plan fail the test.
SubnetPlan planOf(const std::string& t1, const std::string& t2, const std::string& t3,
                  const std::string& count) {
    return std::get<SubnetPlan>(planSubnets(t1, t2, t3, count));
}

// Reads the file in binary so CRLF line ends reach the comparison unchanged. A missing file is
// flagged and yields an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PELMORA_FIXTURE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The long rule is 32 dash characters. Each counts as two display columns, giving 64 in total.
const std::string kLong = [] {
    std::string s;
    for (int i = 0; i < 32; ++i)
        s += "—";
    return s;
}();
// Cuts after 8 dashes by multiplying by one dash's byte length, so the substring never splits a
// multibyte character.
const std::string kShort = kLong.substr(0, 8 * std::string("—").size());

TEST(Report, WorkedExampleMatchesGolden) {
    const SubnetPlan plan = planOf("192", "168", "1", "6");
    EXPECT_EQ(reportText(reportFieldsOf(plan), SubnetListing(plan)),
              fixture("report_worked_example.utf8.txt"));
}

TEST(Report, FigureLinesOfWorkedExample) {
    const auto lines = reportFigureLines(reportFieldsOf(planOf("192", "168", "1", "6")));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "192.168.1.0是C类IP地址");
    EXPECT_EQ(lines[4], "子网位数为 ：3"); // the caption keeps its space before the colon
    EXPECT_EQ(lines[5],
              "实际划分子网数：8           （本程序在计算子网时不减2，即启用子网位全0和全1）");
}

TEST(Report, DeclinedListingLeavesOneEmptyLine) {
    // The user declined the listing: the figures stand, the list box is empty.
    const std::string text =
        reportText(reportFieldsOf(planOf("10", "0", "0", "1000")), SubnetListing());
    // With an empty listing the heading and short rules remain, with one empty line between them.
    const std::string end = "以下是所有子网:\r\n" + kShort + "\r\n\r\n" + kShort + "\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_NE(text.find("划分后的子网掩码为：255.255.192.0\r\n"), std::string::npos);
}

TEST(Report, RefusedCountMixesNewAddressWithEarlierFigures) {
    // A count refused as too many writes the new address and class and empties the count
    // box; the mask and figures still show the earlier plan.
    ReportFields fields = reportFieldsOf(planOf("192", "168", "1", "6"));
    // Only the address, class and count are changed. Every other figure keeps the values from the
    // earlier plan.
    fields.address = "172.16.0.0";
    fields.classLetter = "B";
    fields.count.clear();
    const auto lines = reportFigureLines(fields);
    EXPECT_EQ(lines[0], "172.16.0.0是B类IP地址");
    EXPECT_EQ(lines[1], "要划分的子网数为：");
    EXPECT_EQ(lines[2], "划分后的子网掩码为：255.255.255.224");
    EXPECT_EQ(lines[7], "每网段主机最多：30");
}

TEST(Report, ListStreamsInPiecesThatJoinToTheWholeList) {
    // 2^17 lines take two pieces; the seam must not lose or repeat a line.
    const SubnetPlan plan = planOf("10", "0", "0", "131072");
    const SubnetListing list(plan);
    std::vector<std::string> pieces;
    // The sink gets each piece as a string_view and returns true to keep going.
    ASSERT_TRUE(writeReport(reportFieldsOf(plan), list, [&](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    }));
    // The 2^17-line list arrives as exactly two pieces, and joining them must rebuild list.text()
    // with no line lost or repeated at the seam.
    ASSERT_EQ(pieces.size(), 4u); // head, two pieces of list, tail
    EXPECT_EQ(pieces[1] + pieces[2], list.text());
    EXPECT_EQ(pieces[3], "\r\n" + kShort + "\r\n");
}

TEST(Report, SinkCanStopTheWriting) {
    const SubnetPlan plan = planOf("10", "0", "0", "131072");
    int calls = 0;
    // The sink returns false on its second call. writeReport must then report failure and stop,
    // which the count of 2 confirms.
    EXPECT_FALSE(writeReport(reportFieldsOf(plan), SubnetListing(plan), [&](std::string_view) {
        ++calls;
        return calls < 2;
    }));
    EXPECT_EQ(calls, 2);
}

TEST(Report, DisplayColumns) {
    EXPECT_EQ(displayColumns(""), 0u);
    EXPECT_EQ(displayColumns("255.255.0.0"), 11u);
    EXPECT_EQ(displayColumns("实际划分子网数："), 16u); // full-width colon included
    EXPECT_EQ(displayColumns("子网位数为 ：3"), 14u);
    // 32 dashes at two columns each give 64.
    EXPECT_EQ(displayColumns(kLong), 64u);
}

struct ZoneRow : pelmora::test::NamedRow {
    std::string subnetCount;
    std::size_t spaces;
};

class PrintZoneTest : public testing::TestWithParam<ZoneRow> {};

// The padding after the count reaches the next multiple of 14 columns. When the text already ends
// on a boundary, it gets a whole 14 spaces rather than none.
TEST_P(PrintZoneTest, Line11ReachesTheNextZone) {
    ReportFields fields;
    fields.subnetCount = GetParam().subnetCount;
    const std::string line = reportFigureLines(fields)[5];
    const std::string head = "实际划分子网数：" + GetParam().subnetCount;
    ASSERT_EQ(line.substr(0, head.size()), head);
    const std::string rest = line.substr(head.size());
    EXPECT_EQ(rest.find_first_not_of(' '), GetParam().spaces);
    // For one digit, 16 + 1 = 17, and the next zone starts at 28, so 11 spaces are needed. Twelve
    // digits end exactly on 28 and therefore get 14.
    EXPECT_EQ((displayColumns(head) + GetParam().spaces) % 14, 0u);
    // The note must begin right after the padding.
    EXPECT_EQ(rest.substr(GetParam().spaces).rfind("（本程序", 0), 0u);
}

// The caption takes 16 columns: a count of one digit ends at 17, in the second zone.
const ZoneRow kPrintZoneRows[] = {
    ZoneRow{"one_digit", "8", 11},
    ZoneRow{"largest_count", "4194304", 5},
    ZoneRow{"empty_box", "", 12},
    ZoneRow{"ends_one_before_boundary", "12345678901", 1},
    ZoneRow{"ends_on_boundary_gets_whole_zone", "123456789012", 14},
    ZoneRow{"ideographs_count_two", "八个", 8},
};

INSTANTIATE_TEST_SUITE_P(Table, PrintZoneTest, testing::ValuesIn(kPrintZoneRows),
                         pelmora::test::rowName);

} // namespace
