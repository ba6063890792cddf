// aggregate, range, exclude and contains as a script sees them, and beside Python's ipaddress.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelmora::test;

// One table row: the operands given to pelmora-cli, the exit status wanted, the text wanted (all
// of standard output for an answer, the first line of standard error for a refusal) and what
// standard input holds, empty unless the row says otherwise.
struct BlockRow : NamedRow {
    std::vector<std::string> args;
    int status = 0;
    std::string out;
    std::string input = ""; // standard input
};

const BlockRow kAnswers[] = {
    {{"aggregate_merges_neighbours_overlaps_and_duplicates"},
     {"aggregate", "10.0.1.0/24", "10.0.0.0/24", "10.0.2.0/23", "10.0.0.0/24", "10.0.3.7"},
     0,
     "10.0.0.0/22\n"},
    {{"aggregate_mixed_families_v4_first"},
     {"aggregate", "2001:db8:8000::/33", "192.168.0.0/17", "2001:db8::/33", "192.168.128.0/17"},
     0,
     "192.168.0.0/16\n2001:db8::/32\n"},
    {{"aggregate_standard_input_with_comments"},
     {"aggregate"},
     0,
     "10.0.0.0/24\n",
     "# the list\n10.0.0.0/25\r\n  10.0.0.128/25  # second half\n\n"},
    {{"aggregate_whole_space"}, {"aggregate", "::/1", "8000::/1", "::1"}, 0, "::/0\n"},
    {{"aggregate_json"},
     {"aggregate", "10.0.0.0/25", "10.0.0.128/25", "-j"},
     0,
     "{\"command\":\"aggregate\",\"blocks\":[\"10.0.0.0/24\"]}\n"},
    {{"aggregate_nothing"}, {"aggregate"}, 0, ""},
    {{"range_deaggregates"},
     {"range", "10.0.0.5", "10.0.0.20"},
     0,
     "10.0.0.5/32\n10.0.0.6/31\n10.0.0.8/29\n10.0.0.16/30\n10.0.0.20/32\n"},
    {{"range_one_address"}, {"range", "::1", "::1"}, 0, "::1/128\n"},
    {{"range_everything"}, {"range", "0.0.0.0", "255.255.255.255"}, 0, "0.0.0.0/0\n"},
    {{"range_crlf"},
     {"range", "10.0.0.0", "10.0.0.2", "--crlf"},
     0,
     "10.0.0.0/31\r\n10.0.0.2/32\r\n"},
    {{"exclude_one"},
     {"exclude", "192.168.0.0/22", "192.168.1.0/24"},
     0,
     "192.168.0.0/24\n192.168.2.0/23\n"},
    {{"exclude_nested_overlapping_and_outside"},
     {"exclude", "10.0.0.0/29", "10.0.0.0/30", "10.0.0.1", "10.0.0.7", "11.0.0.0/8", "::/0"},
     0,
     "10.0.0.4/31\n10.0.0.6/32\n"},
    {{"exclude_all"}, {"exclude", "10.0.0.0/24", "10.0.0.0/8"}, 0, ""},
    {{"exclude_nothing"}, {"exclude", "2001:db8::/32"}, 0, "2001:db8::/32\n", "\n"},
    {{"contains_all"},
     {"contains", "10.0.0.0/8", "10.1.2.3", "10.2.0.0/16"},
     0,
     "10.1.2.3 在 10.0.0.0/8 内\n10.2.0.0/16 在 10.0.0.0/8 内\n"},
    {{"contains_not_all"},
     {"contains", "10.0.0.0/8", "10.1.2.3", "0.0.0.0/0", "::1"},
     1,
     "10.1.2.3 在 10.0.0.0/8 内\n0.0.0.0/0 不在 10.0.0.0/8 内\n::1 不在 10.0.0.0/8 内\n"},
    {{"contains_quiet_yes"}, {"contains", "-q", "10.0.0.0/8", "10.9.9.9"}, 0, ""},
    {{"contains_quiet_no"}, {"contains", "--quiet", "10.0.0.0/8", "9.9.9.9"}, 1, ""},
    {{"contains_json"},
     {"contains", "2001:db8::/32", "2001:db8::1", "--json"},
     0,
     "{\"command\":\"contains\",\"prefix\":\"2001:db8::/32\",\"items\":[{\"item\":\"2001:db8::1\","
     "\"inside\":true}],\"allInside\":true}\n"},
};

class BlockAnswer : public testing::TestWithParam<BlockRow> {};

// Standard input always comes from a file, empty for most rows. A command that reads it, such as
// aggregate without operands, then meets its end at once instead of waiting on the test's own
// input.
TEST_P(BlockAnswer, PrintsTheFewestBlocks) {
    const auto& r = GetParam();
    TempFile input;
    std::ofstream(input.path(), std::ios::binary) << r.input;
    const CliRun run = cli(r.args, "< " + quoted(input.path()));
    // On a wrong status, standard error is printed beside the failure to show why.
    EXPECT_EQ(run.status, r.status) << run.err;
    EXPECT_EQ(run.out, r.out);
    // A command that succeeds writes nothing to standard error.
    EXPECT_EQ(run.err, "");
}

// rowName names each case, so a failure points to its row.
INSTANTIATE_TEST_SUITE_P(Table, BlockAnswer, testing::ValuesIn(kAnswers), rowName);

// Refusals: status 1 for a value the program rejects, 2 for a usage error, whose message starts
// with the program's name. Control characters in an operand come back escaped, ESC as \x1B. A bad
// line read from standard input is named by its number, here the second.
const BlockRow kRefusals[] = {
    {{"aggregate_host_bits"},
     {"aggregate", "10.0.0.1/8"},
     1,
     "“10.0.0.1/8”：网络前缀的主机位不为0，应为 10.0.0.0/8！"},
    {{"aggregate_bad_line"},
     {"aggregate"},
     1,
     "第2行：输入的网络前缀不合法！",
     "10.0.0.0/8\n10.0.0/8\n"},
    {{"range_backwards"},
     {"range", "10.0.0.9", "10.0.0.1"},
     1,
     "起始地址 10.0.0.9 大于结束地址 10.0.0.1！"},
    {{"range_families"},
     {"range", "10.0.0.1", "::1"},
     1,
     "起始地址与结束地址须同为IPv4或同为IPv6！"},
    {{"range_not_an_address"}, {"range", "10.0.0.1", "10.0.0.0/8"}, 1, "输入的IP不合法！"},
    {{"range_extra"},
     {"range", "10.0.0.1", "10.0.0.2", "10.0.0.3"},
     2,
     "pelmora-cli: 多余的参数 “10.0.0.3”"},
    {{"exclude_bad_sub"},
     {"exclude", "10.0.0.0/8", "x\x1b"},
     1,
     "“x\\x1B”：输入的网络前缀不合法！"},
    {{"contains_bad_item"},
     {"contains", "10.0.0.0/8", "10.0.0.300"},
     1,
     "“10.0.0.300”：输入的网络前缀不合法！"},
};

class BlockRefusal : public testing::TestWithParam<BlockRow> {};

// Only the first line of standard error is compared, so whatever follows the message does not
// matter.
TEST_P(BlockRefusal, SaysWhatIsWrong) {
    const auto& r = GetParam();
    TempFile input;
    std::ofstream(input.path(), std::ios::binary) << r.input;
    const CliRun run = cli(r.args, "< " + quoted(input.path()));
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines(run.err).at(0), r.out);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockRefusal, testing::ValuesIn(kRefusals), rowName);

// -q and -j together are a usage error, status 2, whatever their order against the operands.
TEST(ContainsQuiet, ExcludesJson) {
    const CliRun run = cli({"contains", "-q", "-j", "10.0.0.0/8", "10.0.0.1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines(run.err).at(0), "pelmora-cli: --json 与 --quiet 不能同用");
}

// Random prefixes, many overlapping: of 10.0.0.0/8 (/16 to /32) or of 2001:db8::/96 (/112 to
// /128).
std::vector<std::string> randomPrefixes(std::mt19937_64& random, int count, bool v6) {
    std::vector<std::string> prefixes;
    for (int i = 0; i < count; ++i) {
        // hostBits is 0 to 16, so the length is 16 to 32 for IPv4 and 112 to 128 for IPv6.
        const int hostBits = int(random() % 17);
        // Clearing the low hostBits keeps the prefix aligned. With hostBits 4, 0x12345678 becomes
        // 0x12345670. IPv4 prints only the low 24 bits under 10., and hostBits never passes 16, so
        // the alignment survives.
        const std::uint32_t value = std::uint32_t(random()) >> hostBits << hostBits;
        char text[64];
        if (v6)
            std::snprintf(text, sizeof text, "2001:db8::%x:%x/%d", value >> 16, value & 0xFFFF,
                          128 - hostBits);
        else
            std::snprintf(text, sizeof text, "10.%u.%u.%u/%d", (value >> 16) & 0xFF,
                          (value >> 8) & 0xFF, value & 0xFF, 32 - hostBits);
        prefixes.push_back(text);
    }
    return prefixes;
}

TEST(BlocksBesidePython, AggregateAndExcludeAgreeWithIpaddress) {
    if (!havePython()) GTEST_SKIP() << "python3 is needed for ipaddress";
    // A fixed seed gives the same prefixes on every run, so a failing round can be run again.
    std::mt19937_64 random(24);
    // Even rounds are IPv4 and odd rounds IPv6, with 1, 11, ... 191 prefixes.
    for (int round = 0; round < 20; ++round) {
        const bool v6 = round % 2 == 1;
        const auto prefixes = randomPrefixes(random, 1 + round * 10, v6);
        TempFile list;
        {
            std::ofstream file(list.path());
            for (const auto& p : prefixes)
                file << p << "\n";
        }
        // The script prints ipaddress's collapse of the list, then "--", then the parent with
        // every prefix inside it taken away, sorted. address_exclude only takes a subnet, so each
        // piece is first checked for overlap and containment.
        const std::string script =
            "import ipaddress,sys\n"
            "ps=[ipaddress.ip_network(l.strip()) for l in open(sys.argv[1])]\n"
            "for n in ipaddress.collapse_addresses(ps): print(n)\n"
            "parent=ipaddress.ip_network(sys.argv[2])\n"
            "left=[parent]\n"
            "for p in ps:\n"
            "  if not p.subnet_of(parent): continue\n"
            "  left=[r for l in left for r in ([l] if not p.overlaps(l) else"
            " ([] if l.subnet_of(p) else list(l.address_exclude(p))))]\n"
            "print('--')\n"
            "for n in sorted(left): print(n)\n";
        const std::string parent = v6 ? "2001:db8::/96" : "10.0.0.0/8";
        const CliRun python = shell("python3 -c " + quoted(script) + " " + quoted(list.path()) +
                                    " " + quoted(parent));
        const CliRun aggregate = cli({"aggregate"}, "< " + quoted(list.path()));
        const CliRun exclude = cli({"exclude", parent}, "< " + quoted(list.path()));
        // Both commands read the same file, and their outputs joined with "--" must match the
        // script's output byte for byte.
        EXPECT_EQ(aggregate.out + "--\n" + exclude.out, python.out) << "round " << round;
    }
}

} // namespace
