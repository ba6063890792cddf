/*
 * addressInfo trims the typed text and splits the address from an optional length or mask. It
 * clears the host bits to form the network and records the class letter and the kind. addressKind
 * scans a table per family in order, and the first range holding the address wins, so narrower
 * ranges are listed before the wider ones around them. textsOf holds the Chinese, English and
 * script key of each kind, and infoFigures turns an AddressInfo into captioned rows for display.
 */
#include "core/address_info.h"

#include "core/decimal_text.h"
#include "core/messages.h"

#include <cstdio>

namespace pelmora {

namespace {

// IPv4 entries keep the address in low with high zero, matching how an IPv4 address sits in the
// low bits of the U128 value.
struct KindRange {
    std::uint64_t high, low; // the range's first address, as two halves of 128 bits
    int length;
    AddressKind kind;
};

// Most specific first: the first range holding the address names its kind.
constexpr KindRange kIpv4Ranges[] = {
    {0, 0xC0000200, 24, AddressKind::Documentation}, // 192.0.2.0
    {0, 0xC6336400, 24, AddressKind::Documentation}, // 198.51.100.0
    {0, 0xCB007100, 24, AddressKind::Documentation}, // 203.0.113.0
    {0, 0xC0000000, 24, AddressKind::Reserved},      // 192.0.0.0
    {0, 0xC6120000, 15, AddressKind::Benchmarking},  // 198.18.0.0
    {0, 0xA9FE0000, 16, AddressKind::LinkLocal},     // 169.254.0.0
    {0, 0xC0A80000, 16, AddressKind::Private},       // 192.168.0.0
    {0, 0xAC100000, 12, AddressKind::Private},       // 172.16.0.0
    {0, 0x64400000, 10, AddressKind::Shared},        // 100.64.0.0
    {0, 0x0A000000, 8, AddressKind::Private},        // 10.0.0.0
    {0, 0x7F000000, 8, AddressKind::Loopback},       // 127.0.0.0
    {0, 0x00000000, 8, AddressKind::Unspecified},    // 0.0.0.0
    {0, 0xE0000000, 4, AddressKind::Multicast},      // 224.0.0.0
    {0, 0xF0000000, 4, AddressKind::Reserved},       // 240.0.0.0
};

constexpr KindRange kIpv6Ranges[] = {
    {0, 0, 128, AddressKind::Unspecified},                   // ::
    {0, 1, 128, AddressKind::Loopback},                      // ::1
    {0, 0x0000FFFF00000000, 96, AddressKind::Ipv4Mapped},    // ::ffff:0:0
    {0x2001000200000000, 0, 48, AddressKind::Benchmarking},  // 2001:2::
    {0x20010DB800000000, 0, 32, AddressKind::Documentation}, // 2001:db8::
    {0x2001000000000000, 0, 32, AddressKind::Teredo},        // 2001::
    {0x2002000000000000, 0, 16, AddressKind::SixToFour},     // 2002::
    {0xFE80000000000000, 0, 10, AddressKind::LinkLocal},     // fe80::
    {0xFC00000000000000, 0, 7, AddressKind::UniqueLocal},    // fc00::
    {0xFF00000000000000, 0, 8, AddressKind::Multicast},      // ff00::
    {0x2000000000000000, 0, 3, AddressKind::Global},         // 2000::
    {0, 0, 0, AddressKind::Reserved},                        // the rest
};

template <std::size_t N>
AddressKind kindIn(const KindRange (&ranges)[N], const IpAddress& address) {
    const int bits = addressBits(address.family);
    for (const KindRange& range : ranges) {
        const int hostBits = bits - range.length;
        if ((address.value >> hostBits) == (U128{range.high, range.low} >> hostBits))
            return range.kind;
    }
    return AddressKind::Global;
}

struct KindTexts {
    const char* text;
    const char* english;
    const char* key;
};

// Global breaks out of the switch to the final return, which also covers any value not listed
// among the cases.
KindTexts textsOf(AddressKind kind) {
    switch (kind) {
    case AddressKind::Unspecified:
        return {"未指定地址（本网络）", "unspecified (this network)", "unspecified"};
    case AddressKind::Private:
        return {"私有地址（RFC 1918）", "private (RFC 1918)", "private"};
    case AddressKind::Shared:
        return {"共享地址（运营商级 NAT，RFC 6598）", "shared (carrier-grade NAT, RFC 6598)",
                "shared"};
    case AddressKind::Loopback:
        return {"环回地址", "loopback", "loopback"};
    case AddressKind::LinkLocal:
        return {"链路本地地址", "link-local", "link-local"};
    case AddressKind::Multicast:
        return {"组播地址", "multicast", "multicast"};
    case AddressKind::Documentation:
        return {"文档示例地址", "documentation", "documentation"};
    case AddressKind::Benchmarking:
        return {"基准测试地址", "benchmarking", "benchmarking"};
    case AddressKind::Reserved:
        return {"保留地址", "reserved", "reserved"};
    case AddressKind::UniqueLocal:
        return {"唯一本地地址（ULA）", "unique local (ULA)", "unique-local"};
    case AddressKind::Ipv4Mapped:
        return {"IPv4 映射地址", "IPv4-mapped", "ipv4-mapped"};
    case AddressKind::SixToFour:
        return {"6to4 地址", "6to4", "6to4"};
    case AddressKind::Teredo:
        return {"Teredo 地址", "Teredo", "teredo"};
    case AddressKind::Global:
        break;
    }
    return {"公网地址", "global", "global"};
}

// Class letters split the first octet at 128, 192, 224 and 240. IPv6 gets an empty letter.
std::string classLetterOf(const IpAddress& address) {
    if (address.family != IpFamily::V4) return {};
    const auto first = static_cast<unsigned>(address.value.low >> 24);
    return first < 128 ? "A" : first < 192 ? "B" : first < 224 ? "C" : first < 240 ? "D" : "E";
}

// Text without a dot, and any IPv6 length, is read as a decimal of at most three characters no
// larger than the family's bit count. A dotted IPv4 value is read as a mask instead.
std::optional<int> lengthOf(std::string_view text, IpFamily family) {
    if (text.find('.') == std::string_view::npos || family != IpFamily::V4) {
        const auto length = readDecimal(text);
        if (!length || text.size() > 3 || *length > std::uint64_t(addressBits(family)))
            return std::nullopt;
        return static_cast<int>(*length);
    }
    const auto mask = parseIpAddress(text);
    if (!mask || mask->family != IpFamily::V4) return std::nullopt;
    const std::uint32_t value = static_cast<std::uint32_t>(mask->value.low);
    const std::uint32_t hosts = ~value;
    if ((hosts & (hosts + 1)) != 0) return std::nullopt; // not contiguous
    int length = 32;
    for (std::uint32_t rest = hosts; rest; rest >>= 1)
        --length;
    return length;
}

// Only spaces and tabs are trimmed, and an all-blank text gives an empty string.
std::string trimmedCopy(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

} // namespace

AddressKind addressKind(const IpAddress& address) {
    return address.family == IpFamily::V4 ? kindIn(kIpv4Ranges, address)
                                          : kindIn(kIpv6Ranges, address);
}

const char* kindText(AddressKind kind) {
    return textsOf(kind).text;
}
const char* kindEnglish(AddressKind kind) {
    return textsOf(kind).english;
}
const char* kindKey(AddressKind kind) {
    return textsOf(kind).key;
}

std::variant<AddressInfo, InfoRefusal> addressInfo(std::string_view typed) {
    // Trimming first keeps leading or trailing blanks from being taken as the separator between
    // address and length.
    const std::string text = trimmedCopy(typed);
    if (text.empty()) return InfoRefusal{msg::kEnterIp};
    // The first '/', space or tab ends the address. What follows is trimmed again before lengthOf
    // reads it.
    const auto split = text.find_first_of("/ \t");
    const auto address = parseIpAddress(std::string_view(text).substr(0, split));
    if (!address) return InfoRefusal{msg::kIllegalIp};
    const int bits = addressBits(address->family);
    int length = bits;
    if (split != std::string::npos) {
        const auto given =
            lengthOf(trimmedCopy(std::string_view(text).substr(split + 1)), address->family);
        if (!given) return InfoRefusal{msg::kIllegalPrefix};
        length = *given;
    }
    AddressInfo info;
    info.address = *address;
    info.network = {address->family, address->value & ~lowOnes(bits - length), length};
    info.classLetter = classLetterOf(*address);
    info.kind = addressKind(*address);
    return info;
}

// Group 7, the most significant, comes first. Each group is printed as four lowercase hex digits,
// and no run of zeros is shortened.
std::string expandedIpv6(U128 address) {
    std::string text;
    for (int group = 7; group >= 0; --group) {
        char part[8];
        std::snprintf(part, sizeof part, "%04x",
                      static_cast<unsigned>((address >> (16 * group)).low & 0xFFFF));
        text.append(text.empty() ? "" : ":").append(part);
    }
    return text;
}

// IPv6 adds the full form and leaves out the mask, wildcard, broadcast, usable hosts and class,
// and its first and last rows are captioned as addresses rather than hosts.
std::vector<std::pair<std::string, std::string>> infoFigures(const AddressInfo& info) {
    const IpFamily family = info.address.family;
    const bool v4 = family == IpFamily::V4;
    const IpPrefix& net = info.network;
    const PrefixSpan span = spanOf(net);
    const auto address = [&](U128 value) { return formatAddress(family, value); };
    std::vector<std::pair<std::string, std::string>> figures;
    figures.emplace_back("地址", formatAddress(info.address));
    if (!v4) figures.emplace_back("完整写法", expandedIpv6(info.address.value));
    figures.emplace_back("网络", formatPrefix(net));
    if (v4) {
        figures.emplace_back("子网掩码", address(U128{ipv4Mask(net.length)}));
        // The wildcard has all host bits set: for a /27 it is 0.0.0.31.
        figures.emplace_back("通配符掩码", address(lowOnes(net.hostBits())));
        // The broadcast row shows 无 when the span has no broadcast.
        figures.emplace_back("广播地址", span.broadcast ? address(*span.broadcast) : "无");
    }
    figures.emplace_back(v4 ? "第一个可用主机" : "第一个地址", address(span.firstHost));
    figures.emplace_back(v4 ? "最后一个可用主机" : "最后一个地址", address(span.lastHost));
    figures.emplace_back("地址数", countToDecimal(net.addressCount()));
    if (v4) figures.emplace_back("可用主机数", countToDecimal(usableHosts(net)));
    if (v4) figures.emplace_back("地址类别", info.classLetter + "类");
    figures.emplace_back("地址类型", kindText(info.kind));
    return figures;
}

} // namespace pelmora
