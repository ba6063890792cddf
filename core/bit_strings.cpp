/*
 * Converts between integers and most-significant-first bit strings: binaryDigits builds the digits
 * for both public widths, fromBinaryDigits sums position weights in a double so that overflow is
 * caught before any cast, and byteFromBits reads a fixed eight-character byte.
 */
#include "core/bit_strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmora {

namespace {

template <typename Int> std::string binaryDigits(Int value) {
    std::string digits;
    // The digits come out lowest first and are reversed afterwards; 6 gives "011", then "110".
    while (value > 0) {
        digits.push_back(static_cast<char>('0' + value % 2));
        value /= 2;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

std::string toBinaryDigits(std::int32_t value) {
    return binaryDigits(value);
}
std::string toBinaryDigits(std::int16_t value) {
    return binaryDigits(value);
}

std::optional<std::int32_t> fromBinaryDigits(std::string_view bstr) {
    const auto first = bstr.find_first_not_of(' ');
    const std::size_t n =
        first == std::string_view::npos ? 0 : bstr.find_last_not_of(' ') - first + 1;
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    double sum = 0;
    for (std::size_t p = n; p >= 1; --p) {
        const char c = bstr[p - 1];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : 0;
        // Capping the exponent at 2000 keeps the int cast in range, and 2^2000 is already infinite
        // as a double.
        const double weight = std::ldexp(1.0, static_cast<int>(std::min<std::size_t>(n - p, 2000)));
        if (std::isinf(weight)) return std::nullopt; // the weight itself overflows
        sum += digit * weight;
        if (sum > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(sum);
}

std::uint8_t byteFromBits(std::string_view m) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // Example: "101" reads 1, 0, 1 and then five missing zeros, so 10100000, that is 160.
        sum = sum * 2 + (i < m.size() && m[i] == '1' ? 1 : 0);
    }
    return static_cast<std::uint8_t>(sum);
}

} // namespace pelmora
