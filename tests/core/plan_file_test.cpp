// The plan file: what it looks like, what survives a save, and every refusal with where it is.
#include "core/plan_edits.h"
#include "core/plan_file.h"
#include "core/plan_storage.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace pelmora;

namespace {

// The exact bytes writePlan produces for this plan: two-space indent, keys in a fixed order, and a
// trailing newline. It has an IPv4 root that is split, with stored children, and an IPv6 root that
// is split with no stored children.
const std::string kExample = R"({
  "format": "pelmora-plan",
  "version": 1,
  "networks": [
    {
      "prefix": "10.20.0.0/16",
      "name": "总部",
      "note": "二层楼\n机房在一楼",
      "colour": "#3366cc",
      "split": 24,
      "children": [
        {
          "prefix": "10.20.3.0/24",
          "name": "楼C",
          "vlan": 30,
          "status": "assigned"
        },
        {
          "prefix": "10.20.9.0/24",
          "children": [
            {
              "prefix": "10.20.9.64/26",
              "name": "打印机",
              "status": "assigned"
            }
          ]
        }
      ]
    },
    {
      "prefix": "2001:db8::/32",
      "split": 64
    }
  ]
}
)";

// Reading and writing again must give the same bytes, so kExample's layout is the format itself.
TEST(PlanFile, WritesWhatItReadsByteForByte) {
    const auto plan = readPlan(kExample);
    // On a refusal the problem's message is printed before the test stops.
    ASSERT_TRUE(std::holds_alternative<Plan>(plan)) << std::get<PlanFileProblem>(plan).message();
    EXPECT_EQ(writePlan(std::get<Plan>(plan)), kExample);
}

TEST(PlanFile, KeepsWhatANewerVersionAdded) {
    const std::string newer = R"({"version":1,"format":"pelmora-plan","zone":{"b":[1,2],"a":"x"},
        "networks":[{"prefix":"10.0.0.0/8","owner":{"team":"网络组"},"name":"n"}]})";
    const auto plan = readPlan(newer);
    ASSERT_TRUE(std::holds_alternative<Plan>(plan)) << std::get<PlanFileProblem>(plan).message();
    // Unknown keys survive: zone and owner come back after the known keys; format is written
    // before version though read after it; and zone's own keys are written in sorted order, a
    // before b.
    EXPECT_EQ(writePlan(std::get<Plan>(plan)), R"({
  "format": "pelmora-plan",
  "version": 1,
  "zone": {
    "a": "x",
    "b": [
      1,
      2
    ]
  },
  "networks": [
    {
      "prefix": "10.0.0.0/8",
      "name": "n",
      "owner": {
        "team": "网络组"
      }
    }
  ]
}
)");
}

TEST(PlanFile, PutsChildrenInOrder) {
    const auto plan = readPlan(R"({"format":"pelmora-plan","version":1,"networks":[
        {"prefix":"10.1.0.0/16"},{"prefix":"10.0.0.0/16","children":[
        {"prefix":"10.0.128.0/17","status":"assigned"},{"prefix":"10.0.0.0/24"}]}]})");
    ASSERT_TRUE(std::holds_alternative<Plan>(plan));
    const auto& roots = std::get<Plan>(plan).roots();
    EXPECT_EQ(formatPrefix(roots[0]->prefix), "10.0.0.0/16");
    EXPECT_EQ(formatPrefix(roots[0]->children[0]->prefix), "10.0.0.0/24");
}

// path is where in the file the fault lies, as in /networks/1/prefix, and is empty for faults of
// the whole text; chinese only has to start the refusal's Chinese text.
struct RefusalRow : test::NamedRow {
    std::string text;
    std::string path;
    std::string chinese; // the start of the reason
};

// Wraps network objects in a file whose format and version are accepted, so each row faults only
// in its networks.
std::string network(const std::string& members) {
    return R"({"format":"pelmora-plan","version":1,"networks":[)" + members + "]}";
}

// A child equal to its parent is refused as not inside it, and a split no longer than the network
// is refused at split. The 400 '[' row is refused for its nesting depth, with no path.
const RefusalRow kRefusals[] = {
    {{"not_json"}, "{\"format\":", "", "不是有效的 JSON"},
    {{"not_utf8"}, "{\"format\":\"\xFF\"}", "", "不是有效的 JSON"},
    {{"not_an_object"}, "[]", "", "应为 JSON 对象"},
    {{"other_format"}, R"({"format":"x","version":1})", "/format", "不是 Pelmora 规划文件"},
    {{"newer_major_version"},
     R"({"format":"pelmora-plan","version":2,"networks":[]})",
     "/version",
     "文件版本为 2"},
    {{"version_not_a_number"},
     R"({"format":"pelmora-plan","version":"1"})",
     "/version",
     "应为整数"},
    {{"overlapping_roots"},
     network(R"({"prefix":"10.0.0.0/8"},{"prefix":"10.1.0.0/16"})"),
     "/networks/1/prefix",
     "与 10.0.0.0/8 重叠"},
    {{"host_bits_set"},
     network(R"({"prefix":"10.0.0.1/8"})"),
     "/networks/0/prefix",
     "网络前缀的主机位不为0"},
    {{"not_a_prefix"},
     network(R"({"prefix":"10.0.0.0/33"})"),
     "/networks/0/prefix",
     "输入的网络前缀不合法"},
    {{"missing_prefix"}, network(R"({"name":"x"})"), "/networks/0", "缺少 prefix"},
    {{"child_outside_parent"},
     network(R"({"prefix":"10.0.0.0/16","children":[{"prefix":"10.1.0.0/24"}]})"),
     "/networks/0/children/0/prefix",
     "不在上级网络 10.0.0.0/16 内"},
    {{"child_equal_to_parent"},
     network(R"({"prefix":"10.0.0.0/16","children":[{"prefix":"10.0.0.0/16"}]})"),
     "/networks/0/children/0/prefix",
     "不在上级网络"},
    {{"child_overlapping_sibling"},
     network(R"({"prefix":"10.0.0.0/16","children":[{"prefix":"10.0.0.0/24"},)"
             R"({"prefix":"10.0.0.0/25"}]})"),
     "/networks/0/children/1/prefix",
     "与 10.0.0.0/24 重叠"},
    {{"child_not_of_the_split_length"},
     network(R"({"prefix":"10.0.0.0/16","split":24,"children":[{"prefix":"10.0.0.0/25"}]})"),
     "/networks/0/children/0/prefix",
     "上级网络等分为 /24"},
    {{"split_too_short"},
     network(R"({"prefix":"10.0.0.0/16","split":16})"),
     "/networks/0/split",
     "等分长度"},
    {{"vlan_out_of_range"},
     network(R"({"prefix":"10.0.0.0/16","vlan":4095})"),
     "/networks/0/vlan",
     "VLAN须在1到4094之间"},
    {{"vlan_not_whole"},
     network(R"({"prefix":"10.0.0.0/16","vlan":10.5})"),
     "/networks/0/vlan",
     "应为整数"},
    {{"colour_malformed"},
     network(R"({"prefix":"10.0.0.0/16","colour":"red"})"),
     "/networks/0/colour",
     "颜色"},
    {{"status_unknown"},
     network(R"({"prefix":"10.0.0.0/16","status":"used"})"),
     "/networks/0/status",
     "状态须为"},
    {{"assigned_with_children"},
     network(R"({"prefix":"10.0.0.0/16","status":"assigned","split":17})"),
     "/networks/0/status",
     "只有未划分的子网"},
    {{"name_with_control"},
     network(R"({"prefix":"10.0.0.0/16","name":"a\u001b[2J"})"),
     "/networks/0",
     "名称须为"},
    {{"nesting_too_deep"}, std::string(400, '['), "", "嵌套超过300层"},
};

class PlanFileRefusals : public testing::TestWithParam<RefusalRow> {};

TEST_P(PlanFileRefusals, NameWhereAndWhat) {
    const auto result = readPlan(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<PlanFileProblem>(result));
    const auto& problem = std::get<PlanFileProblem>(result);
    EXPECT_EQ(problem.path, GetParam().path);
    // Only as many characters as the row gives are compared, so the rest of the reason may name
    // limits and values freely.
    EXPECT_EQ(problem.chinese.substr(0, GetParam().chinese.size()), GetParam().chinese)
        << problem.chinese;
    // Every refusal must also carry English text.
    EXPECT_FALSE(problem.english.empty());
}

INSTANTIATE_TEST_SUITE_P(PlanFile, PlanFileRefusals, testing::ValuesIn(kRefusals), test::rowName);

TEST(PlanFile, RefusesNetworksNestedPast128Levels) {
    // A /0 split one bit at a time: 129 levels of networks in 2001::/0's chain.
    std::string text = R"({"format":"pelmora-plan","version":1,"networks":[)";
    std::string close;
    // Lengths 0 to 128 make 129 nested networks, ::/0 down to ::/128, each the only child of the
    // one before; the /128 opens no children array.
    for (int length = 0; length <= 129 && length <= 128; ++length) {
        const std::string prefix = length == 0 ? "::/0" : "::/" + std::to_string(length);
        text += R"({"prefix":")" + prefix + "\"" + (length < 128 ? R"(,"children":[)" : "");
        // Closers go in front of the earlier ones, so the innermost network closes first: after
        // the loop, close is "}" followed by 128 "]}".
        close = (length < 128 ? "]}" : "}") + close;
    }
    // The last "]}" closes the networks array and the file.
    text += close + "]}";
    const auto result = readPlan(text);
    ASSERT_TRUE(std::holds_alternative<PlanFileProblem>(result));
    EXPECT_EQ(std::get<PlanFileProblem>(result).chinese, "网络层级超过128层");
}

TEST(PlanFile, RefusesFilesOver64MB) {
    // One byte over the limit, all spaces: spaces alone are not a JSON value, so getting the size
    // message shows the size is checked before the text is parsed.
    const std::string big(kMaxPlanFileBytes + 1, ' ');
    const auto result = readPlan(big);
    ASSERT_TRUE(std::holds_alternative<PlanFileProblem>(result));
    EXPECT_EQ(std::get<PlanFileProblem>(result).chinese, "文件超过64 MB");
}

TEST(PlanFile, MessageNamesThePath) {
    const PlanFileProblem problem{"/networks/0/vlan", "VLAN须在1到4094之间", "a VLAN is 1 to 4094"};
    // message() puts the path in full-width parentheses after a fixed Chinese heading, then the
    // reason.
    EXPECT_EQ(problem.message(), "规划文件有误（/networks/0/vlan）：VLAN须在1到4094之间");
}

// A save stopped by its caller (取消 in the window) at any point before the file is in place:
// the earlier file as it was, and nothing beside it.
struct StoppedWrite : test::NamedRow {
    // The callback returns done < stopAt, so the first report of at least stopAt bytes stops the
    // write; 5 << 20 is the whole 5 MiB, so the last row stops only at the final report.
    std::size_t stopAt; // the first progress report answered with false
};
const StoppedWrite kStoppedWrites[] = {
    {{"first_megabyte"}, 1},
    {{"midway"}, 3 << 20},
    {{"after_the_flush"}, 5 << 20},
};
class StoppedWrites : public testing::TestWithParam<StoppedWrite> {};

TEST_P(StoppedWrites, LeaveTheEarlierFileAlone) {
    namespace fs = std::filesystem;
    // A random number in the folder's name, so the one-entry check below counts only this test's
    // files.
    const fs::path folder =
        fs::temp_directory_path() / ("pelmora-stopped-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const std::string path = (folder / "plan.pelplan").string();
    // Success is the bool alternative; this makes the file the stopped write must leave alone.
    ASSERT_TRUE(std::holds_alternative<bool>(writeFileAtomically(path, "earlier", false)));
    std::size_t lastReport = 0;
    const auto written =
        writeFileAtomically(path, std::string(5 << 20, 'x'), false, [&](std::size_t done) {
            lastReport = done;
            return done < GetParam().stopAt;
        });
    ASSERT_TRUE(std::holds_alternative<StorageError>(written));
    // A stop asked for by the caller is reported as a StorageError whose error is ECANCELED.
    EXPECT_EQ(std::get<StorageError>(written).error, ECANCELED);
    // The write did reach the report that stopped it.
    EXPECT_GE(lastReport, GetParam().stopAt);
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), "earlier");
    // Only plan.pelplan remains in the folder: nothing the write made beside it is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}
INSTANTIATE_TEST_SUITE_P(PlanStorage, StoppedWrites, testing::ValuesIn(kStoppedWrites),
                         test::rowName);

#ifndef _WIN32
// A writer killed while it writes (SIGKILL: nothing of its own runs) leaves the earlier file as
// it was and nothing beside it, where the file system has unnamed files; a new file is made
// only whole, and never over one that exists.
TEST(PlanStorage, AKilledWriterLeavesOnlyTheEarlierFile) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("pelmora-killed-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const std::string path = (folder / "plan.pelplan").string();
    ASSERT_TRUE(std::holds_alternative<bool>(writeFileAtomically(path, "earlier", true)));
    // With the third argument true, the first write creates the file, and a second one onto the
    // same path is refused with exists set, leaving "earlier" in place.
    const auto again = writeFileAtomically(path, "later", true);
    ASSERT_TRUE(std::holds_alternative<StorageError>(again));
    EXPECT_TRUE(std::get<StorageError>(again).exists);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child kills itself at its first progress report, so no cleanup of the write can run;
        // _exit is reached only if no report came, and it skips the test framework's exit handlers
        // in the child.
        writeFileAtomically(path, std::string(5 << 20, 'x'), false, [](std::size_t) {
            ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The parent must see the child ended by a signal, not by _exit.
    EXPECT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // Exactly one entry, the earlier file, with its earlier contents.
    EXPECT_EQ(left, std::vector<std::string>{"plan.pelplan"});
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), "earlier");
    fs::remove_all(folder);
}
#endif

struct SignatureRow : test::NamedRow {
    // Four values compared with kRead: the first is the size, -1 once the file is gone, and the
    // last is when the check is made.
    FileSignature now; // against a file read at 100,000 ms, last changed at 50,000 ms
    bool proven;
};

constexpr FileSignature kRead{5000, 50000, 50000, 100000};

// A change in the size or in either middle value is enough to deny the proof; in renamed_over only
// the third value moved.
const SignatureRow kSignatureRows[] = {
    {{"unchanged"}, {5000, 50000, 50000, 160000}, true},
    {{"another_size"}, {5001, 50000, 50000, 160000}, false},
    {{"written_again"}, {5000, 161000, 161000, 162000}, false},
    {{"renamed_over_with_its_times_kept"}, {5000, 50000, 161000, 162000}, false},
    {{"gone"}, {-1, 0, 0, 162000}, false},
};

class FileSignatures : public testing::TestWithParam<SignatureRow> {};

TEST_P(FileSignatures, ProveAFileUnchanged) {
    EXPECT_EQ(provenUnchanged(kRead, GetParam().now), GetParam().proven);
}

INSTANTIATE_TEST_SUITE_P(PlanStorage, FileSignatures, testing::ValuesIn(kSignatureRows),
                         test::rowName);

// Read in the tick of its last change, a file may change again in that tick with its times
// as they were: only its bytes can tell.
TEST(PlanStorage, AFileReadJustAfterAChangeIsNotProvenByItsTimes) {
    // Read at 100,000 ms, a change 1,999 ms or less before the read is not trusted even when every
    // value is the same; at 97,999, 2,001 ms before, it is.
    for (const std::int64_t changed : {100000, 99000, 98001}) {
        const FileSignature read{5000, changed, changed, 100000};
        EXPECT_FALSE(provenUnchanged(read, read)) << changed;
    }
    const FileSignature settled{5000, 97999, 97999, 100000};
    EXPECT_TRUE(provenUnchanged(settled, settled));
}

} // namespace
