#pragma once
// Conversions between numbers and bit strings (most significant bit first).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// Binary digits of value without leading zeros; 0 and negative values give "".
// The 32-bit form serves the number converter, the 16-bit form the mask converter.
std::string toBinaryDigits(std::int32_t value);
std::string toBinaryDigits(std::int16_t value);

// Reads a bit string back. The length counts after trimming spaces, but characters are read
// at their untrimmed positions; a decimal digit weighs its own value, anything else 0.
// Empty when the value passes 2147483647 (it does not fit a signed 32-bit result).
std::optional<std::int32_t> fromBinaryDigits(std::string_view bstr);

// Value of the first eight characters, '1' being a set bit; missing characters count 0.
std::uint8_t byteFromBits(std::string_view m);

} // namespace pelmora
