// Text from outside on its way out: to a terminal, and into CSV cells that read back as
// they were written.
#include "core/csv_cell.h"
#include "core/csv_records.h"
#include "core/terminal_text.h"
#include "core/utf8.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace pelmora;

namespace {

// text goes to terminalText; shown is the escaped form expected back.
struct ShownRow : test::NamedRow {
    std::string text, shown;
};

// Controls, a C1 control, the bidirectional override and bytes that are not UTF-8 each become a
// visible escape, and a literal backslash is doubled so it can't pass for one. The NUL row gives
// its length so the embedded zero is kept, and the c1_control literal is split so "1" isn't taken
// into the \x9b escape.
const ShownRow kShownRows[] = {
    {{"plain_and_chinese_kept"}, "销售 A-1", "销售 A-1"},
    {{"escape_sequence"}, "\x1b[2J", "\\x1B[2J"},
    {{"tab_line_breaks"}, "a\tb\nc\rd", "a\\tb\\nc\\rd"},
    {{"nul_bell_del"}, std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7F"},
    {{"c1_control"},
     "a\xc2\x9b"
     "1m",
     "a\\u009B1m"},
    {{"bidi_override"}, "x\xe2\x80\xaey", "x\\u202Ey"},
    {{"invalid_bytes"}, "\xff\xe4\xb8", "\\xFF\\xE4\\xB8"},
    {{"backslash_doubled"}, "a\\x1B", "a\\\\x1B"},
};

class TerminalText : public testing::TestWithParam<ShownRow> {};

TEST_P(TerminalText, EscapesWhatATerminalWouldObey) {
    EXPECT_EQ(terminalText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalText, testing::ValuesIn(kShownRows), test::rowName);

// unfinishedUtf8Tail gives how many trailing bytes start a character not yet complete: "a\xe7\xbd"
// ends two bytes into a three-byte character and gives 2, while a whole character, stray
// continuations or a byte that cannot lead give 0.
TEST(Utf8Tail, HoldsBackOnlyACharacterThatMoreBytesCouldFinish) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"ab", 0},
        {"a网", 0},
        {"a\xe7", 1},        // the lead of a three-byte character
        {"a\xe7\xbd", 2},    // and one of its continuations
        {"\xf0\x9f\x98", 3}, // three of four
        {"\xf0\x9f\x98\x80", 0},
        {"\xc3", 1},
        {"\x80\x80\x80", 0}, // continuations without a lead: never finished
        {"a\xff", 0},
        {"\xc0", 0}, // overlong leads start no character
    };
    // PrintToString shows the failing case with its bytes escaped.
    for (const auto& [text, tail] : cases)
        EXPECT_EQ(unfinishedUtf8Tail(text), tail) << testing::PrintToString(text);
}

TEST(CsvCell, FormulasAreGuardedAndEveryCellReadsBackAsWritten) {
    const std::string names[] = {
        "=HYPERLINK(\"http://x\",\"y\")",
        "+1",
        "-2",
        "@SUM(A1)",
        "\tx",
        "\rx",
        "'=x",
        "''-y",
        "'plain",
        "a,b",
        "a\"b",
        "line\nbreak",
        "cr\r\nlf",
        "plain",
        "中文",
        "",
        "'",
        "a=b",
    };
    std::string csv;
    // Each name is the first cell of a record ending ",1\r\n", so a line break in a name that
    // split the record would show as a wrong field count or an extra record.
    for (const std::string& name : names) {
        appendCsvCell(csv, name);
        csv += ",1\r\n";
    }
    CsvRecords records(csv);
    CsvRecord record;
    for (const std::string& name : names) {
        ASSERT_TRUE(records.next(record)) << name;
        ASSERT_EQ(record.fields.size(), 2u) << name;
        const std::string_view cell = record.fields[0];
        // The cell's first character may not be =, +, -, @, tab or CR, yet readCsvCell must give
        // back the name exactly, including names that already start with an apostrophe.
        EXPECT_TRUE(cell.empty() ||
                    std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos)
            << cell;
        EXPECT_EQ(readCsvCell(cell), name);
    }
    // No record is left over after the last name.
    EXPECT_FALSE(records.next(record));
}

TEST(CsvCell, ControlCharactersAreEscapedAndTheFileStaysUtf8) {
    std::string csv;
    // The length 8 keeps the embedded NUL in the string.
    appendCsvCell(csv, std::string("a\0b\x1b[2J\xff", 8));
    // NUL and ESC become \x00 and \x1B, and the stray 0xFF byte becomes the three UTF-8 bytes of
    // U+FFFD.
    EXPECT_EQ(csv, "a\\x00b\\x1B[2J\xEF\xBF\xBD");
}

} // namespace
