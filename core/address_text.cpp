/*
 * Reads dotted IPv4 text in three ways. parseDotted and parseDottedBits keep each octet's typed
 * text, while parseIpv4 yields one 32-bit value. Masks and pasted "address/mask" or "address mask"
 * text are built on parseDotted, and formatIpv4 writes a 32-bit value back out.
 */
#include "core/address_text.h"

#include "core/address_class.h"
#include "core/decimal_text.h"
#include "core/trimmed.h"

namespace pelmora {

// The text is split into exactly four parts on dots, and the last part takes whatever remains.
// Each part is 1 to 3 characters with a value of at most 255, and the typed text is stored, not
// the value.
std::optional<DottedOctets> parseDotted(std::string_view text) {
    DottedOctets octets;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = text.find('.');
        const std::string_view part = i < 3 ? text.substr(0, dot) : text;
        if ((i < 3 && dot == std::string_view::npos) || part.empty() || part.size() > 3)
            return std::nullopt;
        const auto value = readDecimal(part);
        if (!value || *value > 255) return std::nullopt;
        octets[i] = std::string(part);
        if (i < 3) text.remove_prefix(dot + 1);
    }
    return octets;
}

// This uses the same split, but each part must be 1 to 8 characters of '0' and '1' only. Eight
// bits cannot exceed 255, so no value check is needed.
std::optional<DottedOctets> parseDottedBits(std::string_view text) {
    DottedOctets octets;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = text.find('.');
        const std::string_view part = i < 3 ? text.substr(0, dot) : text;
        if ((i < 3 && dot == std::string_view::npos) || part.empty() || part.size() > 8 ||
            part.find_first_not_of("01") != std::string_view::npos)
            return std::nullopt;
        octets[i] = std::string(part);
        if (i < 3) text.remove_prefix(dot + 1);
    }
    return octets;
}

std::optional<std::uint32_t> parseIpv4(std::string_view text) {
    // parseDotted's rules read in one pass without its strings: lists of a million addresses
    // pass through here.
    text = trimmed(text);
    std::uint32_t address = 0;
    std::size_t i = 0;
    for (int octet = 0; octet < 4; ++octet) {
        // Every octet after the first must be preceded by a dot.
        if (octet > 0 && (i == text.size() || text[i++] != '.')) return std::nullopt;
        unsigned value = 0;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
        address = address << 8 | value;
    }
    // Anything left after the fourth octet, other than the blanks already trimmed, rejects the
    // text.
    if (i != text.size()) return std::nullopt;
    return address;
}

std::optional<DottedOctets> parseMask(std::string_view text) {
    if (const auto dotted = parseDotted(text)) return dotted;
    if (text.size() > 2) return std::nullopt;
    const auto prefix = readDecimal(text);
    if (!prefix || *prefix > 32) return std::nullopt;
    const MaskOctets octets = prefixMask(static_cast<int>(*prefix));
    DottedOctets mask;
    for (std::size_t i = 0; i < 4; ++i)
        mask[i] = std::to_string(octets[i]);
    return mask;
}

std::optional<PastedAddress> parsePastedAddress(std::string_view text) {
    text = trimmed(text);
    const auto split = text.find_first_of("/ \t");
    const auto address = parseDotted(text.substr(0, split));
    if (!address) return std::nullopt;
    if (split == std::string_view::npos) return PastedAddress{*address, std::nullopt};

    const std::string_view maskText = trimmed(text.substr(split + 1));
    // After '/' either a mask or a length is accepted, but after a blank only a dotted mask is.
    const auto mask = text[split] == '/' ? parseMask(maskText) : parseDotted(maskText);
    if (!mask) return std::nullopt;
    return PastedAddress{*address, mask};
}

std::string formatIpv4(std::uint32_t address) {
    std::string text = std::to_string(address >> 24);
    for (int shift = 16; shift >= 0; shift -= 8) {
        text += '.';
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

} // namespace pelmora
