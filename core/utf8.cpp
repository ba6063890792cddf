/*
 * Validates UTF-8 sequences from untrusted bytes. isValidUtf8 walks a text with
 * utf8SequenceLength, and unfinishedUtf8Tail finds a lead byte near the end whose sequence is cut
 * short.
 */
#include "core/utf8.h"

#include <cstdint>

namespace pelmora {

std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // Leads C0 and C1 could only start overlong two-byte forms, and F5 and above only values past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07u;
    else
        return 0;
    // A sequence cut short by the end of text counts as invalid.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::size_t unfinishedUtf8Tail(std::string_view text) {
    const std::size_t look = text.size() < 3 ? text.size() : 3;
    // Only the last three bytes are examined, since an unfinished sequence of at most four bytes
    // is missing at least one.
    for (std::size_t back = 1; back <= look; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation: its lead is further back
        const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 0;
        // For text ending E4 B8, the lead E4 wants 3 bytes but has only 2, so 2 is held back. For
        // E4 B8 AD the sequence is complete, so the result is 0.
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace pelmora
