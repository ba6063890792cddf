// What an administrator types first: a bare address or prefix, info, analyse's subnet of the
// address, and a mistyped command.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pelmora::test;

// One case of the table: the words handed to pelmora-cli and the whole of standard output expected
// back, with the inherited NamedRow part giving the case its name through rowName.
struct InfoRow : NamedRow {
    std::vector<std::string> args;
    std::string out;
};

// The rows cover the shapes a first word may take: an IPv4 prefix with a length, an IPv6 prefix,
// an address with its dotted mask as a separate word, and an explicit info with -j. The /31 row
// expects no broadcast ("无") and counts both of its addresses as usable hosts. The /32 multicast
// host expects broadcast null and one usable host.
const InfoRow kAnswers[] = {
    {{"bare_v4_prefix"},
     {"192.168.1.77/27"},
     "地址：192.168.1.77\n网络：192.168.1.64/27\n子网掩码：255.255.255.224\n通配符掩码：0.0.0.31\n"
     "广播地址：192.168.1.95\n第一个可用主机：192.168.1.65\n最后一个可用主机：192.168.1.94\n"
     "地址数：32\n可用主机数：30\n地址类别：C类\n地址类型：私有地址（RFC 1918）\n"},
    {{"bare_v6_prefix"},
     {"2001:db8::1/64"},
     "地址：2001:db8::1\n完整写法：2001:0db8:0000:0000:0000:0000:0000:0001\n网络：2001:db8::/64\n"
     "第一个地址：2001:db8::\n最后一个地址：2001:db8::ffff:ffff:ffff:ffff\n"
     "地址数：18446744073709551616\n地址类型：文档示例地址\n"},
    {{"bare_address_and_mask"},
     {"100.64.1.2", "255.255.255.254"},
     "地址：100.64.1.2\n网络：100.64.1.2/31\n子网掩码：255.255.255.254\n通配符掩码：0.0.0.1\n"
     "广播地址：无\n第一个可用主机：100.64.1.2\n最后一个可用主机：100.64.1.3\n地址数：2\n"
     "可用主机数：2\n地址类别：A类\n地址类型：共享地址（运营商级 NAT，RFC 6598）\n"},
    {{"info_json"},
     {"info", "224.0.0.251", "-j"},
     "{\"command\":\"info\",\"family\":\"IPv4\",\"address\":\"224.0.0.251\",\"network\":"
     "\"224.0.0.251/32\",\"prefixLength\":32,\"mask\":\"255.255.255.255\",\"wildcard\":"
     "\"0.0.0.0\",\"broadcast\":null,\"firstHost\":\"224.0.0.251\",\"lastHost\":\"224.0.0.251\","
     "\"addresses\":1,\"usableHosts\":1,\"class\":\"D\",\"kind\":\"multicast\",\"kindText\":"
     "\"组播地址\"}\n"},
};

class InfoAnswer : public testing::TestWithParam<InfoRow> {};

// Output is compared byte for byte, so any change to a label, to the order of the lines or to the
// final newline fails the case.
TEST_P(InfoAnswer, TellsAllAboutTheAddress) {
    const CliRun run = cli(GetParam().args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, InfoAnswer, testing::ValuesIn(kAnswers), rowName);

// status is the expected exit code. In these rows it is 2 for a command line pelmora-cli cannot
// read, and 1 for a value it reads but refuses.
struct RefusalRow : NamedRow {
    std::vector<std::string> args;
    int status = 0;
    std::string firstLine;
};

// A near miss of a command name ("splti", "vslm") expects a suggestion. A word far from every
// command, including an address short of its fourth octet, expects none.
const RefusalRow kRefusals[] = {
    {{"mistyped_command"},
     {"splti", "10.0.0.0/8", "4"},
     2,
     "pelmora-cli: 未知命令 “splti”，是否想输入 split？"},
    {{"swapped_letters"}, {"vslm"}, 2, "pelmora-cli: 未知命令 “vslm”，是否想输入 vlsm？"},
    {{"nothing_close"}, {"frobnicate"}, 2, "pelmora-cli: 未知命令 “frobnicate”"},
    {{"not_quite_an_address"}, {"192.168.1"}, 2, "pelmora-cli: 未知命令 “192.168.1”"},
    {{"bad_length"}, {"10.0.0.1/33"}, 1, "输入的网络前缀不合法！"},
    {{"info_bad_address"}, {"info", "10.0.0.256"}, 1, "输入的IP不合法！"},
    {{"info_extra_word"}, {"info", "10.0.0.1/8", "x"}, 2, "pelmora-cli: 多余的参数 “x”"},
    {{"info_no_list"}, {"10.0.0.1/8", "--no-list"}, 2, "pelmora-cli: info 不接受 --no-list 选项"},
};

class InfoRefusal : public testing::TestWithParam<RefusalRow> {};

// Only the first line of standard error is compared, and at(0) throws, failing the case, when
// standard error is empty.
TEST_P(InfoRefusal, SaysWhatIsWrong) {
    const CliRun run = cli(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(lines(run.err).at(0), GetParam().firstLine);
}

INSTANTIATE_TEST_SUITE_P(Table, InfoRefusal, testing::ValuesIn(kRefusals), rowName);

TEST(AnalyseMembership, NamesTheSubnetOfTheAddressAfterTheFigures) {
    const CliRun run = cli({"analyse", "172.16.200.9/20"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_GT(rows.size(), 23u);
    EXPECT_EQ(rows[8], "所在子网：第13个 172.16.192.0/20，可用主机 172.16.192.1 - 172.16.207.254");
    EXPECT_EQ(rows[9], "");
    // The list starts at rows[10], right after the blank rows[9], so the 13th subnet of the list
    // is rows[10 + 12].
    EXPECT_EQ(rows[10 + 12], "172.16.192.0"); // the 13th of the list

    const CliRun json = cli({"analyse", "10.1.2.3", "255.255.192.0", "--json", "--no-list"});
    EXPECT_NE(json.out.find("\"addressSubnet\":{\"address\":\"10.1.2.3\",\"number\":5,\"network\":"
                            "\"10.1.0.0/18\",\"firstHost\":\"10.1.0.1\",\"lastHost\":"
                            "\"10.1.63.254\",\"broadcast\":\"10.1.63.255\"}"),
              std::string::npos)
        << json.out;
}

} // namespace
