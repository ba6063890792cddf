#include "version_file.h"

#include "branding.h"

#include <algorithm>

namespace pelmora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Far beyond any 16-bit value, small enough that ten times it plus a digit fits.
constexpr std::uint32_t kSaturated = 1'000'000;

} // namespace

std::optional<std::int16_t> readVersionLine(std::string_view line) {
    std::string_view text = trimmed(line);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    bool anyDigit = false;
    std::uint32_t magnitude = 0;
    while (!text.empty() && isDigit(text.front())) {
        anyDigit = true;
        magnitude =
            std::min(magnitude * 10 + static_cast<std::uint32_t>(text.front() - '0'), kSaturated);
        text.remove_prefix(1);
    }

    // Only the first fraction digit and whether anything but zeros follows it decide the
    // rounding, so fractions of any length are read exactly.
    char firstFraction = '0';
    bool restNonZero = false;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        for (bool first = true; !text.empty() && isDigit(text.front()); first = false) {
            anyDigit = true;
            if (first)
                firstFraction = text.front();
            else
                restNonZero = restNonZero || text.front() != '0';
            text.remove_prefix(1);
        }
    }
    if (!anyDigit || !text.empty()) return std::nullopt;

    const bool half = firstFraction == '5' && !restNonZero;
    if (firstFraction > '5' || (firstFraction == '5' && restNonZero) || (half && magnitude % 2))
        magnitude = std::min(magnitude + 1, kSaturated);

    const std::int32_t value =
        negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::int16_t publishedVersionCode(std::string_view body) {
    // A file saved by an editor that marks UTF-8 still holds plain digits.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (body.substr(0, kUtf8Mark.size()) == kUtf8Mark) body.remove_prefix(kUtf8Mark.size());

    std::int16_t code = 0;
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        // The CR of a CR LF end is a blank, which the reading ignores.
        if (const auto value = readVersionLine(body.substr(0, end))) code = *value;
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return code;
}

bool isOtherVersion(std::int16_t published) {
    return published != brand::kVersionCode;
}

} // namespace pelmora
