// Every example of pelmora-cli(1) runs as it stands: exit status 0, an answer on standard
// output and nothing on standard error.
#include "tests/cli/cli_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pelmora::test;

// The "$ " lines of the EXAMPLES section, with roff's escapes for - and \ undone.
std::vector<std::string> examples(const std::string& page) {
    std::vector<std::string> commands;
    bool inExamples = false;
    for (const std::string& line : lines(page)) {
        if (line.starts_with(".SH")) inExamples = line == ".SH EXAMPLES";
        if (!inExamples || !line.starts_with("$ ")) continue;
        std::string command;
        for (std::size_t i = 2; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() &&
                (line[i + 1] == '-' || line[i + 1] == 'e')) {
                command += line[++i] == '-' ? '-' : '\\';
                continue;
            }
            command += line[i];
        }
        commands.push_back(command);
    }
    return commands;
}

TEST(ManPageExamples, EachRunsAsItStands) {
    const auto commands = examples(readFile(PELMORA_CLI_MAN_PAGE));
    ASSERT_GE(commands.size(), 8u);
    const std::string folder =
        std::string(PELMORA_CLI).substr(0, std::string(PELMORA_CLI).rfind('/'));
    // The examples build on each other (a plan file made, then edited) in a folder of their own.
    char work[] = "/tmp/pelmora-man-examples-XXXXXX";
    ASSERT_NE(mkdtemp(work), nullptr);
    for (const std::string& command : commands) {
        TempFile err;
        const CliRun run = shell("cd " + quoted(work) + " && PATH=" + quoted(folder) +
                                 ":\"$PATH\" LC_ALL=zh_CN.UTF-8 sh -c " + quoted(command) + " 2>" +
                                 quoted(err.path()));
        EXPECT_EQ(run.status, 0) << command;
        // An example that writes a file says nothing.
        if (command.find('>') == std::string::npos) {
            EXPECT_NE(run.out, "") << command;
        }
        EXPECT_EQ(readFile(err.path()), "") << command;
    }
    shell("rm -rf " + quoted(work));
}

} // namespace
