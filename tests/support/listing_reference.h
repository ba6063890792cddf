#pragma once
// The line of subnet m by its bit-string definition: the index padded to subnetBits bits, the
// zeros of mask below it, cut into octets after the typed octets the class keeps (class A
// keeps the first, B the first two, C all three). No CR LF. The reference the listing's fast
// writer is checked against.

#include "core/bit_strings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

inline std::string listingLineByBits(std::int32_t m, int subnetBits, std::string_view mask,
                                     std::string_view first, std::string_view second,
                                     std::string_view third) {
    std::string indexDigits;
    for (std::int32_t rest = m; rest != 0; rest /= 2)
        indexDigits.insert(indexDigits.begin(), static_cast<char>('0' + rest % 2));
    const auto width = static_cast<std::size_t>(subnetBits);
    const std::string padded = std::string(width, '0') + indexDigits;
    const std::string lineBits =
        padded.substr(padded.size() - width) + std::string(mask.substr(width));

    auto group = [&](std::size_t n) {
        return std::to_string(byteFromBits(std::string_view(lineBits).substr(8 * n, 8)));
    };
    const std::string dot = ".";
    switch (lineBits.size()) {
    case 24:
        return std::string(first) + dot + group(0) + dot + group(1) + dot + group(2);
    case 16:
        return std::string(first) + dot + std::string(second) + dot + group(0) + dot + group(1);
    case 8:
        return std::string(first) + dot + std::string(second) + dot + std::string(third) + dot +
               group(0);
    default:
        return lineBits;
    }
}

} // namespace pelmora
