#pragma once
// What one address, or an address with its prefix length, is: its network and hosts, its class
// and the kind of address it is (private, loopback, documentation...).

#include "core/ip_prefix.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pelmora {

enum class AddressKind {
    Unspecified,   // 0.0.0.0/8 ("this network"), ::
    Private,       // RFC 1918
    Shared,        // 100.64.0.0/10, carrier-grade NAT (RFC 6598)
    Loopback,      // 127.0.0.0/8, ::1
    LinkLocal,     // 169.254.0.0/16, fe80::/10
    Multicast,     // 224.0.0.0/4, ff00::/8
    Documentation, // 192.0.2.0/24, 198.51.100.0/24, 203.0.113.0/24, 2001:db8::/32
    Benchmarking,  // 198.18.0.0/15, 2001:2::/48
    Reserved,      // 192.0.0.0/24, 240.0.0.0/4 (broadcast too), and IPv6 outside 2000::/3
    UniqueLocal,   // fc00::/7
    Ipv4Mapped,    // ::ffff:0:0/96
    SixToFour,     // 2002::/16
    Teredo,        // 2001::/32
    Global,        // anything else
};

// The most specific kind the address is of.
AddressKind addressKind(const IpAddress& address);

// "私有地址（RFC 1918）" and its English, and a short key for scripts ("private").
const char* kindText(AddressKind kind);
const char* kindEnglish(AddressKind kind);
const char* kindKey(AddressKind kind);

struct AddressInfo {
    IpAddress address;
    IpPrefix network; // the address's network at the length given, the address alone without
    // The classful class of an IPv4 address, "A" to "E"; empty for IPv6.
    std::string classLetter;
    AddressKind kind = AddressKind::Global;
};

struct InfoRefusal {
    Message message;
};

// "192.168.1.77/27", "10.1.2.3 255.255.0.0", "10.1.2.3/255.255.0.0", "2001:db8::1/64" or an
// address alone (a /32 or /128). Host bits may be set: that is the point.
std::variant<AddressInfo, InfoRefusal> addressInfo(std::string_view text);

// Caption and value, in the order they are shown: the address (and, IPv6, its full form),
// the network, mask and wildcard (IPv4), broadcast (IPv4 /0 to /30), first and last host,
// the number of addresses and of usable hosts, the class (IPv4) and the kind.
std::vector<std::pair<std::string, std::string>> infoFigures(const AddressInfo& info);

// An IPv6 address in full: eight groups of four hex digits.
std::string expandedIpv6(U128 address);

} // namespace pelmora
