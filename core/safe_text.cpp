/*
 * Checks and escapes user text. sequenceLength decodes one UTF-8 sequence, rejecting stray,
 * truncated, overlong, surrogate and out-of-range forms, and isValidUtf8 and terminalSafe both
 * walk the text by it. spreadsheetSafe looks only at the first byte.
 */
#include "core/safe_text.h"

#include <cstdint>
#include <cstdio>

namespace pelmora {

namespace {

// Length of the valid UTF-8 sequence that starts text (not empty), or 0 when it is none.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1Fu;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0Fu;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07u;
    else
        return 0;
    // A sequence cut off by the end of the text counts as invalid.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3Fu);
    }
    // Overlong forms decode below the least value for their length: C0 80 gives 0, under 0x80, and
    // is refused.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

std::string escape(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string terminalSafe(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = sequenceLength(text);
        if (lead == '\n') {
            safe += "\\n";
        } else if (lead == '\t') {
            safe += "\\t";
        } else if (lead == '\\') {
            safe += "\\\\";
        } else if (length == 0 || lead < 0x20 || lead == 0x7F) {
            safe += escape("\\x%02X", lead);
            text.remove_prefix(1);
            continue;
        } else if (lead == 0xC2 && length == 2 && static_cast<unsigned char>(text[1]) <= 0x9F) {
            safe += escape("\\u%04X", static_cast<unsigned char>(text[1])); // U+0080 to U+009F
        } else {
            safe.append(text.substr(0, length));
        }
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return safe;
}

std::string spreadsheetSafe(std::string_view text) {
    std::string safe;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        safe += '\'';
    return safe.append(text);
}

} // namespace pelmora
