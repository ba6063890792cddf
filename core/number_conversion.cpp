/*
 * Checks the length of the text, and for bits also its characters, before converting, so each
 * conversion sees at most nine decimal digits or 29 bits.
 */
#include "number_conversion.h"

#include "bit_strings.h"
#include "decimal_text.h"

#include <algorithm>
#include <cstdint>

namespace pelmora {

std::optional<std::string> decimalTextToBits(std::string_view decimal) {
    if (decimal.size() > kMaxDecimalDigits) return std::nullopt;
    const auto value = readDecimal(decimal); // nine digits never reach its saturation
    if (!value) return std::nullopt;
    // The value is at most 999999999, which is below 2^31, so the cast to a signed 32-bit value
    // keeps it whole.
    return D2B(static_cast<std::int32_t>(*value));
}

std::optional<std::string> bitsToDecimalText(std::string_view bits) {
    if (bits.empty() || bits.size() > kMaxBinaryDigits) return std::nullopt;
    if (!std::all_of(bits.begin(), bits.end(), [](char c) { return c == '0' || c == '1'; }))
        return std::nullopt;
    const auto value = B2D(bits);
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

} // namespace pelmora
