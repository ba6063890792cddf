#pragma once
// The classful view of an IPv4 address and the table of standard masks.

#include "core/message_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pelmora {

struct AddressClass {
    std::string letter;     // "A", "B" or "C"
    int classHostBits{};    // 24, 16 or 8
    int classPrefix{};      // 8, 16 or 24
    std::string zeroString; // classHostBits characters "0"
};

struct ClassRefusal {
    Message message;
};

// v is the first octet's value; any value above 255 is no octet at all.
std::variant<AddressClass, ClassRefusal> classOfFirstOctet(std::uint64_t v);

using MaskOctets = std::array<std::uint8_t, 4>;

// Row p (1 to 32) of the prefix table: p leading one-bits.
MaskOctets prefixMask(int p);

// The prefix length of a standard mask, or empty for a non-standard one (0.0.0.0, holes,
// or any value outside 0 to 255).
std::optional<int> prefixFromMask(int octet1, int octet2, int octet3, int octet4);

} // namespace pelmora
