#pragma once
// The number converter's arithmetic: decimal numbers of up to nine digits to bit strings and
// bit strings back to decimal, within the same range both ways.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// 999999999 is the largest number the converter takes in either row. It has 30 bits, so the
// binary row takes 30 digits, as long as their value stays within it: every answer of the
// decimal row converts back.
inline constexpr std::size_t kMaxDecimalDigits = 9;
inline constexpr std::size_t kMaxBinaryDigits = 30;
inline constexpr std::int32_t kLargestConvertible = 999'999'999;

// The refusals by size, judged before anything else and whatever the characters are: more
// than nine characters in the decimal row; in the binary row more than 30 characters, or
// binary digits worth more than kLargestConvertible.
bool decimalTooLong(std::string_view decimal);
bool binaryTooLarge(std::string_view bits);

// The bits of a decimal text (leading zeros allowed), most significant first and without
// leading zeros: "" for 0. Empty when the text is empty, too long or holds anything but the
// ASCII digits.
std::optional<std::string> decimalTextToBits(std::string_view decimal);

// The value of a bit string (leading zeros allowed) in plain decimal digits: "0" for zeros.
// Empty when the text is empty, too large or holds anything but "0" and "1".
std::optional<std::string> bitsToDecimalText(std::string_view bits);

} // namespace pelmora
