#pragma once
// Text as typed or pasted, without the white space around it.

#include <string_view>

namespace pelmora {

// A plain loop: find_first_not_of calls memchr for every character, and lists of a million
// lines pass through here several times a line.
inline std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace pelmora
