/*
 * Reads and writes decimal texts: readDecimal saturates large values instead of overflowing,
 * ungroupedDigits checks and strips thousands separators, groupedDigits puts commas back, and
 * readInt16 reads a signed, possibly fractional number with half-to-even rounding.
 */
#include "core/decimal_text.h"

#include <algorithm>

namespace pelmora {

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::uint64_t> readDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Below this bound value * 10 + 9 stays under 2^62, so nothing overflows; from the bound
        // on, any further digit saturates, so every text of 20 or more digits reads as
        // kSaturatedDecimal.
        if (value >= kSaturatedDecimal / 10) {
            value = kSaturatedDecimal;
            continue;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::optional<std::string> ungroupedDigits(std::string_view text) {
    std::string digits;
    std::string_view mark; // the separator of the first group, which all the others must use
    std::size_t group = 0; // digits since the last separator
    bool grouped = false;
    while (!text.empty()) {
        if (text.front() >= '0' && text.front() <= '9') {
            digits += text.front();
            ++group;
            text.remove_prefix(1);
            continue;
        }
        const std::string_view separator =
            text.starts_with("\xEF\xBC\x8C") ? text.substr(0, 3) : text.substr(0, 1);
        if (separator != "," && separator != " " && separator != "\xEF\xBC\x8C") return std::nullopt;
        if (mark.empty()) mark = separator;
        // The first group takes one to three digits and every later one exactly three: "4,096" and
        // "12 345 678" pass, while ",123" and "1234,567" fail.
        const bool groupFits = grouped ? group == 3 : group >= 1 && group <= 3;
        if (separator != mark || !groupFits) return std::nullopt;
        grouped = true;
        group = 0;
        text.remove_prefix(separator.size());
    }
    // A trailing separator or a short last group fails, so "1,5" and "4," both give empty.
    if (digits.empty() || (grouped && group != 3)) return std::nullopt;
    return digits;
}

std::string groupedDigits(std::string_view digits) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "4194304"
        // gets one before indices 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::optional<std::int16_t> readInt16(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // "+", "." and "-." hold no digits; "5." and ".5" pass, because an empty part counts as all
    // digits.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;

    // Anything past 100000 is out of range anyway; stopping there keeps long texts safe.
    std::int64_t magnitude = 0;
    for (const char c : whole)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), 100000);
    if (!fraction.empty()) {
        const bool aboveHalf = fraction.find_first_not_of('0', 1) != std::string_view::npos;
        // Only the fraction's first digit, and whether any later digit is nonzero, matter: 2.5
        // gives 2, 3.5 gives 4 and 2.51 gives 3.
        if (fraction[0] > '5' || (fraction[0] == '5' && (aboveHalf || magnitude % 2 == 1)))
            ++magnitude;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace pelmora
