/*
 * Arithmetic and text conversion for U128. It covers ceil(log2) counts, decimal output built in
 * 19-digit chunks, digit parsing with overflow detection, and conversion from double clamped to
 * the range.
 */
#include "core/u128.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pelmora {

int bitsToCount(U128 value) {
    if (value <= U128{1}) return 0;
    const U128 below = value - 1;
    // Counts the bits of value - 1. For 5 that is 4, which takes 3 bits.
    return below.high ? 128 - std::countl_zero(below.high) : 64 - std::countl_zero(below.low);
}

std::string toDecimal(U128 value) {
    if (value.fitsUint64()) return std::to_string(value.low);
    // Nineteen digits at a time: 10^19 is the largest power of ten below 2^64.
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000u;
    std::string digits;
    while (!value.isZero()) {
        // Long division of the two halves by kChunk, 32 bits at a time.
        std::uint64_t remainder = 0;
        std::uint32_t parts[4] = {
            static_cast<std::uint32_t>(value.high >> 32), static_cast<std::uint32_t>(value.high),
            static_cast<std::uint32_t>(value.low >> 32), static_cast<std::uint32_t>(value.low)};
        for (auto& part : parts) {
            // remainder < kChunk < 2^64, so remainder * 2^32 needs 96 bits: split the step.
            const U128 current = (U128{remainder} << 32) + U128{part};
            std::uint64_t quotient = 0;
            U128 rest = current;
            // Binary long division of current by kChunk. current is below kChunk * 2^32, so the
            // quotient fits in 32 bits.
            for (int bit = 31; bit >= 0; --bit) {
                const U128 trial = U128{kChunk} << bit;
                if (rest >= trial) {
                    rest -= trial;
                    quotient |= std::uint64_t{1} << bit;
                }
            }
            part = static_cast<std::uint32_t>(quotient);
            remainder = rest.low;
        }
        value = U128{std::uint64_t{parts[0]} << 32 | parts[1],
                     std::uint64_t{parts[2]} << 32 | parts[3]};
        std::string chunk = std::to_string(remainder);
        // Chunks below the most significant one are padded to 19 digits; the leading chunk is not.
        if (!value.isZero()) chunk.insert(0, 19 - chunk.size(), '0');
        digits.insert(0, chunk);
    }
    return digits;
}

std::string countToDecimal(U128 count) {
    return count.isZero() ? std::string(kTwoTo128Decimal) : toDecimal(count);
}

Decimal128 readDecimal128(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    constexpr U128 kMaxTenth{0x1999999999999999u, 0x9999999999999999u}; // (2^128 - 1) / 10
    U128 value;
    for (const char c : text) {
        // Above kMaxTenth, multiplying by ten would pass 2^128 - 1.
        if (value > kMaxTenth) return {std::nullopt, true};
        const U128 tens = (value << 3) + (value << 1);
        const U128 next = tens + U128{static_cast<std::uint64_t>(c - '0')};
        // At exactly kMaxTenth, tens is 2^128 - 6, so a digit above 5 wraps and is caught here.
        if (next < tens) return {std::nullopt, true};
        value = next;
    }
    return {value, false};
}

U128 fromDouble(double value) {
    if (value <= 0) return {};
    // This literal rounds to 2^128 as a double, so that value and anything larger saturate to all
    // ones.
    if (value >= 340282366920938463463374607431768211455.0) return ~U128{};
    const double high = std::floor(value / 18446744073709551616.0);
    const double low = value - high * 18446744073709551616.0;
    // low can round up to 2^64, which does not fit a uint64, so min clamps it first.
    return {static_cast<std::uint64_t>(high),
            static_cast<std::uint64_t>(std::min(low, 18446744073709551615.0))};
}

} // namespace pelmora
