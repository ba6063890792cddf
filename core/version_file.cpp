#include "core/version_file.h"

#include "core/branding.h"
#include "core/decimal_text.h"

#include <algorithm>

namespace pelmora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int16_t> readVersionLine(std::string_view line) {
    // The same 16-bit reading as the mask converter's boxes, around any white space.
    return readInt16(trimmed(line));
}

std::optional<std::int16_t> publishedVersionCode(std::string_view body) {
    // A file saved by an editor that marks UTF-8 still holds plain digits.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (body.substr(0, kUtf8Mark.size()) == kUtf8Mark) body.remove_prefix(kUtf8Mark.size());

    std::optional<std::int16_t> code;
    while (!body.empty()) {
        // CR LF splits into a line and an empty one, which reads as nothing.
        const std::size_t end = body.find_first_of("\r\n");
        if (const auto value = readVersionLine(body.substr(0, end))) code = value;
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return code;
}

bool isOtherVersion(std::int16_t published) {
    return published != brand::kVersionCode;
}

} // namespace pelmora
