#pragma once
// Reading decimal texts: octet and count boxes, mask boxes, version numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// A value too large for any box: every larger text reads as this, so a 30-digit octet is
// simply "greater than 255" and a 30-digit count simply "too many".
inline constexpr std::uint64_t kSaturatedDecimal = std::uint64_t{1} << 62;

// The value of a text made only of ASCII digits (leading zeros allowed), saturated at
// kSaturatedDecimal. Empty for "" and for any text holding another character.
std::optional<std::uint64_t> readDecimal(std::string_view text);

// Digits as an administrator writes a large count: "4096", "4,096", "4 096" or "4，096" (after
// the first group, groups of three, all split by the same mark). The plain digits, or empty for
// any other text: "1,5" may be a decimal comma and is not taken as 15.
std::optional<std::string> ungroupedDigits(std::string_view text);

// Plain digits written in groups of three: "4194304" -> "4,194,304".
std::string groupedDigits(std::string_view digits);

// A text as a signed 16-bit number: spaces around it are ignored, an optional sign and a
// decimal fraction are allowed, the fraction rounds half to even. Empty for anything else
// and for values outside -32768 to 32767.
std::optional<std::int16_t> readInt16(std::string_view text);

} // namespace pelmora
