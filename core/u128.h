#pragma once
// An unsigned 128-bit value for IPv6 addresses and for counts of subnets. MSVC has no
// __int128, so it is two 64-bit halves; arithmetic wraps modulo 2^128.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr U128() = default;
    constexpr U128(std::uint64_t value) : low(value) {} // NOLINT: widening is always exact
    constexpr U128(std::uint64_t highHalf, std::uint64_t lowHalf) : high(highHalf), low(lowHalf) {}

    friend constexpr auto operator<=>(const U128&, const U128&) = default;

    friend constexpr U128 operator+(U128 a, U128 b) {
        const std::uint64_t lowSum = a.low + b.low;
        return {a.high + b.high + (lowSum < a.low ? 1u : 0u), lowSum};
    }
    friend constexpr U128 operator-(U128 a, U128 b) {
        return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
    }
    friend constexpr U128 operator&(U128 a, U128 b) { return {a.high & b.high, a.low & b.low}; }
    friend constexpr U128 operator|(U128 a, U128 b) { return {a.high | b.high, a.low | b.low}; }
    friend constexpr U128 operator^(U128 a, U128 b) { return {a.high ^ b.high, a.low ^ b.low}; }
    friend constexpr U128 operator~(U128 a) { return {~a.high, ~a.low}; }
    // Shifts by 128 or more give 0, unlike the built-in types.
    friend constexpr U128 operator<<(U128 a, int n) {
        if (n <= 0) return a;
        if (n >= 128) return {};
        if (n >= 64) return {a.low << (n - 64), 0};
        return {a.high << n | a.low >> (64 - n), a.low << n};
    }
    friend constexpr U128 operator>>(U128 a, int n) {
        if (n <= 0) return a;
        if (n >= 128) return {};
        if (n >= 64) return {0, a.high >> (n - 64)};
        return {a.high >> n, a.low >> n | a.high << (64 - n)};
    }
    U128& operator+=(U128 b) { return *this = *this + b; }
    U128& operator-=(U128 b) { return *this = *this - b; }

    constexpr bool isZero() const { return high == 0 && low == 0; }
    constexpr bool fitsUint64() const { return high == 0; }
};

// n low one-bits, n from 0 to 128.
constexpr U128 lowOnes(int n) {
    return n >= 128 ? ~U128{} : (U128{1} << n) - 1;
}

// Bits needed to count to value: 0 for 0 and 1, 1 for 2, 2 for 3 and 4, ... (ceil(log2)).
int bitsToCount(U128 value);

std::string toDecimal(U128 value);

// Near enough for drawing and percentages: a double keeps 53 bits.
inline double toDouble(U128 value) {
    return static_cast<double>(value.high) * 18446744073709551616.0 +
           static_cast<double>(value.low);
}
// The U128 nearest to value: 0 below the range, all ones above it.
U128 fromDouble(double value);

// A count of addresses or subnets, where 0 stands for 2^128: only ::/0 holds that many.
inline constexpr std::string_view kTwoTo128Decimal = "340282366920938463463374607431768211456";
std::string countToDecimal(U128 count);
// A text of ASCII digits only (leading zeros allowed). The value is empty for "", for any
// other character, and for values of 2^128 and more, which say so.
struct Decimal128 {
    std::optional<U128> value;
    bool tooLarge = false;
};
Decimal128 readDecimal128(std::string_view text);

} // namespace pelmora
