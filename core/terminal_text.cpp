/*
 * Walks the text one UTF-8 sequence at a time with utf8SequenceLength. It decodes each sequence
 * with codePoint and then either copies its bytes or writes an escape in its place. quotedText
 * wraps that result in curly quotes.
 */
#include "core/terminal_text.h"

#include "core/utf8.h"

#include <cstdint>
#include <cstdio>

namespace pelmora {

namespace {

void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

// Expects a sequence already checked by utf8SequenceLength, one to four bytes long. The lead byte
// loses its length bits and each continuation byte gives six bits.
std::uint32_t codePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3:
        return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    default:
        return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
               (byte(3) & 0x3Fu);
    }
}

// U+202A to U+202E are the embeddings and overrides, and U+2066 to U+2069 are the isolates.
bool reordersText(std::uint32_t code) {
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string terminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        // An invalid byte is escaped on its own and reading resumes at the next byte.
        if (length == 0) {
            appendEscape(shown, "\\x%02X", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::uint32_t code = codePoint(text.substr(0, length));
        // Tab, LF and CR get their short escapes before the general C0 test below would catch
        // them.
        if (code == '\t')
            shown += "\\t";
        else if (code == '\n')
            shown += "\\n";
        else if (code == '\r')
            shown += "\\r";
        else if (code < 0x20 || code == 0x7F)
            appendEscape(shown, "\\x%02X", code);
        else if ((code >= 0x80 && code <= 0x9F) || reordersText(code))
            appendEscape(shown, "\\u%04X", code);
        else if (code == '\\')
            shown += "\\\\";
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return shown;
}

std::string quotedText(std::string_view text) {
    return "“" + terminalText(text) + "”";
}

} // namespace pelmora
