/*
 * Splits a prefix into equal subnets and writes them out. PrefixSplit derives each subnet from its
 * index by setting the bits just above the new host bits, and its writers turn a run of indexes
 * into CIDR lines, with a table-driven path for IPv4 into char buffers. spanText and the CSV
 * writers describe single subnets through spanOf. splitPrefix turns typed text, a count or "/len",
 * into a PrefixSplit or a refusal. Callers size buffers with maxBytes or splitCsvMaxBytes first,
 * since no writer checks bounds.
 */
#include "core/prefix_split.h"

#include "core/message_format.h"
#include "core/messages.h"
#include "core/decimal_text.h"
#include "core/octet_digits.h"
#include "core/trimmed.h"

#include <algorithm>
#include <cstring>

namespace pelmora {

namespace {

// IPv4 lines are copied in pieces of fixed width (head 16, octet 4, suffix 8 bytes), each
// overwriting what the one before wrote past its text, so a line may touch 24 bytes.
constexpr std::size_t kIpv4LineRoom = 24;

// IPv4 lines the fast way: the text of the top three octets is made once per 256 addresses
// and copied whole, the last octet comes from the table and "/len" with the line end is made
// once.
char* writeIpv4Lines(char* out, std::uint64_t address, std::uint64_t step, std::uint64_t count,
                     int length, LineEnd lineEnd) {
    // The suffix is built once: '/', up to two length digits, then CR LF or LF, at most five
    // bytes, yet always copied as all eight so each copy has a fixed size.
    char suffix[8] = {'/'};
    const auto& lengthDigits = kOctetDigits[static_cast<std::size_t>(length)];
    std::memcpy(suffix + 1, lengthDigits.text, lengthDigits.length);
    std::size_t suffixLength = 1u + lengthDigits.length;
    if (lineEnd == LineEnd::CrLf) suffix[suffixLength++] = '\r';
    suffix[suffixLength++] = '\n';

    char head[16] = {};
    std::size_t headLength = 0;
    // All ones is no value of address >> 8, which has only 24 bits, so the first address always
    // builds the head.
    std::uint32_t headOctets = ~std::uint32_t{0};
    for (std::uint64_t i = 0; i < count; ++i, address += step) {
        const auto value = static_cast<std::uint32_t>(address);
        if (value >> 8 != headOctets) {
            headOctets = value >> 8;
            headLength = 0;
            for (int shift = 24; shift >= 8; shift -= 8) {
                const auto& digits = kOctetDigits[(value >> shift) & 0xFF];
                std::memcpy(head + headLength, digits.text, digits.length);
                headLength += digits.length;
                head[headLength++] = '.';
            }
        }
        std::memcpy(out, head, sizeof head);
        out += headLength;
        const auto& last = kOctetDigits[value & 0xFF];
        std::memcpy(out, last.text, sizeof last.text);
        out += last.length;
        std::memcpy(out, suffix, sizeof suffix);
        out += suffixLength;
    }
    return out;
}

} // namespace

PrefixSplit::PrefixSplit(IpPrefix parent, int newLength)
    : parent_(parent), newLength_(newLength),
      // The longest line: every group at its widest, the "/len" and CR LF.
      maxLineBytes_(parent.family == IpFamily::V4 ? kIpv4LineRoom : kMaxAddressText + 4 + 2) {}

IpPrefix PrefixSplit::subnet(U128 index) const {
    const int hostBits = addressBits(parent_.family) - newLength_;
    return {parent_.family, parent_.network | index << hostBits, newLength_};
}

std::optional<U128> PrefixSplit::indexOf(const IpAddress& address) const {
    if (!parent_.contains(address)) return std::nullopt;
    const int hostBits = addressBits(parent_.family) - newLength_;
    return (address.value & lowOnes(parent_.hostBits())) >> hostBits;
}

template <typename Char, LineEnd End>
Char* PrefixSplit::writeLines(Char* out, U128 first, std::uint64_t count) const {
    const int hostBits = addressBits(parent_.family) - newLength_;
    const U128 step = U128{1} << hostBits;
    IpPrefix subnet = this->subnet(first);
    if constexpr (std::is_same_v<Char, char>) {
        if (parent_.family == IpFamily::V4)
            return writeIpv4Lines(out, subnet.network.low, step.low, count, newLength_, End);
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Char, char>) {
            out = writePrefix(out, subnet);
        } else {
            // Wide output is written as narrow text first, then widened character by character by
            // std::copy.
            char line[kMaxPrefixText];
            char* end = writePrefix(line, subnet);
            out = std::copy(line + 0, end, out);
        }
        if constexpr (End == LineEnd::CrLf) *out++ = '\r';
        *out++ = '\n';
        subnet.network += step;
    }
    return out;
}

char* PrefixSplit::write(char* out, U128 first, std::uint64_t count, LineEnd lineEnd) const {
    return lineEnd == LineEnd::CrLf ? writeLines<char, LineEnd::CrLf>(out, first, count)
                                    : writeLines<char, LineEnd::Lf>(out, first, count);
}

char16_t* PrefixSplit::write(char16_t* out, U128 first, std::uint64_t count) const {
    return writeLines<char16_t, LineEnd::CrLf>(out, first, count);
}

// IPv6 shows the whole range; IPv4 shows a single host when first and last are equal, and a
// broadcast only when spanOf gives one.
std::string spanText(const IpPrefix& subnet) {
    const PrefixSpan span = spanOf(subnet);
    const auto address = [&](U128 value) { return formatAddress(subnet.family, value); };
    if (subnet.family == IpFamily::V6)
        return "地址范围：" + address(span.firstHost) + " - " + address(span.lastHost);
    std::string text = "可用主机：" + address(span.firstHost);
    if (span.lastHost != span.firstHost) text += " - " + address(span.lastHost);
    if (span.broadcast) text += "　广播地址：" + address(*span.broadcast);
    return text;
}

std::string splitCsvHeader(IpFamily family) {
    return family == IpFamily::V4
               ? "\xEF\xBB\xBF序号,子网,第一个可用主机,最后一个可用主机,广播地址\r\n"
               : "\xEF\xBB\xBF序号,子网,第一个地址,最后一个地址\r\n";
}

// The bound takes the wider IPv4 row; 39 digits cover any row number, since 2^128 has 39 digits.
std::size_t splitCsvMaxBytes(std::uint64_t count) {
    // The number (up to 39 digits), the subnet and three addresses, four commas, CR LF.
    return count * (39 + kMaxPrefixText + 3 * kMaxAddressText + 4 + 2);
}

char* writeSplitCsvRows(const PrefixSplit& split, char* out, U128 first, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const U128 index = first + i;
        const std::string number = toDecimal(index + 1);
        out = std::copy(number.begin(), number.end(), out);
        const IpPrefix subnet = split.subnet(index);
        const PrefixSpan span = spanOf(subnet);
        *out++ = ',';
        out = writePrefix(out, subnet);
        *out++ = ',';
        out = writeAddress(out, subnet.family, span.firstHost);
        *out++ = ',';
        out = writeAddress(out, subnet.family, span.lastHost);
        // IPv4 rows add a fifth field, left empty when spanOf gives no broadcast, so every IPv4
        // row has the same columns.
        if (subnet.family == IpFamily::V4) {
            *out++ = ',';
            if (span.broadcast) out = writeAddress(out, subnet.family, *span.broadcast);
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

namespace {

// A count that fits in 128 bits gets its bits from bitsToCount. A larger one is compared as text
// once its leading zeros go: exactly 2^128 needs 128 bits, and anything above gets 129, more than
// any parent has, so splitPrefix refuses it.
int subnetBitsFor(std::string_view wanted, const Decimal128& count) {
    if (count.value) return bitsToCount(*count.value);
    wanted.remove_prefix(std::min(wanted.find_first_not_of('0'), wanted.size()));
    return wanted == kTwoTo128Decimal ? 128 : 129; // ::/0 into /128s, the one count above 2^128-1
}

// "/26": the parent split into subnets of that length.
std::variant<PrefixSplit, SplitRefusal> splitToLength(const IpPrefix& parent,
                                                      std::string_view lengthText) {
    // Text over three characters gets no value, so "/0024" fails although 24 would fit.
    const auto length = lengthText.size() <= 3 ? readDecimal(lengthText) : std::nullopt;
    const int longest = addressBits(parent.family);
    if (!length || *length < static_cast<std::uint64_t>(parent.length) ||
        *length > static_cast<std::uint64_t>(longest)) {
        // Empty text or a non-digit is a form error; digits out of range, such as "/40" on IPv4 or
        // "/0024", get the range message with the parent's length and 32 or 128.
        if (lengthText.empty() || lengthText.find_first_not_of("0123456789") != lengthText.npos)
            return SplitRefusal{msg::kSplitTargetForm};
        return SplitRefusal{fillMessage(msg::kSplitLengthRange,
                                        {std::to_string(parent.length), std::to_string(longest)})};
    }
    return PrefixSplit(parent, static_cast<int>(*length));
}

} // namespace

std::variant<PrefixSplit, SplitRefusal> splitPrefix(const IpPrefix& parent,
                                                    std::string_view wanted) {
    wanted = trimmed(wanted);
    if (wanted.starts_with('/')) return splitToLength(parent, wanted.substr(1));
    const auto digits = ungroupedDigits(wanted);
    if (!digits) return SplitRefusal{msg::kSplitTargetForm};
    const Decimal128 count = readDecimal128(*digits);
    // A too-large count has no value yet is not zero, so only a real zero is refused here.
    if (!count.tooLarge && (!count.value || count.value->isZero()))
        return SplitRefusal{msg::kCountAboveZero};
    const int subnetBits = subnetBitsFor(*digits, count);
    if (subnetBits > parent.hostBits()) {
        return SplitRefusal{fillMessage(
            msg::kTooManySplits, {formatPrefix(parent), countToDecimal(parent.addressCount())})};
    }
    return PrefixSplit(parent, parent.length + subnetBits);
}

} // namespace pelmora
