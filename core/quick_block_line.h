#pragma once
// The hot path of reading a list of blocks: one line of "10.1.2.0/24", "10.1.2.3" (a /32), a
// blank line or a comment, read in one pass straight from the input buffer. Anything else
// (IPv6, a dotted mask, host bits set, a mistake) is left to parseBlock, which alone says
// what is wrong, so that the two never disagree on what a line means.

#include <cstdint>

namespace pelmora {

struct QuickLine {
    enum class Kind { Prefix, Blank, Other };
    Kind kind = Kind::Other;
    const char* next = nullptr; // past the line's '\n'; for Other, the line's start
    std::uint32_t network = 0;
    int length = 0;
};

// line must be followed by a '\n' somewhere: the scan stops there without other bounds.
inline QuickLine scanQuickLine(const char* line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    const QuickLine other{QuickLine::Kind::Other, line};
    const char* p = line;
    while (blank(*p))
        ++p;
    if (*p == '#')
        while (*p != '\n')
            ++p;
    if (*p == '\n') return {QuickLine::Kind::Blank, p + 1};

    // Up to four digits are read so that a fourth one is seen and refused by parseBlock.
    std::uint32_t address = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0 && *p++ != '.') return other;
        unsigned value = 0;
        int digits = 0;
        for (; digit(*p) && digits < 4; ++p, ++digits)
            value = value * 10 + static_cast<unsigned>(*p - '0');
        if (digits == 0 || digits > 3 || value > 255) return other;
        address = address << 8 | value;
    }
    int length = 32;
    if (*p == '/') {
        ++p;
        unsigned value = 0;
        int digits = 0;
        for (; digit(*p) && digits < 4; ++p, ++digits)
            value = value * 10 + static_cast<unsigned>(*p - '0');
        if (digits == 0 || digits > 3 || value > 32) return other;
        length = static_cast<int>(value);
        if (length < 32 && (address & (~std::uint32_t{0} >> length)) != 0) return other;
    }
    while (blank(*p))
        ++p;
    if (*p == '#')
        while (*p != '\n')
            ++p;
    if (*p != '\n') return other;
    return {QuickLine::Kind::Prefix, p + 1, address, length};
}

} // namespace pelmora
