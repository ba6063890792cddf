/*
 * Derives each subnet's addresses from a SubnetListing and writes them as text. networkBase and
 * hostMask rebuild the network from the kept typed octets and the host bits. subnetRange and
 * subnetIndexOf map single subnets to addresses and back. writeDetailsRows writes many rows
 * straight into a caller's buffer sized by detailsMaxBytes, and the CSV functions are that writer
 * with a fixed layout.
 */
#include "core/forms/subnet_details.h"

#include "core/address_text.h"
#include "core/decimal_text.h"

#include <charconv>
#include <cstring>

namespace pelmora {

namespace {

// The numeric address of subnet 0: the typed octets the class keeps, zeros below.
std::uint32_t networkBase(const SubnetListing& listing) {
    std::uint32_t base = 0;
    // Example: with 16 class host bits the first two typed octets are kept and the last two are
    // zero; an unreadable kept octet counts as 0.
    const int kept = 4 - listing.classHostBits() / 8;
    for (int i = 0; i < 4; ++i) {
        const auto value =
            i < kept ? readDecimal(listing.octets()[static_cast<std::size_t>(i)]).value_or(0) : 0;
        base = base << 8 | static_cast<std::uint32_t>(value & 0xFF);
    }
    return base;
}

std::uint32_t hostMask(const SubnetListing& listing) {
    const int hostBits = listing.classHostBits() - listing.subnetBits();
    // Example: 16 class host bits and 10 subnet bits leave 6 host bits, a mask of 63.
    return (std::uint32_t{1} << hostBits) - 1;
}

char* writeNumber(char* out, std::uint32_t value) {
    // Ten characters hold any 32-bit unsigned value, so a row number fits its reserved room.
    return std::to_chars(out, out + 10, value).ptr;
}

// An octet's one, two or three digits; quicker than to_chars for the 67 million octets of
// the largest plan's details.
char* writeOctet(char* out, std::uint32_t v) {
    // Example: 205 writes '2', then the remaining 5 as tens '0' and ones '5'.
    if (v >= 100) {
        *out++ = static_cast<char>('0' + v / 100);
        v %= 100;
        *out++ = static_cast<char>('0' + v / 10);
    } else if (v >= 10) {
        *out++ = static_cast<char>('0' + v / 10);
    }
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

char* writeAddress(char* out, std::uint32_t address) {
    out = writeOctet(out, address >> 24);
    for (int shift = 16; shift >= 0; shift -= 8) {
        *out++ = '.';
        out = writeOctet(out, (address >> shift) & 0xFF);
    }
    return out;
}

char* writeText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

const DetailsRowLayout kCsvLayout{true, {",", ",", ",", ",", "\r\n"}};

} // namespace

SubnetRange subnetRange(const SubnetListing& listing, std::uint32_t index) {
    SubnetRange range;
    range.network = networkBase(listing) | listing.hostPart(index);
    range.broadcast = range.network | hostMask(listing);
    range.firstHost = range.network + 1;
    range.lastHost = range.broadcast - 1;
    // Both flags need at least one subnet bit: with none, the only subnet is both first and last
    // and is marked as neither.
    range.allZeros = listing.subnetBits() > 0 && index == 0;
    range.allOnes = listing.subnetBits() > 0 && index == listing.lineCount() - 1;
    return range;
}

std::optional<std::uint32_t> subnetIndexOf(const SubnetListing& listing, std::uint32_t address) {
    if (listing.empty()) return std::nullopt;
    const std::uint32_t classMask =
        listing.classHostBits() >= 32 ? 0 : ~((std::uint32_t{1} << listing.classHostBits()) - 1);
    if ((address & classMask) != networkBase(listing)) return std::nullopt;
    const std::uint32_t hostPart = address & ~classMask;
    // Example: 16 class host bits and 3 subnet bits shift by 13, so host part 0x4000 lies in
    // subnet 2.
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

std::size_t detailsMaxBytes(const DetailsRowLayout& layout, std::uint32_t count) {
    // Per row: up to 10 digits of row number and four addresses of at most 15 characters, plus the
    // fixed texts. A CSV row is therefore at most 10 + 60 + 6 = 76 bytes.
    std::size_t perRow = (layout.numbered ? 10 : 0) + 4 * 15;
    for (const std::string_view text : layout.texts)
        perRow += text.size();
    return std::size_t{count} * perRow;
}

char* writeDetailsRows(const SubnetListing& listing, const DetailsRowLayout& layout, char* out,
                       std::uint32_t first, std::uint32_t count) {
    const std::uint32_t base = networkBase(listing);
    const std::uint32_t mask = hostMask(listing);
    const auto& t = layout.texts;
    // With at most 8 host bits the four addresses of a row, and the rows of a run of up to
    // 64 subnets, share their first three octets: write them once per run and copy them.
    char head[16];
    std::size_t headLength = 0;
    std::uint32_t headOf = ~0u;
    auto address = [&](char* to, std::uint32_t value) {
        // With more than 8 host bits a row's addresses differ above the last octet, so each is
        // written whole.
        if (mask > 0xFF) return writeAddress(to, value);
        // head caches the text of the upper 24 bits last written and is rebuilt only when they
        // change.
        if (value >> 8 != headOf) {
            headOf = value >> 8;
            char* end = head;
            for (int shift = 24; shift >= 8; shift -= 8) {
                end = writeOctet(end, (value >> shift) & 0xFF);
                *end++ = '.';
            }
            headLength = static_cast<std::size_t>(end - head);
        }
        std::memcpy(to, head, headLength);
        return writeOctet(to + headLength, value & 0xFF);
    };
    // out must have room for detailsMaxBytes(layout, count) bytes, and first + count must not pass
    // the listing's lines.
    for (std::uint32_t i = first; i < first + count; ++i) {
        const std::uint32_t network = base | listing.hostPart(i);
        if (layout.numbered) out = writeNumber(out, i + 1);
        out = address(writeText(out, t[0]), network);
        out = address(writeText(out, t[1]), network + 1);
        out = address(writeText(out, t[2]), (network | mask) - 1);
        out = address(writeText(out, t[3]), network | mask);
        out = writeText(out, t[4]);
    }
    return out;
}

std::size_t csvMaxBytes(std::uint32_t count) {
    return detailsMaxBytes(kCsvLayout, count);
}

char* writeCsvRows(const SubnetListing& listing, char* out, std::uint32_t first,
                   std::uint32_t count) {
    return writeDetailsRows(listing, kCsvLayout, out, first, count);
}

} // namespace pelmora
