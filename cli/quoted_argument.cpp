#include "cli/quoted_argument.h"

#include "cli/utf8.h"

#include <cstdint>
#include <cstdio>

namespace pelmora::cli {

namespace {

std::string escape(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string quotedArgument(std::string_view argument) {
    std::string text = "“";
    while (!argument.empty()) {
        const auto lead = static_cast<unsigned char>(argument.front());
        const std::size_t length = utf8SequenceLength(argument);
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            text += escape("\\x%02X", lead);
            argument.remove_prefix(1);
            continue;
        }
        // U+0080 to U+009F: C2 80 to C2 9F.
        const auto second = length == 2 ? static_cast<unsigned char>(argument[1]) : 0u;
        // The C1 test applies only to two-byte sequences beginning C2. For any other sequence,
        // second is 0 and the lead is not 0xC2.
        if (lead == 0xC2 && second <= 0x9F)
            text += escape("\\u%04X", second);
        else if (lead == '\\')
            text += "\\\\";
        else
            text.append(argument.substr(0, length));
        argument.remove_prefix(length);
    }
    return text + "”";
}

} // namespace pelmora::cli
