#pragma once
// The decimal digits of every octet value, for writers of many addresses.

#include <array>
#include <cstdint>

namespace pelmora {

// "0" to "255", padded to four characters so that a group is always copied whole.
struct OctetDigits {
    char text[4];
    std::uint8_t length;
};

constexpr std::array<OctetDigits, 256> makeOctetDigits() {
    std::array<OctetDigits, 256> table{};
    for (int v = 0; v < 256; ++v) {
        auto& entry = table[static_cast<std::size_t>(v)];
        int length = v >= 100 ? 3 : v >= 10 ? 2 : 1;
        entry.length = static_cast<std::uint8_t>(length);
        for (int i = length - 1, rest = v; i >= 0; --i, rest /= 10)
            entry.text[i] = static_cast<char>('0' + rest % 10);
    }
    return table;
}

inline constexpr std::array<OctetDigits, 256> kOctetDigits = makeOctetDigits();

} // namespace pelmora
