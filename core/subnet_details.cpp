/*
 * Describes the subnets of a classful listing. networkBase keeps the class's network octets as
 * typed, hostPart places the index above the host bits, and hostMask covers the bits below it.
 * subnetRange, subnetIndexOf, the details text and the CSV rows all build on these two helpers.
 */
#include "subnet_details.h"

#include "address_text.h"
#include "decimal_text.h"

#include <charconv>

namespace pelmora {

namespace {

// The numeric address of subnet 0: the typed octets the class keeps, zeros below.
std::uint32_t networkBase(const SubnetListing& listing) {
    std::uint32_t base = 0;
    // The class's host octets are zeroed: 8 class host bits keep three octets, 16 keep two. An
    // octet that does not read as a number becomes 0.
    const int kept = 4 - listing.classHostBits() / 8;
    for (int i = 0; i < 4; ++i) {
        const auto value =
            i < kept ? readDecimal(listing.octets()[static_cast<std::size_t>(i)]).value_or(0) : 0;
        base = base << 8 | static_cast<std::uint32_t>(value & 0xFF);
    }
    return base;
}

std::uint32_t hostMask(const SubnetListing& listing) {
    // The host bits below the subnet bits: 8 class host bits with 3 subnet bits leave 5, a mask of
    // 31.
    const int hostBits = listing.classHostBits() - listing.subnetBits();
    return (std::uint32_t{1} << hostBits) - 1;
}

char* writeNumber(char* out, std::uint32_t value) {
    // Ten characters hold any 32-bit value.
    return std::to_chars(out, out + 10, value).ptr;
}

char* writeAddress(char* out, std::uint32_t address) {
    // Every octet is followed by a separator, the last one by a comma; writeCsvRows turns the
    // final comma of a row into CR.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out = writeNumber(out, (address >> shift) & 0xFF);
        *out++ = shift ? '.' : ',';
    }
    return out;
}

} // namespace

SubnetRange subnetRange(const SubnetListing& listing, std::uint32_t index) {
    SubnetRange range;
    range.network = networkBase(listing) | listing.hostPart(index);
    range.broadcast = range.network | hostMask(listing);
    range.firstHost = range.network + 1;
    range.lastHost = range.broadcast - 1;
    range.allZeros = listing.subnetBits() > 0 && index == 0;
    range.allOnes = listing.subnetBits() > 0 && index == listing.lineCount() - 1;
    return range;
}

std::optional<std::uint32_t> subnetIndexOf(const SubnetListing& listing, std::uint32_t address) {
    if (listing.empty()) return std::nullopt;
    // Shifting a 32-bit 1 by 32 is undefined, so with 32 class host bits the mask is 0, and every
    // address matches the base, which is then 0.
    const std::uint32_t classMask =
        listing.classHostBits() >= 32 ? 0 : ~((std::uint32_t{1} << listing.classHostBits()) - 1);
    if ((address & classMask) != networkBase(listing)) return std::nullopt;
    const std::uint32_t hostPart = address & ~classMask;
    return hostPart >> (listing.classHostBits() - listing.subnetBits());
}

std::string subnetDetailsText(const SubnetListing& listing, std::uint32_t index) {
    const SubnetRange range = subnetRange(listing, index);
    std::string text = "可用主机：";
    text += formatIpv4(range.firstHost) + " - " + formatIpv4(range.lastHost);
    text += "　广播地址：" + formatIpv4(range.broadcast);
    if (range.allZeros) text += "\n全0子网：部分旧设备不支持（见“注!”）";
    if (range.allOnes) text += "\n全1子网：部分旧设备不支持（见“注!”）";
    return text;
}

std::string csvHeader() {
    return "\xEF\xBB\xBF序号,网络地址,第一个可用主机,最后一个可用主机,广播地址\r\n";
}

std::size_t csvMaxBytes(std::uint32_t count) {
    // Per row: 8 for the number, a comma, four addresses of up to 15 characters each with its
    // separator, and CR LF.
    return std::size_t{count} * (8 + 1 + 4 * 16 + 2);
}

char* writeCsvRows(const SubnetListing& listing, char* out, std::uint32_t first,
                   std::uint32_t count) {
    const std::uint32_t base = networkBase(listing);
    const std::uint32_t mask = hostMask(listing);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const std::uint32_t network = base | listing.hostPart(i);
        out = writeNumber(out, i + 1);
        *out++ = ',';
        out = writeAddress(out, network);
        out = writeAddress(out, network + 1);
        out = writeAddress(out, (network | mask) - 1);
        out = writeAddress(out, network | mask);
        out[-1] = '\r'; // the last address ends the row
        *out++ = '\n';
    }
    return out;
}

} // namespace pelmora
