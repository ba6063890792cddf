/*
 * Checks decimal and binary texts against the converter's size limits and converts between them.
 * Each conversion applies its size refusal before reading any number. So readDecimal sees at most
 * nine characters and fromBinaryDigits at most thirty binary digits.
 */
#include "core/forms/number_conversion.h"

#include "core/bit_strings.h"
#include "core/decimal_text.h"

#include <algorithm>

namespace pelmora {

namespace {

// The limits count characters, as the converter's boxes hold them, not bytes.
std::size_t characters(std::string_view utf8) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so two fullwidth digits
    // count 2, not 6.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool allBinaryDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

} // namespace

bool decimalTooLong(std::string_view decimal) {
    return characters(decimal) > kMaxDecimalDigits;
}

bool binaryTooLarge(std::string_view bits) {
    if (characters(bits) > kMaxBinaryDigits) return true;
    // Only size is judged here; bitsToDecimalText refuses other characters on its own.
    if (!allBinaryDigits(bits)) return false;
    // 30 bits stay below 2^30, well inside fromBinaryDigits's 32-bit range.
    const auto value = fromBinaryDigits(bits);
    return value && *value > kLargestConvertible;
}

std::optional<std::string> decimalTextToBits(std::string_view decimal) {
    if (decimalTooLong(decimal)) return std::nullopt;
    const auto value = readDecimal(decimal); // nine digits never reach its saturation
    if (!value) return std::nullopt;
    // The cast cannot narrow: nine digits stay at or below 999999999.
    return toBinaryDigits(static_cast<std::int32_t>(*value));
}

std::optional<std::string> bitsToDecimalText(std::string_view bits) {
    if (bits.empty() || !allBinaryDigits(bits) || binaryTooLarge(bits)) return std::nullopt;
    const auto value = fromBinaryDigits(bits);
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

} // namespace pelmora
