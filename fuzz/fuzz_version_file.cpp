// The version file as it comes from the network, any bytes at all: each line read against a
// plain reading of the rule, and the published code against the last line that reads (none
// when no line does), with CR, LF or both ending a line.

#include "fuzz/fuzz_support.h"

#include "core/branding.h"
#include "core/version_file.h"

#include <string>

using namespace pelmora;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Blanks around; an optional sign; digits with at most one decimal point and at least one
// digit; rounded half to even; -32768 to 32767.
std::optional<int> referenceLine(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!fuzz::allAsciiDigits(whole) || !fuzz::allAsciiDigits(fraction)) return std::nullopt;
    std::uint64_t magnitude = whole.empty() ? 0 : *fuzz::digitsValue(whole, 1'000'000);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (fraction > "5" || (fraction == "5" && magnitude % 2 == 1)) ++magnitude;
    if (magnitude > 32768 || (!negative && magnitude > 32767)) return std::nullopt;
    return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);

    // The whole input as one line, and as a file.
    const auto line = readVersionLine(body);
    const auto expectedLine = referenceLine(body);
    FUZZ_CHECK(line.has_value() == expectedLine.has_value());
    FUZZ_CHECK(!line || *line == *expectedLine);

    const std::optional<std::int16_t> code = publishedVersionCode(body);
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    std::optional<int> expected;
    std::size_t from = 0;
    while (from <= body.size()) {
        std::size_t end = std::string_view::npos;
        for (std::size_t i = from; i < body.size() && end == std::string_view::npos; ++i)
            if (body[i] == '\r' || body[i] == '\n') end = i;
        const std::string_view text =
            body.substr(from, end == std::string_view::npos ? end : end - from);
        if (const auto value = referenceLine(text)) expected = *value;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    FUZZ_CHECK(code.has_value() == expected.has_value());
    FUZZ_CHECK(!code || *code == *expected);
    FUZZ_CHECK(!code || isOtherVersion(*code) == (*code != brand::kVersionCode));
    return 0;
}
