// pelmora-cli split and vlsm as a script sees them.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace pelmora::test;

// The UTF-8 byte order mark that every CSV output starts with.
const std::string kBom = "\xEF\xBB\xBF";
// The heading line of vlsm's text table: ten columns split by tabs.
const std::string kVlsmHeader =
    "名称\t需要主机数\t网络地址/前缀\t子网掩码\t地址数\t"
    "第一个可用主机\t最后一个可用主机\t广播地址\t可用主机数\t未用主机数\n";

struct AnswerRow : NamedRow {
    std::vector<std::string> args;
    std::string out;
};

const AnswerRow kAnswers[] = {
    {{"split_v4"},
     {"split", "192.168.1.0/24", "3"},
     "新前缀长度：/26\n子网掩码：255.255.255.192\n每个子网地址数：64\n每个子网可用主机数：62\n"
     "划分出的子网数：4\n\n192.168.1.0/26\n192.168.1.64/26\n192.168.1.128/26\n192.168.1.192/26\n"},
    {{"split_mask_apart_no_list"},
     {"split", "10.20.0.0", "255.255.0.0", "300", "--no-list"},
     "新前缀长度：/25\n子网掩码：255.255.255.128\n每个子网地址数：128\n每个子网可用主机数：126\n"
     "划分出的子网数：512\n"},
    {{"split_v6_no_list"},
     {"--no-list", "split", "2001:db8:ab00::/40", "1000"},
     "新前缀长度：/50\n每个子网地址数：302231454903657293676544\n划分出的子网数：1024\n"},
    {{"split_v6_list_crlf"},
     {"split", "2001:db8::/127", "2", "--crlf"},
     "新前缀长度：/128\r\n每个子网地址数：1\r\n划分出的子网数：2\r\n\r\n2001:db8::/128\r\n"
     "2001:db8::1/128\r\n"},
    {{"split_csv_slash_31"},
     {"split", "192.168.1.0/30", "2", "--csv"},
     kBom + "序号,子网,第一个可用主机,最后一个可用主机,广播地址\r\n"
            "1,192.168.1.0/31,192.168.1.0,192.168.1.1,\r\n"
            "2,192.168.1.2/31,192.168.1.2,192.168.1.3,\r\n"},
    {{"vlsm_text"},
     {"vlsm", "192.168.1.0/24", "a=100", "b=50", "20"},
     "网络：192.168.1.0/24\n" + kVlsmHeader +
         "a\t100\t192.168.1.0/25\t255.255.255.128\t128\t192.168.1.1\t192.168.1.126\t"
         "192.168.1.127\t126\t26\n"
         "b\t50\t192.168.1.128/26\t255.255.255.192\t64\t192.168.1.129\t192.168.1.190\t"
         "192.168.1.191\t62\t12\n"
         "子网3\t20\t192.168.1.192/27\t255.255.255.224\t32\t192.168.1.193\t192.168.1.222\t"
         "192.168.1.223\t30\t10\n"
         "\n空闲块：192.168.1.224/27\n已用地址：224　空闲地址：32　利用率：87.50%\n"},
    {{"vlsm_p2p31_mask_apart_csv"},
     {"vlsm", "10.0.0.0", "255.255.255.252", "link=2", "--p2p31", "--csv"},
     kBom + "名称,需要主机数,网络地址/前缀,子网掩码,地址数,第一个可用主机,最后一个可用主机,"
            "广播地址,可用主机数,未用主机数\r\n"
            "link,2,10.0.0.0/31,255.255.255.254,2,10.0.0.0,10.0.0.1,,2,0\r\n"},
    {{"vlsm_exactly_full"},
     {"vlsm", "10.0.0.0/30", "2"},
     "网络：10.0.0.0/30\n" + kVlsmHeader +
         "子网1\t2\t10.0.0.0/30\t255.255.255.252\t4\t10.0.0.1\t10.0.0.2\t10.0.0.3\t2\t0\n\n"
         "空闲块：无\n已用地址：4　空闲地址：0　利用率：100.00%\n"},
};

class ClasslessCliAnswer : public testing::TestWithParam<AnswerRow> {};

// Every answer row must exit with 0 and leave standard error empty.
TEST_P(ClasslessCliAnswer, PrintsTheResult) {
    const CliRun run = cli(GetParam().args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ClasslessCliAnswer, testing::ValuesIn(kAnswers), rowName);

struct RefusalRow : NamedRow {
    std::vector<std::string> args;
    int status = 0;
    std::string err; // the whole of standard error for a refusal, its start for a usage error
};

// split_too_many: a /16 has 16 host bits, so it splits into at most 65536 /32s. vlsm_do_not_fit:
// 200 hosts need 256 addresses and 100 need 128, 384 in all against 256. The file errors carry the
// system's own wording after the name.
const RefusalRow kRefusals[] = {
    {{"split_host_bits_set"},
     {"split", "10.20.0.1/16", "4"},
     1,
     "网络前缀的主机位不为0，应为 10.20.0.0/16！\n"},
    {{"split_not_a_prefix"}, {"split", "10.20.0.0/33", "4"}, 1, "输入的网络前缀不合法！\n"},
    {{"split_count_0"}, {"split", "10.20.0.0/16", "0"}, 1, "请输入大于0的子网数！\n"},
    {{"split_count_text"}, {"split", "10.20.0.0/16", "abc"}, 2, "pelmora-cli: 子网数只能是数字"},
    {{"split_too_many"},
     {"split", "10.20.0.0/16", "65537"},
     1,
     "输入的子网数过多！10.20.0.0/16 最多可划分 65536 个子网，请重新输入子网数！\n"},
    {{"split_missing_count"}, {"split", "10.20.0.0/16"}, 2, "pelmora-cli: 缺少要划分的子网数"},
    {{"split_vlsm_option"},
     {"split", "10.20.0.0/16", "4", "--p2p31"},
     2,
     "pelmora-cli: split 不接受 --p2p31 选项"},
    {{"vlsm_ipv6"}, {"vlsm", "2001:db8::/32", "5"}, 1, "按主机数分配只支持IPv4网络！\n"},
    {{"vlsm_bad_operand"}, {"vlsm", "192.168.1.0/24", "a=0"}, 1, "“a=0”：请输入大于0的主机数！\n"},
    {{"vlsm_operand_control_characters_escaped"},
     {"vlsm", "192.168.1.0/24", "a\x1b[2J=x"},
     1,
     "“a\\x1B[2J=x”：请输入大于0的主机数！\n"},
    {{"vlsm_no_needs"}, {"vlsm", "192.168.1.0/24"}, 1, "请输入至少一个子网的主机数！\n"},
    {{"vlsm_do_not_fit"},
     {"vlsm", "192.168.1.0/24", "200", "b=100"},
     1,
     "地址不足！这些子网共需 384 个地址，192.168.1.0/24 只有 256 个。"
     "以下子网无法分配：b（100台主机，需要 /25）。此时已无空闲地址。\n"},
    {{"vlsm_no_prefix"}, {"vlsm"}, 2, "pelmora-cli: 用法："},
    {{"vlsm_needs_without_file"},
     {"vlsm", "10.0.0.0/8", "5", "--needs"},
     2,
     "pelmora-cli: --needs 后缺少文件名"},
    {{"vlsm_needs_file_missing"},
     {"vlsm", "10.0.0.0/8", "--needs", "/nonexistent/needs.csv"},
     1,
     "无法读取子网需求文件 “/nonexistent/needs.csv”：No such file or directory\n"},
    {{"vlsm_needs_file_is_a_folder"},
     {"vlsm", "10.0.0.0/8", "--needs=/tmp"},
     1,
     "无法读取子网需求文件 “/tmp”：Is a directory\n"},
};

class ClasslessCliRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(ClasslessCliRefusal, SaysWhyOnStandardErrorOnly) {
    const auto& r = GetParam();
    const CliRun run = cli(r.args);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, "");
    // A usage error goes on with usage text, so only its start is compared. A refusal must match
    // all of standard error.
    if (r.status == 2)
        EXPECT_EQ(run.err.substr(0, r.err.size()), r.err);
    else
        EXPECT_EQ(run.err, r.err);
}

INSTANTIATE_TEST_SUITE_P(Table, ClasslessCliRefusal, testing::ValuesIn(kRefusals), rowName);

TEST(ClasslessCliNeedsFile, ReadsCsvFromAFileAndTabsFromStandardInput) {
    TempFile csv;
    // The needs file may start with a byte order mark, end its lines with CRLF and carry a heading
    // row.
    std::ofstream(csv.path(), std::ios::binary) << kBom << "名称,主机数\r\n销售,120\r\n研发,60\r\n";
    const CliRun fromFile = cli({"vlsm", "192.168.8.0/24", "--needs", csv.path(), "--csv"});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    // The search starts at a CRLF, so the match must be the start of a row: 120 hosts get a /25
    // and 60 get the /26 after it.
    EXPECT_NE(fromFile.out.find("\r\n销售,120,192.168.8.0/25,"), std::string::npos);
    EXPECT_NE(fromFile.out.find("\r\n研发,60,192.168.8.128/26,"), std::string::npos);

    // Operands come first, then the file's lines: names count on from the operands.
    TempFile tabs;
    // The first line has an empty name, so it takes 子网2 by its place after the one operand.
    std::ofstream(tabs.path(), std::ios::binary) << "\t25\nlink\t2\n";
    const CliRun fromStdin =
        cli({"vlsm", "192.168.8.0/24", "office=50", "--needs", "-"}, "< " + quoted(tabs.path()));
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    // The first two lines are the network and the heading, so the subnets start at the third.
    const auto rows = lines(fromStdin.out);
    ASSERT_GE(rows.size(), 5u);
    const auto nameAndHosts = [](const std::string& row) {
        // A row cut just before its second tab, leaving the name and the host count.
        return row.substr(0, row.find('\t', row.find('\t') + 1));
    };
    EXPECT_EQ(nameAndHosts(rows[2]), "office\t50");
    EXPECT_EQ(nameAndHosts(rows[3]), "子网2\t25");
    EXPECT_EQ(nameAndHosts(rows[4]), "link\t2");

    // Opening the file again empties it. "none" on the second line is refused with the file's name
    // and that line's number.
    std::ofstream(csv.path(), std::ios::binary) << "a,1\nb,none\n";
    const CliRun refused = cli({"vlsm", "192.168.8.0/24", "--needs", csv.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "“" + csv.path() + "” 第2行：请输入大于0的主机数！\n");
}

TEST(ClasslessCliStreaming, HugeSplitStreamsAndStopsWithItsReader) {
    // 2^64 lines could never be held: the first three arrive and the program ends with the pipe.
    const CliRun run = shell(quoted(PELMORA_CLI) + " split ::/0 18446744073709551616 | head -n 8");
    EXPECT_EQ(lines(run.out),
              (std::vector<std::string>{"新前缀长度：/64", "每个子网地址数：18446744073709551616",
                                        "划分出的子网数：18446744073709551616", "", "::/64",
                                        "0:0:0:1::/64", "0:0:0:2::/64", "0:0:0:3::/64"}));
}

// The most memory a shell command line took, in MiB (up to 255), from a process of its own so
// that no other child counts.
int peakMebibytes(const std::string& commandLine) {
    // The command runs in a child of its own, so RUSAGE_CHILDREN there counts only this command
    // and not the test's other children.
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::system(commandLine.c_str()) != 0) _exit(255);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        // ru_maxrss is read as KiB and divided to MiB. It is capped at 254 so that 255, the exit
        // status kept for failure, stays apart from any size.
        _exit(static_cast<int>(std::min<long>(254, usage.ru_maxrss / 1024)));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal also counts as 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Four lines against 4194304 lines: the larger run may take at most 8 MiB more, so output must not
// be gathered before it is written.
TEST(ClasslessCliStreaming, MemoryDoesNotGrowWithTheCount) {
    // Four million IPv6 lines (about 90 MB) in the memory of four.
    const std::string program = quoted(PELMORA_CLI);
    const int small = peakMebibytes(program + " split 2001:db8::/32 4 >/dev/null");
    const int large = peakMebibytes(program + " split 2001:db8::/32 4194304 >/dev/null");
    // Below 255 proves the measurement itself ran.
    EXPECT_LT(small, 255);
    EXPECT_LE(large, small + 8) << "MiB for 4 lines: " << small;
}

class ClasslessCliJson : public testing::Test {
protected:
    void SetUp() override {
        if (!havePython()) GTEST_SKIP() << "python3 is needed to read the JSON back";
    }
};

TEST_F(ClasslessCliJson, SplitHasItsFiguresAndEverySubnet) {
    const CliRun run = cli({"split", "10.20.0.0/16", "300", "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(python(run.out, "print(d['command'],d['prefix'],d['wanted'],d['newLength'],"
                              "d['mask'],d['addressesPerSubnet'],d['usableHostsPerSubnet'],"
                              "d['subnetCount'],len(d['subnets']),d['subnets'][0],"
                              "d['subnets'][-1])"),
              "split 10.20.0.0/16 300 25 255.255.255.128 128 126 512 512 10.20.0.0/25 "
              "10.20.255.128/25\n");
    // With --no-list the subnets are left out, and IPv6 has no mask field. ::/0 in 3 needs two
    // bits, so each subnet holds 2^126 addresses.
    const CliRun v6 = cli({"split", "::/0", "3", "--json", "--no-list"});
    EXPECT_EQ(python(v6.out, "print(sorted(d), d['addressesPerSubnet'])"),
              "['addressesPerSubnet', 'command', 'newLength', 'prefix', 'subnetCount', 'wanted'] "
              "85070591730234615865843651857942052864\n");
}

TEST_F(ClasslessCliJson, VlsmHasEveryRowTheFreeBlocksAndTheSummary) {
    // 100 hosts take a /25, and under --p2p31 the link of 2 takes a /31 whose broadcast is null.
    // The free blocks run largest first. 128 + 2 = 130 addresses are used out of 256, which is
    // 50.78%.
    const CliRun run = cli({"vlsm", "192.168.1.0/24", "销售=100", "link=2", "--p2p31", "-j"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(python(run.out, "s=d['subnets']\n"
                              "print(d['command'],d['network'],d['p2p31'],len(s),s[0]['name'],"
                              "s[0]['hosts'],s[0]['network'],s[0]['mask'],s[0]['firstHost'],"
                              "s[0]['lastHost'],s[0]['broadcast'],s[0]['usableHosts'],"
                              "s[0]['freeAddresses'],s[1]['network'],s[1]['broadcast'],d['free'],"
                              "d['usedAddresses'],d['freeAddresses'],d['utilisation'])"),
              "vlsm 192.168.1.0/24 True 2 销售 100 192.168.1.0/25 255.255.255.128 192.168.1.1 "
              "192.168.1.126 192.168.1.127 126 26 192.168.1.128/31 None ['192.168.1.192/26', "
              "'192.168.1.160/27', '192.168.1.144/28', '192.168.1.136/29', '192.168.1.132/30', "
              "'192.168.1.130/31'] 130 126 50.78\n");
    // 300 hosts need 512 addresses, more than a /24. With --json the refusal still goes to
    // standard output as JSON, with kind "refusal".
    const CliRun refused = cli({"vlsm", "192.168.1.0/24", "300", "--json"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(python(refused.out, "print(d['command'],d['error']['kind'],d['error']['input'])"),
              "vlsm refusal needs\n");
    // --json with --csv is a usage error, status 2, still reported as JSON with kind "usage".
    const CliRun both = cli({"vlsm", "192.168.1.0/24", "30", "--json", "--csv"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(python(both.out, "print(d['error']['kind'])"), "usage\n");
}

} // namespace
