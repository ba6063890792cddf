#pragma once
// The number converter's arithmetic: decimal numbers of up to nine digits to bit strings and
// bit strings of up to 29 digits back to decimal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// 999999999 is the largest decimal the converter takes; 29 bits keep every bit string below
// 2^29, inside a signed 32-bit value.
inline constexpr std::size_t kMaxDecimalDigits = 9;
inline constexpr std::size_t kMaxBinaryDigits = 29;

// The bits of a decimal text (leading zeros allowed), most significant first and without
// leading zeros: "" for 0. Empty when the text is empty, longer than nine characters or holds
// anything but the ASCII digits.
std::optional<std::string> decimalTextToBits(std::string_view decimal);

// The value of a bit string (leading zeros allowed) in plain decimal digits: "0" for zeros.
// Empty when the text is empty, longer than 29 characters or holds anything but "0" and "1".
std::optional<std::string> bitsToDecimalText(std::string_view bits);

} // namespace pelmora
