#pragma once
// IPv4 and IPv6 addresses and prefixes for classless planning. An address is a 128-bit value;
// an IPv4 address lives in its low 32 bits.

#include "core/message_format.h"
#include "core/u128.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

enum class IpFamily { V4, V6 };

constexpr int addressBits(IpFamily family) {
    return family == IpFamily::V4 ? 32 : 128;
}

struct IpAddress {
    IpFamily family = IpFamily::V4;
    U128 value;
    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

struct IpPrefix {
    IpFamily family = IpFamily::V4;
    U128 network;   // host bits are zero
    int length = 0; // 0..32 or 0..128
    friend bool operator==(const IpPrefix&, const IpPrefix&) = default;

    int hostBits() const { return addressBits(family) - length; }
    U128 addressCount() const { return U128{1} << hostBits(); } // 0 stands for 2^128 (::/0)
    U128 lastAddress() const { return network | lowOnes(hostBits()); }
    bool contains(const IpAddress& address) const;
};

// The addresses of a prefix that hosts may use. IPv4 keeps the first address for the network
// and the last for broadcast, except that a /31 is a point-to-point link whose two addresses
// are both hosts (RFC 3021) and a /32 is one host. IPv6 has no broadcast: every address is
// usable.
struct PrefixSpan {
    U128 firstHost;
    U128 lastHost;
    std::optional<U128> broadcast; // IPv4 /0 to /30 only
};
PrefixSpan spanOf(const IpPrefix& prefix);
// Hosts the prefix holds by the rule above (2^128 for ::/0 reads as 0).
U128 usableHosts(const IpPrefix& prefix);

// The mask of an IPv4 prefix length (0 to 32).
std::uint32_t ipv4Mask(int length);

struct PrefixRefusal {
    Message message; // the program's message, UTF-8
};

// Surrounding white space is ignored. IPv4 in dotted decimal, IPv6 in every RFC 4291 text
// form: full, with "::", and with an IPv4 tail ("::ffff:1.2.3.4").
std::optional<IpAddress> parseIpAddress(std::string_view text);

// "10.20.0.0/16", "10.20.0.0 255.255.0.0", "10.20.0.0/255.255.0.0" (contiguous masks only),
// "2001:db8:ab00::/40". Refuses host bits set in the prefix, naming the network it meant.
std::variant<IpPrefix, PrefixRefusal> parseIpPrefix(std::string_view text);

// IPv4 dotted decimal; IPv6 as RFC 5952 puts it: lower-case hex without leading zeros, the
// longest run of two or more zero groups (the first of equals) as "::", and IPv4-mapped
// addresses as "::ffff:1.2.3.4".
std::string formatAddress(IpFamily family, U128 address);
inline std::string formatAddress(const IpAddress& address) {
    return formatAddress(address.family, address.value);
}
std::string formatPrefix(const IpPrefix& prefix); // "10.20.0.0/16"

// Longest texts the formatters make, for buffers written in place.
inline constexpr std::size_t kMaxAddressText = 39; // eight groups of "ffff" and seven colons
inline constexpr std::size_t kMaxPrefixText = kMaxAddressText + 4; // and "/128"

// The same texts written into out (room for kMaxAddressText or kMaxPrefixText); return the end.
char* writeAddress(char* out, IpFamily family, U128 address);
char* writePrefix(char* out, const IpPrefix& prefix);

} // namespace pelmora
