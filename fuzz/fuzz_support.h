#pragma once
// What every fuzz target shares: cutting the input into the texts a reader takes, and a check
// that stops the run (libFuzzer keeps the input) when a promise of the program is broken.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::fuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
    std::abort();
}

// Texts are cut the way FuzzedDataProvider cuts strings: a backslash followed by any other
// character ends a text, two backslashes stand for one. So a seed reads "192\|168\|1\|6".
template <std::size_t N> std::array<std::string, N> takeTexts(FuzzedDataProvider& in) {
    std::array<std::string, N> texts;
    for (auto& text : texts)
        text = in.ConsumeRandomLengthString();
    return texts;
}

inline bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool allAsciiDigits(std::string_view text) {
    for (const char c : text)
        if (!isAsciiDigit(c)) return false;
    return true;
}

// The value of a text of ASCII digits, cap + 1 for any value above cap (so a 40-digit text is
// simply "too large"); cap is at least 9. Empty when the text is empty or holds anything but
// digits.
inline std::optional<std::uint64_t> digitsValue(std::string_view text,
                                                std::uint64_t cap = UINT64_MAX - 1) {
    if (text.empty() || !allAsciiDigits(text)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Past the cap the digits left can only make it larger.
        if (value > (cap - digit) / 10) return cap + 1;
        value = value * 10 + digit;
    }
    return value;
}

// True for well-formed UTF-8 without surrogates or overlong forms.
inline bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

} // namespace pelmora::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) ::pelmora::fuzz::fail(#condition, __FILE__, __LINE__);                   \
    } while (0)
