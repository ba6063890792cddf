// Whatever bytes a need's name holds, pelmora-cli's output keeps its shape: text rows keep
// their columns and nothing reaches the terminal raw, CSV cells never run as formulas and read
// back as the names typed.
#include "tests/cli/cli_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using namespace pelmora::test;

// Names of every kind a file may hand over, one need of 1 host each: an escape sequence, a
// tab, a quoted line break, a NUL, a byte that is no UTF-8, a formula, a name that starts
// with "'=" (written '' in a needs file, as the program's CSV writes it) and a calculation.
using namespace std::string_literals;
const std::string kHostileNeeds = "\"\x1b[2J\",1\n"
                                  "\"a\tb\",1\n"
                                  "\"x\ny\",1\n"
                                  "n\0ul,1\n"
                                  "bad\xff,1\n"
                                  "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",1\n"
                                  "''=already,1\n"
                                  "-2+3,1\n"s;

class HostileNames : public testing::Test {
protected:
    void SetUp() override { std::ofstream(needs_.path(), std::ios::binary) << kHostileNeeds; }
    std::string needsPath() const { return needs_.path(); }

private:
    TempFile needs_;
};

bool validUtf8(const std::string& text) {
    return shell("printf %s " + quoted(text) + " | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1")
               .status == 0;
}

TEST_F(HostileNames, TextRowsKeepTheirColumnsAndNothingReachesTheTerminalRaw) {
    const CliRun run = cli({"vlsm", "10.0.0.0/24", "--needs", needsPath()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 2 + 8 + 3u) << run.out; // network, titles, 8 needs, blank, 2 more
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), '\t'), 9) << rows[i];
    EXPECT_EQ(rows[2].substr(0, 8), "\\x1B[2J\t");
    EXPECT_EQ(rows[3].substr(0, 5), "a\\tb\t");
    EXPECT_EQ(rows[4].substr(0, 5), "x\\ny\t");
    EXPECT_EQ(rows[5].substr(0, 8), "n\\x00ul\t");
    EXPECT_EQ(rows[6].substr(0, 8), "bad\\xFF\t");
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_TRUE(validUtf8(run.out));
}

TEST_F(HostileNames, JsonEscapesControlsAndReplacesStrayBytes) {
    const CliRun run = cli({"vlsm", "10.0.0.0/24",
                            "a\xc2\x9b"
                            "1m=1",
                            "--needs", needsPath(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"name\":\"a\\u009b1m\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"name\":\"\\u001b[2J\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"name\":\"n\\u0000ul\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"name\":\"bad\xEF\xBF\xBD\""), std::string::npos) << run.out;
    EXPECT_TRUE(validUtf8(run.out));
}

TEST_F(HostileNames, TheDoesNotFitMessageEscapesNamesToo) {
    const CliRun run = cli({"vlsm", "10.0.0.0/30", "--needs", needsPath()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a\\tb（1台主机"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("x\\ny（1台主机"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_TRUE(validUtf8(run.err));
}

TEST_F(HostileNames, CsvGuardsFormulasAndReadsBackAsTheNamesTyped) {
    TempFile csv;
    const CliRun written =
        cli({"vlsm", "10.0.0.0/24", "--needs", needsPath(), "--csv"}, "> " + quoted(csv.path()));
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string file = readFile(csv.path());
    EXPECT_NE(file.find("\r\n\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",1,"), std::string::npos)
        << file;
    EXPECT_NE(file.find("\r\n''=already,1,"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n'-2+3,1,"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nn\\x00ul,1,"), std::string::npos) << file;
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_TRUE(validUtf8(file));

    // The CSV is a needs file as it stands: the names come back as typed, but for the
    // control characters and the stray byte, which stay as the file has them.
    const CliRun again = cli({"vlsm", "10.0.0.0/24", "--needs", csv.path(), "--json"});
    ASSERT_EQ(again.status, 0) << again.err;
    if (!havePython()) GTEST_SKIP() << "python3 is needed to read the JSON back";
    EXPECT_EQ(python(again.out, "print('|'.join(s['name'] for s in d['subnets']))"),
              "\\x1B[2J|a\tb|x\ny|n\\x00ul|bad\xEF\xBF\xBD|=HYPERLINK(\"http://x\",\"y\")|"
              "'=already|-2+3\n");
}

TEST(NeedsFiles, EachIsReadInOrderAndADashNameIsAFile) {
    TempFile first, dash;
    std::ofstream(first.path()) << "a,1\n";
    const std::string dir = dash.path() + ".d";
    ASSERT_EQ(shell("mkdir " + quoted(dir) + " && printf 'b,2\\r' > " + quoted(dir) + "/-j").status,
              0);
    const CliRun run =
        shell("cd " + quoted(dir) + " && printf 'c\\t3\\r\\n' | " + quoted(PELMORA_CLI) +
              " vlsm 10.0.0.0/24 --needs " + quoted(first.path()) + " --needs -j --needs=- 0>&0");
    shell("rm -r " + quoted(dir));
    EXPECT_EQ(run.status, 0);
    const auto rows = lines(run.out);
    ASSERT_GE(rows.size(), 5u) << run.out;
    EXPECT_EQ(rows[2].substr(0, 2), "a\t");
    EXPECT_EQ(rows[3].substr(0, 2), "b\t");
    EXPECT_EQ(rows[4].substr(0, 2), "c\t");
}

} // namespace
