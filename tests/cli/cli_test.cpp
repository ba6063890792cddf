// pelmora-cli as a script sees it: standard output, standard error and the exit status.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace pelmora::test;

std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 255) + "." +
           std::to_string(address >> 8 & 255) + "." + std::to_string(address & 255);
}

// The note stands at the next 14-column print zone; "实际划分子网数：" takes 16 columns.
std::string withNote(int subnets) {
    const std::string count = std::to_string(subnets);
    // The label's 16 columns plus the digits give the column the count ends at. For counts of one
    // to seven digits this is 17 to 23, never a multiple of 14, so the padding is always 5 to 11
    // spaces. For example, "8" ends at column 17, and 14 - 17 % 14 = 11 spaces bring the note to
    // column 28.
    const std::size_t columns = 16 + count.size();
    return count + std::string(14 - columns % 14, ' ') +
           "（本程序在计算子网时不减2，即启用子网位全0和全1）";
}

std::string figures(const std::string& address, const std::string& cls, const std::string& wanted,
                    const std::string& mask, int hosts, int subnetBits, int subnets, int hostBits) {
    // Builds the eight figure lines that plan prints before its list, each ending in "\n" with no
    // blank line after. hosts fills both the fourth and the eighth line. Callers append "\n" and
    // the list, and listOf relies on exactly these eight lines coming first.
    return address + "是" + cls + "类IP地址\n要划分的子网数为：" + wanted +
           "\n划分后的子网掩码为：" + mask + "\n每网段最多主机数为：" + std::to_string(hosts) +
           "\n子网位数为 ：" + std::to_string(subnetBits) + "\n实际划分子网数：" +
           withNote(subnets) + "\n主机位数为：" + std::to_string(hostBits) + "\n每网段主机最多：" +
           std::to_string(hosts) + "\n";
}

const std::string kWorkedList = "192.168.1.0\n192.168.1.32\n192.168.1.64\n192.168.1.96\n"
                                "192.168.1.128\n192.168.1.160\n192.168.1.192\n192.168.1.224\n";
const std::string kWorkedExample =
    figures("192.168.1.0", "C", "6", "255.255.255.224", 30, 3, 8, 5) + "\n" + kWorkedList;
// analyse names the subnet of the address after the figures.
std::string analysed(const std::string& subnetOfAddress) {
    return figures("192.168.1.0", "C", "8", "255.255.255.224", 30, 3, 8, 5) + "所在子网：" +
           subnetOfAddress + "\n\n" + kWorkedList;
}
// 77 / 32 = 2, so .77 lies in the third /27 block (counted from 1), which runs from 64 to 95 and
// has usable hosts .65 to .94.
const std::string kAnalysedExample =
    analysed("第3个 192.168.1.64/27，可用主机 192.168.1.65 - 192.168.1.94");

// ---- Answers -----------------------------------------------------------------------------

struct AnswerRow : pelmora::test::NamedRow {
    // Arguments after the program name; out is the whole of standard output, compared byte for
    // byte.
    std::vector<std::string> args;
    std::string out;
};

class CliAnswer : public testing::TestWithParam<AnswerRow> {};

// Every answer row must exit 0, leave standard error empty and print exactly the expected text.
// cli adds no prefix here, so each run is forced into the Chinese locale.
TEST_P(CliAnswer, PrintsTheResult) {
    const auto& r = GetParam();
    const CliRun run = cli(r.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, r.out);
}

// One expected answer shared by the decimal, binary and bit-count rows: all three spellings of /27
// must give identical output.
const std::string kMask27 = "十进制子网掩码：255.255.255.224\n"
                            "二进制子网掩码：11111111.11111111.11111111.11100000\n"
                            "子网掩码1的位数：27\n";

const AnswerRow kAnswers[] = {
    AnswerRow{"plan_worked_example", {"plan", "192", "168", "1", "6"}, kWorkedExample},
    AnswerRow{"plan_dotted", {"plan", "192.168.1", "6"}, kWorkedExample},
    AnswerRow{"plan_dotted_with_network_zero", {"plan", "192.168.1.0", "6"}, kWorkedExample},
    AnswerRow{"plan_options_anywhere",
              {"--no-list", "plan", "192.168.1", "6"},
              figures("192.168.1.0", "C", "6", "255.255.255.224", 30, 3, 8, 5)},
    AnswerRow{"plan_leading_zeros_as_typed",
              {"plan", "010", "0", "00", "2"},
              figures("010.0.00.0", "A", "2", "255.128.0.0", 8388606, 1, 2, 23) +
                  "\n010.0.0.0\n010.128.0.0\n"},
    AnswerRow{"plan_one_subnet_B",
              {"plan", "172", "16", "9", "1"},
              figures("172.16.9.0", "B", "1", "255.255.0.0", 65534, 0, 1, 16) + "\n172.16.0.0\n"},
    AnswerRow{"analyse_address_and_mask",
              {"analyse", "192.168.1.77", "255.255.255.224"},
              kAnalysedExample},
    AnswerRow{"analyse_prefix", {"analyse", "192.168.1.77/27"}, kAnalysedExample},
    AnswerRow{"analyse_three_octets",
              {"analyse", "192.168.1", "255.255.255.224"},
              analysed("第1个 192.168.1.0/27，可用主机 192.168.1.1 - 192.168.1.30")},
    AnswerRow{"analyse_class_A",
              {"analyse", "10.1.2.3", "255.255.0.0", "--no-list"},
              figures("10.1.2.0", "A", "256", "255.255.0.0", 65534, 8, 256, 16) +
                  "所在子网：第2个 10.1.0.0/16，可用主机 10.1.0.1 - 10.1.255.254\n"},
    AnswerRow{"mask_decimal", {"mask", "255.255.255.224"}, kMask27},
    AnswerRow{"mask_binary", {"mask", "11111111.11111111.11111111.11100000"}, kMask27},
    AnswerRow{"mask_count", {"mask", "27"}, kMask27},
    AnswerRow{"mask_empty_octets_are_0",
              {"mask", "255.255"},
              "十进制子网掩码：255.255.0.0\n二进制子网掩码：11111111.11111111.00000000."
              "00000000\n子网掩码1的位数：16\n"},
    AnswerRow{"mask_count_1",
              {"mask", "1"},
              "十进制子网掩码：128.0.0.0\n二进制子网掩码：10000000.00000000.00000000."
              "00000000\n子网掩码1的位数：1\n"},
    AnswerRow{"mask_count_32",
              {"mask", "32"},
              "十进制子网掩码：255.255.255.255\n二进制子网掩码：11111111.11111111.11111111."
              "11111111\n子网掩码1的位数：32\n"},
    AnswerRow{"bin_largest", {"bin", "999999999"}, "111011100110101100100111111111\n"},
    AnswerRow{"bin_nine_characters", {"bin", "000000001"}, "1\n"},
    AnswerRow{"bin_zero", {"bin", "0"}, "0\n"},
    AnswerRow{"dec_worked", {"dec", "101"}, "5\n"},
    AnswerRow{"dec_29_ones", {"dec", std::string(29, '1')}, "536870911\n"},
    AnswerRow{
        "dec_takes_back_bin_largest", {"dec", "111011100110101100100111111111"}, "999999999\n"},
    AnswerRow{"dec_zero", {"dec", "0"}, "0\n"},
    AnswerRow{"version", {"--version"}, "pelmora-cli " PELMORA_VERSION "\n"},
    AnswerRow{"version_short", {"-V"}, "pelmora-cli " PELMORA_VERSION "\n"},
    AnswerRow{"json_short",
              {"-j", "dec", "101"},
              "{\"command\":\"dec\",\"binary\":\"101\",\"decimal\":5}\n"},
};

// rowName is passed as the name generator for the instantiated cases.
INSTANTIATE_TEST_SUITE_P(Table, CliAnswer, testing::ValuesIn(kAnswers), pelmora::test::rowName);

// ---- Help -------------------------------------------------------------------------------

struct HelpRow : pelmora::test::NamedRow {
    // Appended after the env -u prefix, so these assignments are the only locale variables the
    // program sees.
    std::string environment; // variables set for the run
    std::vector<std::string> args;
    // True when the help is expected in Chinese ("用法" present), false when it is expected in
    // English ("Usage" present).
    bool chinese = false;
};

class CliHelp : public testing::TestWithParam<HelpRow> {};

// The columns a line takes on a terminal: Chinese characters and full-width punctuation two.
std::size_t terminalColumns(const std::string& line) {
    // Decodes UTF-8 by hand so the count does not depend on the test's own locale.
    std::size_t columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The sequence length comes from the lead byte alone: below 0x80 is one byte, below 0xE0
        // two, below 0xF0 three, otherwise four.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps only the payload bits of the lead byte. For a 3-byte lead, 0xFF >> 4 = 0x0F keeps
        // the low four bits of 1110xxxx.
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        // Each continuation byte adds six bits. The bound on i + k stops a sequence cut short at
        // the end of the line from reading past the string. For example, the full-width colon EF
        // BC 9A gives 0xF, then 0x3FC, then 0xFF1A, which falls in the 0xFF00–0xFF60 range and so
        // counts two columns.
        for (std::size_t k = 1; k < length && i + k < line.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(line[i + k]) & 0x3Fu);
        const bool wide = (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) ||
                          (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6);
        columns += wide ? 2 : 1;
        // i may step past size on a truncated final sequence; the loop test i < line.size() still
        // ends the loop.
        i += length;
    }
    return columns;
}

// The prefix removes LC_ALL, LC_MESSAGES and LANG before setting the row's variables. Because the
// prefix is non-empty, cli does not force Chinese. The help must exit 0, fit 34 lines of at most
// 80 terminal columns, and contain exactly one of the two usage words.
TEST_P(CliHelp, SpeaksTheUsersLanguageInAScreenfulOf80Columns) {
    const auto& r = GetParam();
    const CliRun run = cli(r.args, "", "env -u LC_ALL -u LC_MESSAGES -u LANG " + r.environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_LE(lines(run.out).size(), 34u);
    for (const std::string& line : lines(run.out))
        EXPECT_LE(terminalColumns(line), 80u) << line;
    // The two flags are checked independently, so help that mixed both languages, or contained
    // neither word, fails one of the two expectations.
    const bool chinese = run.out.find("用法") != std::string::npos;
    const bool english = run.out.find("Usage") != std::string::npos;
    EXPECT_EQ(chinese, r.chinese);
    EXPECT_EQ(english, !r.chinese);
    // Every option and command is named, and the exit statuses are explained.
    for (const char* text : {"plan",
                             "analyse",
                             "mask",
                             "bin",
                             "dec",
                             "split",
                             "vlsm",
                             "info",
                             "aggregate",
                             "range",
                             "exclude",
                             "contains",
                             "--json",
                             "-j",
                             "--no-list",
                             "--details",
                             "--crlf",
                             "--csv",
                             "--p2p31",
                             "--needs",
                             "--quiet",
                             "-q",
                             "--help",
                             "-h",
                             "--version",
                             "-V",
                             "0",
                             "1",
                             "2",
                             "3",
                             r.chinese ? "--help=en" : "--help=zh"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

// The rows cover: no locale and C give English; both Chinese encodings give Chinese, the GBK row
// using the bare word help; LC_ALL overrides LANG; LC_MESSAGES outranks LANG; and an explicit
// --help=zh or --help=en overrides the locale, even after a command.
const HelpRow kHelpRows[] = {
    {{"no_locale"}, "", {"--help"}, false},
    {{"c_locale"}, "LANG=C", {"-h"}, false},
    {{"chinese_locale"}, "LANG=zh_CN.UTF-8", {"--help"}, true},
    {{"chinese_gbk_locale"}, "LANG=zh_CN.GBK", {"help"}, true},
    {{"lc_all_wins"}, "LANG=zh_CN.UTF-8 LC_ALL=en_US.UTF-8", {"--help"}, false},
    {{"lc_messages_before_lang"}, "LANG=en_GB.UTF-8 LC_MESSAGES=zh_TW.UTF-8", {"-h"}, true},
    {{"chinese_asked_for"}, "LANG=C", {"--help=zh"}, true},
    {{"english_asked_for"}, "LANG=zh_CN.UTF-8", {"plan", "--help=en"}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CliHelp, testing::ValuesIn(kHelpRows), pelmora::test::rowName);

// ---- Refusals and usage errors ----------------------------------------------------------

enum Exit { kOk = 0, kRefused = 1, kUsage = 2, kOutputFailed = 3 };

struct RefusalRow : pelmora::test::NamedRow {
    std::vector<std::string> args;
    int status = 0;
    std::string err; // the whole of standard error for a refusal, its start for a usage error
};

class CliRefusal : public testing::TestWithParam<RefusalRow> {};

// None of these rows uses --json, so standard output must stay empty. A refusal's standard error
// must be exactly the message and one newline. A usage error is compared only over the length of
// r.err, so a shorter standard error also fails.
TEST_P(CliRefusal, SaysWhyOnStandardErrorOnly) {
    const auto& r = GetParam();
    const CliRun run = cli(r.args);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, "");
    if (r.status == kRefused)
        EXPECT_EQ(run.err, r.err + "\n");
    else
        EXPECT_EQ(run.err.substr(0, r.err.size()), r.err) << run.err;
}

const std::string kTooMany = "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！";
// Each usage error is expected to begin with the program name and a colon; the rest of the text is
// not pinned down.
const std::string kUsagePrefix = "pelmora-cli: ";

// Counts that round up to leave one host bit are refused: 65 becomes 2^7 in class C, 16385 becomes
// 2^15 in class B, and 4194305 becomes 2^23 in class A. Each leaves 2^1 - 2 = 0 usable hosts,
// while 64, 16384 and 4194304 still pass. Values that parse but cannot be used exit 1; malformed
// syntax, wrong operand counts, /33, or a non-zero fourth octet for plan exit 2. The bin limit
// counts characters, so ten characters are refused even though they equal 1.
const RefusalRow kRefusals[] = {
    RefusalRow{"plan_class_D", {"plan", "224", "0", "0", "2"}, kRefused, "D类IP不支持划分子网!"},
    RefusalRow{"plan_class_E", {"plan", "255", "0", "0", "2"}, kRefused, "E类IP不支持划分子网!"},
    RefusalRow{"plan_no_octet", {"plan", "256", "0", "0", "2"}, kRefused, "请输入合法IP！"},
    RefusalRow{"plan_second_octet", {"plan", "10", "256", "0", "2"}, kRefused, "输入的IP不合法！"},
    RefusalRow{"plan_third_octet", {"plan", "192.168.300", "2"}, kRefused, "输入的IP不合法！"},
    RefusalRow{"plan_empty_octet", {"plan", "192..1", "2"}, kRefused, "请输入IP地址"},
    RefusalRow{"plan_too_many_C", {"plan", "192", "168", "1", "65"}, kRefused, kTooMany},
    RefusalRow{"plan_too_many_B", {"plan", "172", "16", "0", "16385"}, kRefused, kTooMany},
    RefusalRow{"plan_too_many_A", {"plan", "10", "0", "0", "4194305"}, kRefused, kTooMany},
    RefusalRow{"plan_count_0", {"plan", "10", "0", "0", "0"}, kRefused, "请输入大于0的子网数！"},
    RefusalRow{"plan_count_00", {"plan", "10", "0", "0", "00"}, kRefused, "请输入大于0的子网数！"},
    RefusalRow{"analyse_non_standard",
               {"analyse", "10.1.2.3", "255.255.250.0"},
               kRefused,
               "非标准子网掩码"},
    RefusalRow{"analyse_prefix_0", {"analyse", "10.1.2.3/0"}, kRefused, "非标准子网掩码"},
    RefusalRow{"analyse_no_subnet_bits",
               {"analyse", "172.16.5.9", "255.0.0.0"},
               kRefused,
               "此IP与此掩码无网络位，即没有划分子网！"},
    RefusalRow{"analyse_31_bits_too_many", {"analyse", "192.168.1.77/31"}, kRefused, kTooMany},
    RefusalRow{
        "analyse_incomplete", {"analyse", "192.168.1.77", "255.255.255"}, kRefused, "请输入完整"},
    RefusalRow{"analyse_class_D", {"analyse", "224.1.1.1/28"}, kRefused, "D类IP不支持划分子网!"},
    RefusalRow{"mask_non_standard", {"mask", "255.255.255.5"}, kRefused, "非标准子网掩码"},
    RefusalRow{"mask_octet_past_255", {"mask", "255.255.255.99999"}, kRefused, "非标准子网掩码"},
    RefusalRow{"mask_binary_hole", {"mask", "11111111.0.11111111.0"}, kRefused, "非标准子网掩码"},
    RefusalRow{"mask_count_0", {"mask", "0"}, kRefused, "非标准子网掩码"},
    RefusalRow{"mask_count_33", {"mask", "33"}, kRefused, "非标准子网掩码"},
    RefusalRow{"mask_empty", {"mask", ""}, kRefused, "请输入掩码位数！"},
    RefusalRow{"bin_ten_characters",
               {"bin", "0000000001"},
               kRefused,
               "十进制最大支持到999999999，请重新输入!"},
    RefusalRow{"dec_thirty_digits_past_999999999",
               {"dec", std::string(30, '1')},
               kRefused,
               "二进制最大支持到111011100110101100100111111111，请重新输入!"},
    RefusalRow{"dec_thirty_one_characters",
               {"dec", std::string(31, '0')},
               kRefused,
               "二进制最大支持到111011100110101100100111111111，请重新输入!"},
    RefusalRow{"usage_no_arguments", {}, kUsage, kUsagePrefix},
    RefusalRow{"usage_unknown_command", {"frobnicate", "10.0.0.0"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_unknown_option", {"plan", "192.168.1", "6", "--fast"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_plan_operands", {"plan", "192", "168", "6"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_plan_fourth_octet", {"plan", "192.168.1.5", "6"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_plan_empty_count", {"plan", "192.168.1", ""}, kUsage, kUsagePrefix},
    RefusalRow{"usage_analyse_prefix_33", {"analyse", "10.1.2.3/33"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_analyse_five_octets",
               {"analyse", "10.1.2.3.4", "255.255.0.0"},
               kUsage,
               kUsagePrefix},
    RefusalRow{"usage_mask_letters", {"mask", "255.abc.0.0"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_bin_letters", {"bin", "12a"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_dec_digit_2", {"dec", "102"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_bin_two_numbers", {"bin", "1", "2"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_version_beside_a_command",
               {"plan", "192", "168", "1", "6", "--version"},
               kUsage,
               kUsagePrefix},
    RefusalRow{"usage_version_with_operand", {"-V", "27"}, kUsage, kUsagePrefix},
    RefusalRow{"usage_details_and_no_list",
               {"plan", "192.168.1", "6", "--details", "--no-list"},
               kUsage,
               kUsagePrefix},
    RefusalRow{"usage_help_language", {"--help=fr"}, kUsage, kUsagePrefix},
};

INSTANTIATE_TEST_SUITE_P(Table, CliRefusal, testing::ValuesIn(kRefusals), pelmora::test::rowName);

TEST(Cli, UnknownWordsAreQuotedWithControlCharactersEscaped) {
    struct Case {
        std::string word, shown;
    };
    for (const Case& c :
         {Case{"\x1b[31mX", "“\\x1B[31mX”"}, Case{"--\x1b]0;t\x07", "“--\\x1B]0;t\\x07”"},
          Case{"a\xc2\x9b"
               "1m",
               "“a\\u009B1m”"},
          Case{"\xff\\", "“\\xFF\\\\”"}, Case{"子网\x7f", "“子网\\x7F”"}}) {
        const CliRun run = cli({c.word, "--json"});
        EXPECT_EQ(run.status, kUsage);
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        // None of the raw control bytes may reach standard error; only their escaped spellings may
        // appear.
        for (const char control : {'\x1b', '\x07', '\x7f'})
            EXPECT_EQ(run.err.find(control), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("\xc2\x9b"), std::string::npos) << run.err;
        // The JSON document on standard output must not carry the escape byte either.
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    }
}

// A parent that made the pipe non-blocking and reads slowly still gets every byte.
TEST(Cli, NonBlockingPipeGetsTheWholeOutput) {
    const CliRun expected = cli({"plan", "172", "16", "0", "16384"});
    ASSERT_GT(expected.out.size(), std::size_t{1} << 17); // well past a pipe's 64 KiB

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // O_NONBLOCK is set on the write end's open file description, which the child inherits through
    // dup2. A full pipe can then make its writes fail with EAGAIN instead of waiting, so the
    // output is only complete if the program keeps retrying until every byte is written.
    ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        // Both original descriptors are closed so that the child's standard output is the only
        // write end it holds.
        close(ends[0]);
        close(ends[1]);
        // The same arguments as the reference run. No locale prefix is used here; the child keeps
        // the test's environment.
        execl(PELMORA_CLI, PELMORA_CLI, "plan", "172", "16", "0", "16384", nullptr);
        // _exit skips the atexit handlers and stdio buffers copied from the test process when exec
        // fails; 127 then makes the status check fail.
        _exit(127);
    }
    // The parent must drop its write end, or read would never return 0 after the child exits and
    // the loop would hang.
    close(ends[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
        // Only the write end is non-blocking, so read waits for data. A negative result is a real
        // error and ends the loop with whatever has arrived so far.
        if (n < 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        usleep(200); // slower than the writer: the pipe fills again and again
    }
    close(ends[0]);
    int status = 0;
    // Reaps the child so its exit status can be checked after the pipe reaches end of file.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kOk);
    EXPECT_EQ(out, expected.out);
}

TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
    // /dev/full fails every write with ENOSPC. The program must notice this and exit 3 rather than
    // 0, and report the failure on standard error.
    const CliRun run = cli({"plan", "10", "0", "0", "4194304"}, ">/dev/full");
    EXPECT_EQ(run.status, kOutputFailed);
    EXPECT_NE(run.err.find("pelmora-cli: "), std::string::npos) << run.err;
}

// ---- Output forms -------------------------------------------------------------------------

TEST(Cli, NoListGivesTheEightFigureLinesOnly) {
    const CliRun run = cli({"plan", "10", "0", "0", "1000", "--no-list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, figures("10.0.0.0", "A", "1000", "255.255.192.0", 16382, 10, 1024, 14));
}

TEST(Cli, CrLfEndsEveryLineAndChangesNothingElse) {
    // The four runs cover a long list, a converter, another converter and an analysis with
    // details. Each is run with and without --crlf.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plan", "172", "16", "0", "16384"},
          std::vector<std::string>{"mask", "27"}, std::vector<std::string>{"dec", "101"},
          std::vector<std::string>{"analyse", "10.1.2.3/18", "--details"}}) {
        std::vector<std::string> withCrLf = args;
        withCrLf.push_back("--crlf");
        const CliRun lf = cli(args);
        const CliRun crlf = cli(withCrLf);
        ASSERT_EQ(crlf.status, 0);
        std::string expected;
        for (const char c : lf.out)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(crlf.out, expected) << args[0];
    }
}

// ---- JSON ---------------------------------------------------------------------------------

class CliJson : public testing::Test {
protected:
    void SetUp() override {
        // python() returns an empty string when python3 is missing, which would fail every
        // comparison below, so these tests are skipped instead.
        if (!havePython()) GTEST_SKIP() << "python3 is needed to read the JSON back";
    }
};

TEST_F(CliJson, PlanHasItsFiguresAndEverySubnet) {
    const CliRun run = cli({"--json", "plan", "192.168.1", "6"});
    EXPECT_EQ(run.status, 0);
    // sorted(d) lists the top-level keys alphabetically. The plan document must have exactly these
    // eleven keys, with the counts and bit widths as numbers.
    EXPECT_EQ(python(run.out, "print(sorted(d)); print(d['command'], d['address'], d['class'], "
                              "d['wanted'], d['mask'], d['subnetBits'], d['subnetCount'], "
                              "d['hostBits'], d['hostsPerSubnet']); print(' '.join(d['subnets']))"),
              "['address', 'class', 'command', 'hostBits', 'hostsPerSubnet', 'mask', 'subnetBits', "
              "'subnetCount', 'subnets', 'typed', 'wanted']\n"
              "plan 192.168.1.0 C 6 255.255.255.224 3 8 5 30\n"
              "192.168.1.0 192.168.1.32 192.168.1.64 192.168.1.96 192.168.1.128 192.168.1.160 "
              "192.168.1.192 192.168.1.224\n");
}

TEST_F(CliJson, ClassBListMatchesPlainArithmetic) {
    const CliRun run = cli({"plan", "172", "16", "0", "16384", "--json"});
    // 16 host bits split into 2^14 subnets leave 2 host bits, so each subnet is the base plus i *
    // 4.
    ASSERT_EQ(run.status, 0);
    // Python's own integers: 172.16.0.0 plus i * 4.
    EXPECT_EQ(python(run.out, "base=(172<<24)|(16<<16)\n"
                              "want=['.'.join(str((base+i*4)>>s&255) for s in (24,16,8,0)) "
                              "for i in range(16384)]\n"
                              "print(d['subnets']==want, d['subnetCount'], d['mask'])"),
              "True 16384 255.255.255.252\n");
}

TEST_F(CliJson, AddressesInNormalFormBesideTheTypedText) {
    const CliRun run = cli({"plan", "010", "0", "00", "2", "-j"});
    EXPECT_EQ(run.status, 0);
    // address is the normalised form while typed keeps the octets as entered, so 010 becomes 10 in
    // address but stays 010 in typed.
    EXPECT_EQ(python(run.out, "print(d['address'], d['typed'], d['subnets'])"),
              "10.0.0.0 010.0.00.0 ['10.0.0.0', '10.128.0.0']\n");
    const CliRun details = cli({"plan", "192", "168", "01", "2", "-j", "--details"});
    EXPECT_EQ(details.status, 0);
    EXPECT_EQ(python(details.out, "print(d['address'], d['typed']); print(d['subnets'])"),
              "192.168.1.0 192.168.01.0\n"
              "[{'network': '192.168.1.0', 'firstHost': '192.168.1.1', 'lastHost': "
              "'192.168.1.126', 'broadcast': '192.168.1.127'}, {'network': '192.168.1.128', "
              "'firstHost': '192.168.1.129', 'lastHost': '192.168.1.254', 'broadcast': "
              "'192.168.1.255'}]\n");
}

TEST_F(CliJson, LargestPlansAreEachOneDocument) {
    // Enough rows for many output chunks: the comma after the last element must go.
    for (const char* option : {"--no-list", "--details"}) {
        const CliRun run = cli({"plan", "172", "16", "0", "16384", "-j", option});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(python(run.out, "s=d.get('subnets',[]); print(len(s), s[-1] if s else '')"),
                  option == std::string("--details")
                      ? "16384 {'network': '172.16.255.252', 'firstHost': '172.16.255.253', "
                        "'lastHost': '172.16.255.254', 'broadcast': '172.16.255.255'}\n"
                      : "0 \n");
    }
}

TEST_F(CliJson, NoListLeavesTheSubnetsOut) {
    const CliRun run = cli({"analyse", "172.16.5.9/25", "--json", "--no-list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(python(run.out, "print('subnets' in d, d['command'], d['wanted'], d['subnetBits'])"),
              "False analyse 512 9\n");
}

TEST_F(CliJson, ConvertersAnswerInJson) {
    EXPECT_EQ(python(cli({"mask", "255.255.255.224", "--json"}).out,
                     "print(d['command'], d['decimal'], d['binary'], d['bits'])"),
              "mask 255.255.255.224 11111111.11111111.11111111.11100000 27\n");
    EXPECT_EQ(python(cli({"bin", "5", "--json"}).out, "print(d['decimal'], d['binary'])"),
              "5 101\n");
    // repr shows the types: binary must be a JSON string and decimal a JSON number.
    EXPECT_EQ(
        python(cli({"dec", "101", "--json"}).out, "print(repr(d['binary']), repr(d['decimal']))"),
        "'101' 5\n");
}

TEST_F(CliJson, VersionIsOneDocument) {
    const CliRun run = cli({"--json", "--version"});
    EXPECT_EQ(run.status, 0);
    // The version document must hold exactly these three keys.
    EXPECT_EQ(python(run.out, "print(d)"),
              "{'command': 'version', 'program': 'pelmora-cli', 'version': '" PELMORA_VERSION
              "'}\n");
    // -V beside a command is a usage error. With -j, standard output still carries a JSON document
    // describing that error.
    const CliRun beside = cli({"-j", "mask", "27", "-V"});
    EXPECT_EQ(beside.status, kUsage);
    EXPECT_EQ(python(beside.out, "print(d['error']['kind'])"), "usage\n");
}

TEST_F(CliJson, RefusalAndUsageErrorCarryKindAndMessage) {
    const CliRun refused = cli({"plan", "192", "168", "1", "65", "--json"});
    EXPECT_EQ(refused.status, kRefused);
    // --json does not silence standard error: the plain message still appears there, followed by
    // one newline.
    EXPECT_EQ(refused.err, kTooMany + "\n");
    // quoted() wraps the message in single quotes, which the Python script reads as a string
    // literal to compare with message.
    EXPECT_EQ(python(refused.out, "e=d['error']; print(d['command'], e['kind'], e['input'], "
                                  "e['message']==" +
                                      quoted(kTooMany) + ")"),
              "plan refusal count True\n");

    // The analysis hands the planner a count made from the mask: /31 is the mask's fault.
    const CliRun analysed = cli({"analyse", "192.168.1.77/31", "--json"});
    EXPECT_EQ(analysed.status, kRefused);
    EXPECT_EQ(python(analysed.out, "print(d['command'], d['error']['input'])"), "analyse mask\n");

    // /40 fails to parse, yet the document still names analyse as the command.
    const CliRun usage = cli({"--json", "analyse", "10.1.2.3/40"});
    EXPECT_EQ(usage.status, kUsage);
    EXPECT_EQ(python(usage.out, "print(d['command'], d['error']['kind'])"), "analyse usage\n");

    // A stray byte on the command line still gives a readable document, and a --json after
    // the wrong word is heard.
    const CliRun stray = cli({"plan\xff", "--json"});
    EXPECT_EQ(stray.status, kUsage);
    // Python slices code points. The four Chinese characters, a space, the opening quote, "plan",
    // the four characters of \xFF and the closing quote make exactly 15.
    EXPECT_EQ(python(stray.out, "print(d['error']['message'][:15])"), "未知命令 “plan\\xFF”\n");
}

// ---- Whole lists against plain arithmetic -------------------------------------------------

// The list part of a plan's output: everything after the empty line below the figures.
std::vector<std::string> listOf(const CliRun& run) {
    // Skips the eight figure lines and the blank line after them. Output of nine lines or fewer
    // gives an empty list. This layout holds for plan only; analyse adds an extra line before the
    // blank line.
    const auto all = lines(run.out);
    return all.size() > 9 ? std::vector<std::string>(all.begin() + 9, all.end())
                          : std::vector<std::string>{};
}

TEST(CliCrossCheck, ClassBLargestPlan) {
    const CliRun run = cli({"plan", "172", "16", "0", "16384"});
    ASSERT_EQ(run.status, 0);
    // Cutting after the first "\n\n" plus one keeps the figures up to their final newline. /30
    // means 14 subnet bits, 2 host bits and 2 hosts per subnet.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\n") + 1),
              figures("172.16.0.0", "B", "16384", "255.255.255.252", 2, 14, 16384, 2));
    const auto list = listOf(run);
    ASSERT_EQ(list.size(), 16384u);
    const std::uint32_t base = 172u << 24 | 16u << 16;
    // ASSERT stops at the first wrong line instead of reporting thousands of failures.
    for (std::uint32_t i = 0; i < list.size(); ++i)
        ASSERT_EQ(list[i], dotted(base + i * 4)) << "subnet " << i;
}

TEST(CliCrossCheck, ClassASamples) {
    struct Case {
        const char* count;
        int subnetBits;
    };
    // 1000 rounds up to 2^10 subnets and 4194304 is exactly 2^22. Each case pairs a count with the
    // subnet bits it should round to.
    for (const Case c : {Case{"1000", 10}, Case{"4194304", 22}}) {
        const CliRun run = cli({"plan", "10", "0", "0", c.count});
        ASSERT_EQ(run.status, 0);
        const auto list = listOf(run);
        ASSERT_EQ(list.size(), std::size_t{1} << c.subnetBits);
        const std::uint32_t base = 10u << 24;
        const int hostBits = 24 - c.subnetBits;
        for (std::uint32_t i = 0; i < list.size(); ++i)
            ASSERT_EQ(list[i], dotted(base + (i << hostBits))) << c.count << " subnet " << i;
    }
}

TEST(CliCrossCheck, DetailsOfTheLargestPlan) {
    const CliRun run = cli({"plan", "10", "0", "0", "4194304", "--details"});
    ASSERT_EQ(run.status, 0);
    const auto list = listOf(run);
    ASSERT_EQ(list.size(), std::size_t{1} << 22);
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        // With /30 blocks, i << 2 stays below 2^24 for every i under 2^22, so no value carries
        // into the first octet. For example, i = 1 gives network 10.0.0.4.
        const std::uint32_t network = 10u << 24 | i << 2;
        // Each detail line is the network, first host, last host and broadcast, separated by tabs.
        // For i = 1 that is .4, .5, .6 and .7.
        ASSERT_EQ(list[i], dotted(network) + "\t" + dotted(network + 1) + "\t" +
                               dotted(network + 2) + "\t" + dotted(network + 3))
            << "subnet " << i;
    }
}

} // namespace
