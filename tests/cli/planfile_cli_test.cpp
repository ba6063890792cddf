// pelmora-cli planfile as scripts use it: a plan file made, edited, shown and exported, its
// refusals, and many editors at once.
#include "tests/cli/cli_harness.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace pelmora::test;

// A plan file in a folder of its own, gone with the test.
class PlanFolder {
public:
    // mkdtemp replaces the XXXXXX in name with a unique suffix and creates the folder. The plan
    // file inside it is not created here, so each test's first planfile new makes it.
    PlanFolder() {
        char name[] = "/tmp/pelmora-planfile-XXXXXX";
        folder_ = mkdtemp(name);
        file_ = folder_ + "/net.pelplan";
    }
    // Removing the whole folder also takes any file a command left beside the plan.
    ~PlanFolder() { shell("rm -rf " + pelmora::test::quoted(folder_)); }
    const std::string& file() const { return file_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string file_;
};

// args is taken by value so that "planfile" can be put in front without touching the caller's
// vector. redirect is passed to cli unchanged as a shell suffix.
CliRun planfile(std::vector<std::string> args, const std::string& redirect = "") {
    args.insert(args.begin(), "planfile");
    return cli(args, redirect);
}

// Each step reads the file the previous step saved, so the order matters. Splitting "总部" by name
// needs the root created under that name, and each next must see the earlier splits and
// placements.
TEST(Planfile, KeepsAPlanAcrossCommands) {
    PlanFolder folder;
    const std::string& f = folder.file();
    EXPECT_EQ(planfile({"new", f, "10.20.0.0/16", "总部"}).status, 0);
    // Splitting the /16 into /24 gives 2^(24-16) = 256 blocks.
    EXPECT_EQ(planfile({"split", f, "总部", "/24"}).out, "已将 10.20.0.0/16 划分为 256 个 /24\n");
    // Three subnets are asked for, and the expected answer is four /26. Two more prefix bits are
    // the fewest that hold three, and they make four blocks.
    EXPECT_EQ(planfile({"split", f, "10.20.9.0/24", "3"}).out,
              "已将 10.20.9.0/24 划分为 4 个 /26\n");
    // The note's real newline comes back in show as the two characters \n, and the colour is shown
    // as #3366cc in lower case.
    EXPECT_EQ(planfile({"assign", f, "10.20.3.0/24", "楼C", "--vlan", "30", "--note", "一层\n机房",
                        "--colour", "#3366CC"})
                  .out,
              "已分配 10.20.3.0/24：楼C\n");
    EXPECT_EQ(planfile({"next", f, "10.20.0.0/16", "/26", "打印机"}).out, "10.20.0.0/26\n");
    EXPECT_EQ(planfile({"next", f, "10.20.0.0/16", "/25", "AP"}).out, "10.20.0.128/25\n");
    EXPECT_EQ(planfile({"show", f}).out,
              "10.20.0.0/16  总部  已用 448/65536（0.68%）\n"
              "  10.20.0.0/24  已用 192/256（75.00%）\n"
              "    10.20.0.0/26  打印机  已分配\n"
              "    10.20.0.64/26  空闲\n"
              "    10.20.0.128/25  AP  已分配\n"
              "  10.20.1.0/24 … 10.20.2.0/24  空闲 ×2\n"
              "  10.20.3.0/24  楼C  VLAN 30  #3366cc  备注：一层\\n机房  已分配\n"
              "  10.20.4.0/24 … 10.20.8.0/24  空闲 ×5\n"
              "  10.20.9.0/24  已用 0/256（0.00%）\n"
              "    10.20.9.0/26 … 10.20.9.192/26  空闲 ×4\n"
              "  10.20.10.0/24 … 10.20.255.0/24  空闲 ×246\n");
    EXPECT_EQ(planfile({"show", f, "10.20.0.0/24", "--free"}).out, "10.20.0.64/26\n");
    // --depth 0 keeps only the root's line.
    EXPECT_EQ(planfile({"show", f, "--depth", "0"}).out,
              "10.20.0.0/16  总部  已用 448/65536（0.68%）\n");
    // free accepts the name given at next, and answers with the prefix it released.
    EXPECT_EQ(planfile({"free", f, "打印机"}).out, "已释放 10.20.0.0/26\n");
    EXPECT_EQ(planfile({"join", f, "10.20.9.0/24"}).out, "已合并 10.20.9.0/24\n");
    // After 打印机 is freed, the two assigned networks left are AP and 楼C.
    EXPECT_EQ(planfile({"check", f}).out, "规划文件无误：1 个网络，4 个已记录的网络，2 个已分配\n");
}

// On an IPv6 plan split into /48, next for a /64 is expected at 2001:db8::/64, the start of the
// first /48. The JSON gives that block both as "block" and in "placed".
TEST(Planfile, NextAnswersInJson) {
    PlanFolder folder;
    planfile({"new", folder.file(), "2001:db8::/32"});
    planfile({"split", folder.file(), "2001:db8::/32", "/48"});
    const CliRun run = planfile({"next", folder.file(), "2001:db8::/32", "/64", "lab", "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"command\":\"planfile\",\"action\":\"next\",\"file\":\"" + folder.file() +
                           "\",\"node\":\"2001:db8::/32\",\"block\":\"2001:db8::/64\",\"placed\":"
                           "[{\"prefix\":\"2001:db8::/64\",\"name\":\"lab\"}]}\n");
}

// message is compared with the start of standard error only, so a row can pin down a refusal
// without the variable tail after it.
struct RefusalRow : NamedRow {
    std::vector<std::string> args; // after "planfile"; FILE stands for the plan file
    int status;
    std::string message; // the start of standard error
};

const RefusalRow kRefusals[] = {
    {{"exists_already"}, {"new", "FILE", "10.0.0.0/8"}, 1, "规划文件 “"},
    {{"host_bits_set"},
     {"add", "FILE", "10.1.0.1/16"},
     1,
     "网络前缀的主机位不为0，应为 10.1.0.0/16！"},
    {{"overlapping_root"}, {"add", "FILE", "10.20.5.0/24"}, 1, "10.20.5.0/24 与规划中已有的网络"},
    {{"no_such_node"}, {"split", "FILE", "楼Z", "/24"}, 1, "规划中没有名为 楼Z 的网络"},
    {{"no_such_node_typed_with_escape"},
     {"free", "FILE", "a\x1b[2J"},
     1,
     "规划中没有名为 a\\x1B[2J 的网络"},
    {{"not_a_node_of_the_plan"},
     {"free", "FILE", "10.20.0.0/17"},
     1,
     "10.20.0.0/17 不是规划中的网络"},
    {{"no_room_for_next"},
     {"next", "FILE", "10.20.3.0/24", "/26", "x"},
     1,
     "10.20.3.0/24 中已没有空闲的 /26"},
    {{"join_named_children"}, {"join", "FILE", "10.20.0.0/16"}, 1, "10.20.0.0/16 下的子网仍有"},
    {{"name_with_escape"},
     {"assign", "FILE", "10.20.4.0/24", "a\x1b[2J"},
     1,
     "名称须为不含控制字符"},
    {{"vlan_out_of_range"},
     {"assign", "FILE", "10.20.4.0/24", "a", "--vlan", "4095"},
     1,
     "VLAN须在1到4094之间"},
    {{"colour_malformed"},
     {"assign", "FILE", "10.20.4.0/24", "a", "--colour", "red"},
     1,
     "颜色须写作"},
    {{"split_too_many"}, {"split", "FILE", "10.20.4.0/24", "1000"}, 1, "输入的子网数过多！"},
    {{"unknown_action"}, {"rename", "FILE", "x"}, 2, "pelmora-cli: 未知的 planfile 操作 “rename”"},
    {{"next_without_length"}, {"next", "FILE", "10.20.0.0/16", "x", "y"}, 2, "pelmora-cli: 用法"},
    {{"missing_file"},
     {"show", "/nonexistent/x.pelplan"},
     1,
     "无法读取规划文件 “/nonexistent/x.pelplan”：No such file"},
    {{"export_without_format"}, {"export", "FILE"}, 2, "pelmora-cli: 用法"},
};

class PlanfileRefusals : public testing::TestWithParam<RefusalRow> {};

// The file is read before the refused command and must be byte-identical after it, and "FILE" in a
// row is swapped for the real path.
TEST_P(PlanfileRefusals, SayWhyAndChangeNothing) {
    PlanFolder folder;
    const std::string& f = folder.file();
    planfile({"new", f, "10.20.0.0/16"});
    planfile({"split", f, "10.20.0.0/16", "/24"});
    planfile({"assign", f, "10.20.3.0/24", "楼C"});
    const std::string before = readFile(f);
    std::vector<std::string> args = GetParam().args;
    for (auto& arg : args)
        if (arg == "FILE") arg = f;
    const CliRun run = planfile(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err.substr(0, GetParam().message.size()), GetParam().message) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a control byte reached the terminal";
    EXPECT_EQ(readFile(f), before);
}

INSTANTIATE_TEST_SUITE_P(Planfile, PlanfileRefusals, testing::ValuesIn(kRefusals), rowName);

// The file is written by hand with VLAN 5000. The fault must be located by the path
// /networks/0/vlan both in the Chinese text on standard error and in the English of the JSON on
// standard output.
TEST(Planfile, RefusesABrokenFileNamingWhere) {
    PlanFolder folder;
    std::ofstream(folder.file()) << R"({"format":"pelmora-plan","version":1,"networks":[)"
                                    R"({"prefix":"10.0.0.0/8","vlan":5000}]})";
    const CliRun run = planfile({"next", folder.file(), "10.0.0.0/8", "/24", "x", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("规划文件有误（/networks/0/vlan）：VLAN须在1到4094之间"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"kind\":\"refusal\""), std::string::npos);
    EXPECT_NE(run.out.find("the plan file is wrong at /networks/0/vlan: a VLAN is 1 to 4094\""),
              std::string::npos)
        << run.out;
}

TEST(Planfile, ImportRefusesEveryFaultAtOnce) {
    PlanFolder folder;
    const std::string& f = folder.file();
    planfile({"new", f, "10.0.0.0/16"});
    const CliRun fromInput = cli({"planfile", "import", f, "-"}, "", "printf '10.0.0.0/24,x\\n' |");
    EXPECT_EQ(fromInput.out, "已导入 1 个前缀\n") << fromInput.err;
    TempFile list;
    std::ofstream(list.path())
        << "# prefix,name\n10.0.1.0/24,ok\n\n10.0.0.0/25,y\n10.99.0.0/16,z\n";
    const std::string kept = readFile(f);
    const CliRun refused = planfile({"import", f, list.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "导入被拒绝，未做任何修改。以下前缀有问题：\n"
                           "  10.0.0.0/25：与已分配的 10.0.0.0/24（x） 重叠\n"
                           "  10.99.0.0/16：不在规划的任何网络内\n");
    EXPECT_EQ(readFile(f), kept);
}

// The CSV export opens with a UTF-8 byte order mark and ends each row with CRLF. A name starting
// with "=" gets a leading apostrophe and is quoted with its inner quotes doubled. The /30 shows 4
// addresses and 2 usable hosts, with the gateway equal to the first host.
TEST(Planfile, ExportKeepsFormulasOutOfSpreadsheets) {
    PlanFolder folder;
    const std::string& f = folder.file();
    planfile({"new", f, "192.168.1.0/30", "=HYPERLINK(\"x\")"});
    EXPECT_EQ(planfile({"export", f, "--csv"}).out,
              "\xEF\xBB\xBF子网,名称,备注,VLAN,颜色,地址数,可用主机数,网关,第一个可用主机,"
              "最后一个可用主机,广播地址,状态,层级\r\n"
              "192.168.1.0/30,\"'=HYPERLINK(\"\"x\"\")\",,,,4,2,192.168.1.1,192.168.1.1,"
              "192.168.1.2,192.168.1.3,空闲,1\r\n");
    // In Markdown the pipe in the name is escaped, the angle brackets become HTML entities and the
    // newline becomes <br>. at(2) is the first data row after the header and separator lines.
    planfile({"assign", f, "192.168.1.0/30", "a|b", "--note", "<b>1\n2"});
    EXPECT_EQ(lines(planfile({"export", f, "--md"}).out).at(2),
              "| 192.168.1.0/30 | a\\|b | &lt;b&gt;1<br>2 |  |  | 4 | 2 | 192.168.1.1 | "
              "192.168.1.1 | 192.168.1.2 | 192.168.1.3 | 已分配 | 1 |");
}

// The mode is set to 0640 after the file is made, so the next save must carry it over. Afterwards
// ls -A must list only net.pelplan, so no file used while saving may be left behind.
TEST(Planfile, SavingKeepsTheFilesMode) {
    PlanFolder folder;
    const std::string& f = folder.file();
    planfile({"new", f, "10.0.0.0/8"});
    chmod(f.c_str(), 0640);
    EXPECT_EQ(planfile({"next", f, "10.0.0.0/8", "/24", "a"}).status, 0);
    struct stat after {};
    stat(f.c_str(), &after);
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    EXPECT_EQ(shell("ls -A " + pelmora::test::quoted(folder.folder())).out, "net.pelplan\n")
        << "a staging file was left";
}

// Fifty scripts asking for the next /28 at the same moment: each gets its own block, and the
// file holds all fifty.
TEST(Planfile, FiftyConcurrentNextsLoseNothing) {
    // Fifty background processes run at once, and wait holds the shell until all have exited. Each
    // prints one block. A set of 50 distinct lines proves no block was handed out twice. check
    // must count 51 recorded networks (the root plus the 50) with 50 assigned.
    PlanFolder folder;
    const std::string& f = folder.file();
    planfile({"new", f, "10.50.0.0/16"});
    std::string script = "for i in $(seq 50); do " + pelmora::test::quoted(PELMORA_CLI) +
                         " planfile next " + pelmora::test::quoted(f) +
                         " 10.50.0.0/16 /28 host$i & done; wait";
    const CliRun run = shell(script);
    const auto blocks = lines(run.out);
    ASSERT_EQ(blocks.size(), 50u) << run.out;
    EXPECT_EQ(std::set<std::string>(blocks.begin(), blocks.end()).size(), 50u);
    const CliRun check = planfile({"check", f});
    EXPECT_EQ(check.out, "规划文件无误：1 个网络，51 个已记录的网络，50 个已分配\n");
    for (const std::string& block : blocks)
        EXPECT_NE(readFile(f).find("\"" + block + "\""), std::string::npos) << block;
}

// Only the exit status is checked: split given --force is a command-line fault, exit 2.
TEST(Planfile, OptionsOfPlanfileAreRefusedElsewhere) {
    const CliRun run = cli({"split", "10.0.0.0/8", "4", "--force"});
    EXPECT_EQ(run.status, 2);
}

} // namespace
