// The needs reader on text as a spreadsheet pastes it or a CSV file holds it: rows of a name
// and hosts, tab- or comma-separated, quoted or not, with LF, CR LF or a bare CR, blank rows,
// extra columns, and fields of up to megabytes (one byte repeated). Whatever the text, it
// answers within its limits; and the needs that the program's own CSV writer wrote, or that a
// spreadsheet pasted, come back as they were.

#include "fuzz/fuzz_support.h"

#include "core/csv_cell.h"
#include "core/host_needs.h"
#include "core/trimmed.h"

#include <string>
#include <vector>

using namespace pelmora;

namespace {

// Names made of what trips a CSV reader: separators, quotes, formula starters, guards, line
// breaks, blanks and UTF-8. A tab-separated paste carries no quote, tab, line break or guard.
std::string takeName(FuzzedDataProvider& in, bool pasted) {
    static const char* const kPieces[] = {"a", "Z", "7", ",",  "\"",   "=",  "+",       "-",
                                          "@", "'", " ", "\n", "\r\n", "中", "\xC3\xA9"};
    constexpr std::size_t kPasteable = 3; // the first ones only, and the blank and UTF-8
    std::string name;
    const int pieces = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < pieces; ++i) {
        std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1);
        if (pasted && piece >= kPasteable && piece != 10 && piece < 13) piece = 0;
        name += kPieces[piece];
    }
    // The reader trims a name: blanks and line breaks at its ends are no part of it.
    return std::string(trimmed(name));
}

const char* takeLineEnd(FuzzedDataProvider& in) {
    static const char* const kEnds[] = {"\n", "\r\n", "\r"};
    return kEnds[in.ConsumeIntegralInRange(0, 2)];
}

// Needs written as the program writes them, or pasted, must be read back whole.
void checkRoundTrip(FuzzedDataProvider& in) {
    const bool pasted = in.ConsumeBool();
    std::vector<HostNeed> needs(in.ConsumeIntegralInRange(0, 20));
    std::string text = pasted ? "" : "\xEF\xBB\xBF名称,主机数\r\n";
    for (HostNeed& need : needs) {
        need.name = takeName(in, pasted);
        need.hosts = in.ConsumeIntegralInRange<std::uint64_t>(1, 1u << 24);
        if (pasted)
            text += need.name + "\t" + std::to_string(need.hosts);
        else
            appendCsvCell(text, need.name), text += "," + std::to_string(need.hosts);
        if (in.ConsumeBool()) text += pasted ? "\tnote" : ",note";
        text += takeLineEnd(in);
        if (in.ConsumeIntegralInRange(0, 7) == 0) text += takeLineEnd(in); // a blank row
    }
    const auto outcome = parseNeeds(text);
    const auto* read = std::get_if<std::vector<HostNeed>>(&outcome);
    FUZZ_CHECK(read != nullptr);
    FUZZ_CHECK(*read == needs);
}

// Any paste-like text: pieces of rows, some repeated into fields of up to 4 MiB.
void checkAnyText(FuzzedDataProvider& in) {
    static const char* const kPieces[] = {",", "\t", "\"",    "\"\"", "\n", "\r", "\r\n",
                                          " ", "1",  "65536", "0",    "x",  "'=", "\xEF\xBB\xBF"};
    std::string text;
    while (in.remaining_bytes() > 0 && text.size() < (std::size_t{8} << 20)) {
        const std::string piece =
            in.ConsumeBool()
                ? kPieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)]
                : in.ConsumeRandomLengthString(16);
        const std::size_t repeat =
            in.ConsumeBool() ? 1 : std::size_t{1} << in.ConsumeIntegralInRange(0, 22);
        for (std::size_t i = 0; i < repeat && text.size() < (std::size_t{8} << 20); ++i)
            text += piece;
    }
    const auto outcome = parseNeeds(text);
    if (const auto* needs = std::get_if<std::vector<HostNeed>>(&outcome)) {
        FUZZ_CHECK(needs->size() <= kMaxHostNeeds);
        for (const HostNeed& need : *needs) {
            FUZZ_CHECK(need.hosts > 0);
            FUZZ_CHECK(need.name.size() <= text.size());
        }
    } else {
        FUZZ_CHECK(!std::get<NeedsRefusal>(outcome).message.chinese.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        checkRoundTrip(in);
    else
        checkAnyText(in);
    return 0;
}
