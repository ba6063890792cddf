// pelmora-cli's messages say what is wrong, in one rule for every message: Chinese, and the
// English in brackets after it when the locale is not Chinese.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pelmora::test;

// These are prefixes put before the pelmora-cli command. kChinese forces the locale through
// LC_ALL. kEnglish removes LC_ALL and LC_MESSAGES so that LANG alone picks an English locale.
const std::string kChinese = "env LC_ALL=zh_CN.UTF-8";
const std::string kEnglish = "env -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8";

// One case: the arguments, the expected exit status and the first line of standard error, and the
// env prefix, which is Chinese unless a row names another.
struct MessageRow : NamedRow {
    std::vector<std::string> args;
    int status = 0;
    std::string firstLine; // of standard error
    std::string locale = kChinese;
};

const MessageRow kMessages[] = {
    {{"split_missing_prefix_length"},
     {"split", "192.168.1.0", "4"},
     2,
     "pelmora-cli: 缺少前缀长度：“192.168.1.0”，如 192.168.1.0/24"},
    {{"split_missing_v6_prefix_length"},
     {"split", "2001:db8::", "4"},
     2,
     "pelmora-cli: 缺少前缀长度：“2001:db8::”，如 2001:db8::/48"},
    {{"split_extra_word"},
     {"split", "192.168.1.0/24", "4", "extra"},
     2,
     "pelmora-cli: 多余的参数 “extra”"},
    {{"split_extra_word_after_mask"},
     {"split", "10.0.0.0", "255.0.0.0", "4", "5"},
     2,
     "pelmora-cli: 多余的参数 “5”"},
    {{"split_count_in_letters"},
     {"split", "10.0.0.0/8", "abc"},
     2,
     "pelmora-cli: 子网数只能是数字"},
    {{"vlsm_fraction_blames_the_hosts"},
     {"vlsm", "192.168.1.0/24", "5.0"},
     1,
     "“5.0”：请输入大于0的主机数！"},
    {{"vlsm_mask_apart_still_read"},
     {"vlsm", "192.168.1.0", "255.255.255.250", "5"},
     1,
     "输入的网络前缀不合法！"},
    {{"plan_csv_refused"},
     {"plan", "192.168.1", "6", "--csv"},
     2,
     "pelmora-cli: plan 不接受 --csv 选项"},
    {{"split_details_refused"},
     {"split", "10.0.0.0/8", "4", "--details"},
     2,
     "pelmora-cli: split 不接受 --details 选项"},
    {{"vlsm_no_list_refused"},
     {"vlsm", "10.0.0.0/8", "4", "--no-list"},
     2,
     "pelmora-cli: vlsm 不接受 --no-list 选项"},
    {{"vlsm_details_refused"},
     {"--details", "vlsm", "10.0.0.0/8", "4"},
     2,
     "pelmora-cli: vlsm 不接受 --details 选项"},
    {{"mask_needs_refused"},
     {"mask", "24", "--needs", "x"},
     2,
     "pelmora-cli: mask 不接受 --needs 选项"},
    {{"english_refusal"},
     {"split", "10.0.0.0/8", "0"},
     1,
     "请输入大于0的子网数！ (enter a subnet count above 0)",
     kEnglish},
    {{"english_refusal_with_values"},
     {"split", "10.0.0.1/8", "2"},
     1,
     "网络前缀的主机位不为0，应为 10.0.0.0/8！ (the prefix has host bits set; the network is "
     "10.0.0.0/8)",
     kEnglish},
    {{"english_refusal_of_a_need"},
     {"vlsm", "10.0.0.0/8", "a=0"},
     1,
     "“a=0”：请输入大于0的主机数！ (“a=0”: enter a host count above 0)",
     kEnglish},
    {{"english_needs_do_not_fit"},
     {"vlsm", "10.0.0.0/30", "a=2", "b=1"},
     1,
     "地址不足！这些子网共需 8 个地址，10.0.0.0/30 只有 4 个。以下子网无法分配：b（1台主机，需要 "
     "/30）。此时已无空闲地址。 (not enough addresses: the subnets need 8 addresses, 10.0.0.0/30 "
     "has 4. These do not fit: b (1 hosts, needs a /30). No address was free then.)",
     kEnglish},
    {{"english_refusal_of_a_word_in_a_list"},
     {"aggregate", "10.0.0.0/8", "x"},
     1,
     "“x”：输入的网络前缀不合法！ (“x”: the network prefix is not valid)",
     kEnglish},
    {{"english_plan_file_refusal"},
     {"planfile", "show", "/nonexistent/x.pelplan"},
     1,
     "无法读取规划文件 “/nonexistent/x.pelplan”：No such file or directory (cannot read the plan "
     "file “/nonexistent/x.pelplan”: No such file or directory)",
     kEnglish},
    {{"english_plan_file_usage"},
     {"planfile", "check"},
     2,
     "pelmora-cli: 用法：pelmora-cli planfile new|show|check|add|remove|split|join|assign|free|"
     "next|vlsm|import|export FILE … (usage: pelmora-cli planfile "
     "new|show|check|add|remove|split|join|assign|free|next|vlsm|import|export FILE …)",
     kEnglish},
    {{"english_usage"},
     {"frob"},
     2,
     "pelmora-cli: 未知命令 “frob” (unknown command “frob”)",
     kEnglish},
    {{"english_when_no_locale"},
     {},
     2,
     "pelmora-cli: 缺少命令 (missing command)",
     "env -u LC_ALL -u LC_MESSAGES -u LANG"},
};

class CliMessage : public testing::TestWithParam<MessageRow> {};

// cli's second argument is the shell redirect, empty here, and its third is the env prefix. A
// refusal must leave standard output empty.
TEST_P(CliMessage, SaysWhatIsWrong) {
    const auto& r = GetParam();
    const CliRun run = cli(r.args, "", r.locale);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines(run.err).at(0), r.firstLine);
}

INSTANTIATE_TEST_SUITE_P(Table, CliMessage, testing::ValuesIn(kMessages), rowName);

// With --json the refusal goes to standard output as a single JSON object carrying both languages.
// Its "input" names the argument at fault, and the exit status stays 1.
TEST(CliMessageJson, CarriesBothLanguagesAndNamesThePrefixOfAnIpv6Vlsm) {
    const CliRun run = cli({"vlsm", "2001:db8::/64", "5", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"command\":\"vlsm\",\"error\":{\"kind\":\"refusal\",\"message\":"
                       "\"按主机数分配只支持IPv4网络！\",\"english\":\"subnets by hosts are for "
                       "IPv4 networks only\",\"input\":\"prefix\"}}\n");
}

} // namespace
