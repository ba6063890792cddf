/*
 * Parses and formats IPv4 and IPv6 addresses and prefixes as U128 values tagged with an IpFamily.
 * parseIpPrefix splits the address from its length, parses the address with parseIpAddress (which
 * hands colon text to parseIpv6 and readGroups), reads the length with readLength, then refuses
 * host bits that are set. The writers format into caller buffers and return the end pointer;
 * formatAddress and formatPrefix wrap them in strings. writeIpv6 compresses the longest zero run
 * by looking it up in kZeroRuns, a table built once at compile time.
 */
#include "core/ip_prefix.h"

#include "core/address_text.h"
#include "core/decimal_text.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/octet_digits.h"
#include "core/trimmed.h"

#include <array>
#include <bit>

namespace pelmora {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

using Groups = std::array<std::uint16_t, 8>;

// The colon-separated groups of one side of "::" into groups[count...]; the last may be a
// dotted IPv4 tail, which fills two groups.
bool readGroups(std::string_view text, bool ipv4TailAllowed, Groups& groups, int& count) {
    // An empty side yields no groups, which is what lets "::1" and "1::" parse.
    if (text.empty()) return true;
    while (true) {
        const auto colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        if (colon == std::string_view::npos && ipv4TailAllowed &&
            part.find('.') != std::string_view::npos) {
            const auto v4 = parseDotted(part);
            // The dotted tail fills two groups, so at most six may come before it.
            if (!v4 || count > 6) return false;
            const auto value = *parseIpv4(part);
            groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(value >> 16);
            groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(value);
            return true;
        }
        // An empty part means a doubled or trailing colon inside one side. More than four hex
        // digits, or a ninth group, is refused as well.
        if (part.empty() || part.size() > 4 || count > 7) return false;
        unsigned value = 0;
        for (const char c : part) {
            const int digit = hexValue(c);
            if (digit < 0) return false;
            value = value << 4 | static_cast<unsigned>(digit);
        }
        groups[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(value);
        if (colon == std::string_view::npos) return true;
        text.remove_prefix(colon + 1);
    }
}

std::optional<U128> parseIpv6(std::string_view text) {
    Groups head{}, tail{};
    int headCount = 0, tailCount = 0;
    const auto gap = text.find("::");
    if (gap == std::string_view::npos) {
        if (!readGroups(text, true, head, headCount) || headCount != 8) return std::nullopt;
    } else {
        const std::string_view after = text.substr(gap + 2);
        if (after.find("::") != std::string_view::npos) return std::nullopt;
        // Only the right side may end in an IPv4 tail. Capping both sides at seven groups makes
        // "::" stand for at least one zero group. For "fe80::1", the head holds fe80 and the 1
        // moves to head[7], leaving groups 1 to 6 zero.
        if (!readGroups(text.substr(0, gap), false, head, headCount) ||
            !readGroups(after, true, tail, tailCount) || headCount + tailCount > 7)
            return std::nullopt;
        for (int i = 0; i < tailCount; ++i)
            head[static_cast<std::size_t>(8 - tailCount + i)] = tail[static_cast<std::size_t>(i)];
    }
    U128 value;
    for (const auto group : head)
        value = value << 16 | U128{group};
    return value;
}

// The longest run of two or more zero groups (the first of equals) for each set of zero
// groups, bit 7 standing for the first group: start and length, length 0 for none.
struct ZeroRun {
    std::uint8_t start;
    std::uint8_t length;
};

// For example, zeros 0b01100111 (groups 1, 2, 5, 6 and 7 zero) gives start 5, length 3.
constexpr std::array<ZeroRun, 256> makeZeroRuns() {
    std::array<ZeroRun, 256> table{};
    for (unsigned zeros = 0; zeros < 256; ++zeros) {
        ZeroRun best{0, 0};
        for (unsigned start = 0; start < 8; ++start) {
            unsigned length = 0;
            while (start + length < 8 && (zeros >> (7 - start - length) & 1u))
                ++length;
            // The strict comparison keeps the first of two equal runs, and a single zero group is
            // never compressed.
            if (length >= 2 && length > best.length)
                best = {static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(length)};
        }
        table[zeros] = best;
    }
    return table;
}

constexpr std::array<ZeroRun, 256> kZeroRuns = makeZeroRuns();

char* writeIpv4(char* out, std::uint32_t address) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto& digits = kOctetDigits[(address >> shift) & 0xFF];
        // Three characters are always copied and out advances only by the real length, so any
        // spare characters are overwritten by the next write or lie past the returned end.
        out[0] = digits.text[0];
        out[1] = digits.text[1];
        out[2] = digits.text[2];
        out += digits.length;
        if (shift) *out++ = '.';
    }
    return out;
}

char* writeHexGroup(char* out, unsigned group) {
    constexpr char kHex[] = "0123456789abcdef";
    // Leading zeros are dropped: 0x0db8 has bit width 12, so it takes 3 nibbles and is written
    // "db8". Zero is written "0".
    const int nibbles = group == 0 ? 1 : (std::bit_width(group) + 3) / 4;
    for (int i = nibbles - 1; i >= 0; --i)
        *out++ = kHex[(group >> (4 * i)) & 0xF];
    return out;
}

char* writeIpv6(char* out, U128 address) {
    if (address.high == 0 && address.low >> 32 == 0xFFFF) {
        // IPv4-mapped: mixed notation.
        constexpr char kMapped[] = "::ffff:";
        for (const char c : std::string_view(kMapped))
            *out++ = c;
        return writeIpv4(out, static_cast<std::uint32_t>(address.low));
    }
    unsigned groups[8];
    unsigned zeros = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint64_t half = i < 4 ? address.high : address.low;
        groups[i] = static_cast<unsigned>(half >> (48 - 16 * (i % 4))) & 0xFFFF;
        // After eight shifts, group 0 sits in bit 7, matching the table's layout.
        zeros = zeros << 1 | (groups[i] == 0 ? 1u : 0u);
    }
    const ZeroRun run = kZeroRuns[zeros];
    for (int i = 0; i < 8; ++i) {
        // A single ':' is enough here because the group before already wrote its own ':'. A run at
        // group 0 needs both. Skipping to the run's end gives "1::" when the run reaches group 7,
        // and "::" for all zeros.
        if (run.length && i == run.start) {
            *out++ = ':';
            if (i == 0) *out++ = ':';
            i += run.length - 1;
            continue;
        }
        out = writeHexGroup(out, groups[i]);
        if (i < 7) *out++ = ':';
    }
    return out;
}

// A contiguous IPv4 mask's length: ones from the top, zeros below.
std::optional<int> maskLength(std::uint32_t mask) {
    const std::uint32_t hostPart = ~mask;
    if ((hostPart & (hostPart + 1)) != 0) return std::nullopt;
    return std::popcount(mask);
}

// The length after an address: "/16", "/255.255.0.0" or " 255.255.0.0".
std::optional<int> readLength(IpFamily family, std::string_view text) {
    const bool slash = !text.empty() && text.front() == '/';
    if (slash) text = trimmed(text.substr(1));
    if (family == IpFamily::V4) {
        // A dotted mask is accepted with or without the slash; the caller has already trimmed the
        // space before it.
        if (const auto mask = parseIpv4(text)) return maskLength(*mask);
    }
    // When no mask reads, the length must be a slash and one to three decimal digits. "/33" is
    // still refused for IPv4 by the bound below.
    if (!slash || text.empty() || text.size() > 3) return std::nullopt;
    const auto length = readDecimal(text);
    if (!length || *length > static_cast<std::uint64_t>(addressBits(family))) return std::nullopt;
    return static_cast<int>(*length);
}

} // namespace

bool IpPrefix::contains(const IpAddress& address) const {
    return address.family == family && (address.value >> hostBits()) == (network >> hostBits());
}

PrefixSpan spanOf(const IpPrefix& prefix) {
    const U128 last = prefix.lastAddress();
    // IPv6, /31 and /32 have no reserved ends, so the whole range is usable and there is no
    // separate last address.
    if (prefix.family == IpFamily::V6 || prefix.hostBits() < 2)
        return {prefix.network, last, std::nullopt};
    return {prefix.network + 1, last - 1, last};
}

U128 usableHosts(const IpPrefix& prefix) {
    if (prefix.family == IpFamily::V6) return prefix.addressCount();
    const int hostBits = prefix.hostBits();
    // /24 gives 256 - 2 = 254, while /31 gives 2 and /32 gives 1.
    return hostBits == 0 ? 1 : hostBits == 1 ? 2 : prefix.addressCount() - 2;
}

std::uint32_t ipv4Mask(int length) {
    // Length 0 is handled apart because shifting a 32-bit value by 32 is undefined. For example,
    // length 20 gives 0xFFFFF000.
    return length <= 0 ? 0 : ~std::uint32_t{0} << (32 - length);
}

std::optional<IpAddress> parseIpAddress(std::string_view text) {
    text = trimmed(text);
    // Any colon commits the text to IPv6, so a malformed IPv6 string is never retried as IPv4.
    if (text.find(':') != std::string_view::npos) {
        if (const auto value = parseIpv6(text)) return IpAddress{IpFamily::V6, *value};
        return std::nullopt;
    }
    if (const auto value = parseIpv4(text)) return IpAddress{IpFamily::V4, *value};
    return std::nullopt;
}

std::variant<IpPrefix, PrefixRefusal> parseIpPrefix(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return PrefixRefusal{msg::kEnterPrefix};
    const auto split = text.find_first_of("/ \t");
    const auto address = parseIpAddress(text.substr(0, split));
    // The address must be followed by a slash, space or tab; a bare address is refused.
    if (!address || split == std::string_view::npos) return PrefixRefusal{msg::kIllegalPrefix};
    const auto length = readLength(address->family, trimmed(text.substr(split)));
    if (!length) return PrefixRefusal{msg::kIllegalPrefix};

    IpPrefix prefix{address->family, address->value, *length};
    const U128 hostPart = address->value & lowOnes(prefix.hostBits());
    if (!hostPart.isZero()) {
        prefix.network = address->value - hostPart;
        return PrefixRefusal{fillMessage(msg::kHostBitsSet, {formatPrefix(prefix)})};
    }
    return prefix;
}

char* writeAddress(char* out, IpFamily family, U128 address) {
    return family == IpFamily::V4 ? writeIpv4(out, static_cast<std::uint32_t>(address.low))
                                  : writeIpv6(out, address);
}

char* writePrefix(char* out, const IpPrefix& prefix) {
    out = writeAddress(out, prefix.family, prefix.network);
    *out++ = '/';
    // A length is at most 128, so it indexes the 256-entry octet table like an octet.
    const auto& digits = kOctetDigits[static_cast<std::size_t>(prefix.length)];
    for (int i = 0; i < digits.length; ++i)
        *out++ = digits.text[i];
    return out;
}

std::string formatAddress(IpFamily family, U128 address) {
    char text[kMaxAddressText];
    // The text is built in a stack buffer sized for the longest address, then copied into the
    // string.
    return {text, writeAddress(text, family, address)};
}

std::string formatPrefix(const IpPrefix& prefix) {
    char text[kMaxPrefixText];
    return {text, writePrefix(text, prefix)};
}

} // namespace pelmora
