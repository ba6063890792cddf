#pragma once
// Recognising a whole address (and mask) in pasted text: "192.168.1.0", "192.168.1.77/27",
// "192.168.1.77 255.255.255.224" or "192.168.1.77/255.255.255.224".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

using DottedOctets = std::array<std::string, 4>; // decimal texts, each 0 to 255

struct PastedAddress {
    DottedOctets address;
    std::optional<DottedOctets> mask; // from a prefix length or a dotted mask
};

// Four dotted decimal octets, each of 1 to 3 digits and at most 255.
std::optional<DottedOctets> parseDotted(std::string_view text);
std::optional<std::uint32_t> parseIpv4(std::string_view text);
// Four dotted binary octets, each of 1 to 8 digits "0" and "1" ("11111111.11111111.0.0").
std::optional<DottedOctets> parseDottedBits(std::string_view text);

// A mask as four dotted octets, or as a prefix length of 0 to 32 in at most two digits.
std::optional<DottedOctets> parseMask(std::string_view text);

// Surrounding white space is ignored; anything else is no address. A prefix length follows
// a slash only: "192.168.1.77 27" is no pasted address.
std::optional<PastedAddress> parsePastedAddress(std::string_view text);

std::string formatIpv4(std::uint32_t address);

} // namespace pelmora
