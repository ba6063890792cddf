#pragma once
// The version file the maker publishes: one number per line, the last line that reads as a
// 16-bit number counts. Its bytes come from the network, so any byte at all may turn up.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmora {

// One line as a 16-bit signed number: blanks around it are ignored, an optional sign and
// a decimal point are allowed, and a fraction is rounded to the nearest whole number, a
// half to the even one. Empty for a blank line, a text that is no number, or a value
// outside -32768 to 32767.
std::optional<std::int16_t> readVersionLine(std::string_view line);

// The published version code of a whole version file: lines end with CR LF, LF or a bare CR,
// and the last line that reads counts. Empty when none does (an empty body, an error page, a
// file in UTF-16): such a file says nothing about the published version.
std::optional<std::int16_t> publishedVersionCode(std::string_view body);

// Any other code, higher or lower, means another version is out.
bool isOtherVersion(std::int16_t published);

} // namespace pelmora
