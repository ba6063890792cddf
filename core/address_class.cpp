/*
 * Classifies an IPv4 address by its first octet and converts between prefix lengths and the four
 * octets of a mask.
 */
#include "core/address_class.h"

#include "core/messages.h"

namespace pelmora {

namespace {

AddressClass makeClass(const char* letter, int hostBits) {
    return AddressClass{letter, hostBits, 32 - hostBits,
                        std::string(static_cast<std::size_t>(hostBits), '0')};
}

} // namespace

// The upper bounds are inclusive: 127 is class A, 128 is class B, and 224 to 239 are refused as
// class D.
std::variant<AddressClass, ClassRefusal> classOfFirstOctet(std::uint64_t v) {
    if (v <= 127) return makeClass("A", 24);
    if (v <= 191) return makeClass("B", 16);
    if (v <= 223) return makeClass("C", 8);
    if (v <= 239) return ClassRefusal{msg::kClassD};
    if (v <= 255) return ClassRefusal{msg::kClassE};
    return ClassRefusal{msg::kNoOctet};
}

MaskOctets prefixMask(int p) {
    // p of 32 or more is handled apart from the shift, because shifting a 32-bit value by 32 is
    // undefined. For example, p = 24 gives 255.255.255.0.
    const std::uint32_t bits = p <= 0 ? 0 : p >= 32 ? ~0u : ~0u << (32 - p);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

std::optional<int> prefixFromMask(int octet1, int octet2, int octet3, int octet4) {
    for (int p = 32; p >= 1; --p) {
        const MaskOctets row = prefixMask(p);
        if (row[0] == octet1 && row[1] == octet2 && row[2] == octet3 && row[3] == octet4) return p;
    }
    return std::nullopt;
}

} // namespace pelmora
