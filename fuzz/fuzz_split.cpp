// Classless prefixes and splits: address texts against the C library's inet_pton and
// inet_ntop, prefix texts read back from what they are written as, and a split of any prefix
// by any count against its definition (the smallest length with enough subnets, each subnet
// inside the parent, aligned, found again by its addresses, written as it reads).

#include "fuzz/fuzz_support.h"

#include "core/ip_prefix.h"
#include "core/prefix_split.h"

#include <arpa/inet.h>

#include <string>
#include <variant>

using namespace pelmora;

namespace {

// Consumes the high 64 bits before the low 64 bits, so earlier input bytes land in the upper half
// of the value.
U128 takeU128(FuzzedDataProvider& in) {
    const auto high = in.ConsumeIntegral<std::uint64_t>();
    return {high, in.ConsumeIntegral<std::uint64_t>()};
}

// Reads 16 bytes in network order, the layout inet_pton writes and the loop below rebuilds:
// bytes[0] ends up as the most significant byte, so fifteen zero bytes followed by 01 give 1.
U128 fromBytes(const unsigned char* bytes) {
    U128 value;
    for (int i = 0; i < 16; ++i)
        value = value << 8 | U128{bytes[i]};
    return value;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Our parser must read back its own output, and for IPv6 texts it must agree with inet_pton
// wherever inet_pton accepts.
void checkAddressText(const std::string& text) {
    const auto ours = parseIpAddress(text);
    if (ours) FUZZ_CHECK(parseIpAddress(formatAddress(*ours)) == ours);
    // Only texts with a colon are IPv6 candidates for inet_pton; a text holding a NUL is skipped
    // because c_str would end it there and the C library would see a shorter text.
    if (text.find(':') == std::string::npos || text.find('\0') != std::string::npos) return;
    unsigned char bytes[16];
    const bool libc = inet_pton(AF_INET6, text.c_str(), bytes) == 1;
    if (libc) FUZZ_CHECK(ours && ours->family == IpFamily::V6 && ours->value == fromBytes(bytes));
    // The C library reads no leading zeros in an IPv4 tail and no spaces around; we allow both.
    if (ours && !libc)
        FUZZ_CHECK(text.find('.') != std::string::npos || isSpace(text.front()) ||
                   isSpace(text.back()));
}

// Our IPv6 writer must stay within kMaxAddressText, read back to the same value, and write exactly
// what inet_ntop writes outside the range excluded below.
void checkAddressValue(U128 value) {
    const std::string ours = formatAddress(IpFamily::V6, value);
    FUZZ_CHECK(ours.size() <= kMaxAddressText);
    FUZZ_CHECK(parseIpAddress(ours) == (IpAddress{IpFamily::V6, value}));
    // The C library writes ::/96 as "::1.2.3.4"; RFC 5952 keeps mixed notation for ::ffff:0:0/96.
    if (value.high == 0 && value.low >> 32 == 0) return;
    unsigned char bytes[16];
    // Byte i takes bits 120-8i up to 127-8i, which is the inverse of fromBytes, so inet_ntop sees
    // the same address.
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>((value >> (8 * (15 - i))).low);
    char text[INET6_ADDRSTRLEN];
    FUZZ_CHECK(inet_ntop(AF_INET6, bytes, text, sizeof text));
    FUZZ_CHECK(ours == text);
}

// A refusal must carry a Chinese message; an accepted prefix must have no host bits set and must
// read back from its written form to an equal prefix.
void checkPrefixText(const std::string& text) {
    const auto parsed = parseIpPrefix(text);
    if (const auto* refusal = std::get_if<PrefixRefusal>(&parsed)) {
        FUZZ_CHECK(!refusal->message.chinese.empty());
        return;
    }
    const auto& prefix = std::get<IpPrefix>(parsed);
    FUZZ_CHECK((prefix.network & lowOnes(prefix.hostBits())).isZero());
    const auto again = parseIpPrefix(formatPrefix(prefix));
    FUZZ_CHECK(std::holds_alternative<IpPrefix>(again) && std::get<IpPrefix>(again) == prefix);
}

// The subnet must have the split's length and sit inside the parent, both of its ends must map
// back to this index, and its written line must parse to it.
void checkSubnet(const PrefixSplit& split, U128 index) {
    const IpPrefix subnet = split.subnet(index);
    const IpPrefix& parent = split.parent();
    FUZZ_CHECK(subnet.length == split.newLength());
    FUZZ_CHECK((subnet.network & lowOnes(subnet.hostBits())).isZero());
    FUZZ_CHECK(parent.contains({subnet.family, subnet.network}));
    FUZZ_CHECK(parent.contains({subnet.family, subnet.lastAddress()}));
    FUZZ_CHECK(split.indexOf({subnet.family, subnet.network}) == index);
    FUZZ_CHECK(split.indexOf({subnet.family, subnet.lastAddress()}) == index);
    const std::string line = split.line(index);
    const auto read = parseIpPrefix(line);
    FUZZ_CHECK(std::holds_alternative<IpPrefix>(read) && std::get<IpPrefix>(read) == subnet);
    const PrefixSpan span = split.span(index);
    FUZZ_CHECK(span.firstHost >= subnet.network && span.lastHost <= subnet.lastAddress());
    FUZZ_CHECK(span.firstHost <= span.lastHost);
    FUZZ_CHECK(!spanText(subnet).empty());
}

void checkSplit(const IpPrefix& parent, U128 count, FuzzedDataProvider& in) {
    const auto outcome = splitPrefix(parent, toDecimal(count));
    if (count.isZero()) {
        FUZZ_CHECK(std::holds_alternative<SplitRefusal>(outcome));
        return;
    }
    // Enough host bits for count subnets: 2^hostBits >= count.
    const bool fits = parent.hostBits() >= 128 || ((count - 1) >> parent.hostBits()) == U128{};
    FUZZ_CHECK(std::holds_alternative<PrefixSplit>(outcome) == fits);
    if (!fits) return;
    const auto& split = std::get<PrefixSplit>(outcome);
    const int bits = split.subnetBits();
    FUZZ_CHECK(bits >= 0 && bits <= parent.hostBits());
    // Enough subnets, and one bit fewer would not be enough.
    FUZZ_CHECK(bits == 128 || ((count - 1) >> bits) == U128{});
    // For a count of 5, bits is 3: 4 >> 3 is 0, and 5 > 1 << 2 = 4 shows that 2 bits would be too
    // few.
    FUZZ_CHECK(bits == 0 || count > U128{1} << (bits - 1));

    const U128 last = split.subnetCount() - 1; // 2^128 - 1 when the count reads 0
    // Masking with last keeps a random index no larger than last; otherwise the index halfway
    // through is used.
    const U128 middle = in.ConsumeBool() ? takeU128(in) & last : last >> 1;
    for (const U128 index : {U128{}, last, middle})
        checkSubnet(split, index);

    const auto address = IpAddress{parent.family, parent.family == IpFamily::V4
                                                      ? U128{in.ConsumeIntegral<std::uint32_t>()}
                                                      : takeU128(in)};
    // Any address found by indexOf must lie in that subnet; an address not found must lie outside
    // the parent.
    if (const auto index = split.indexOf(address)) {
        FUZZ_CHECK(split.subnet(*index).contains(address));
    } else {
        FUZZ_CHECK(!parent.contains(address));
    }

    // A run of lines in every form the writer has matches the lines one by one.
    const U128 first = middle;
    // Counts the indices from first to last inclusive, e.g. 5 when first is 3 and last is 7; a gap
    // too wide for 64 bits is taken as 64.
    const std::uint64_t room = (last - first).fitsUint64() ? (last - first).low + 1 : 64;
    const std::uint64_t runLength =
        in.ConsumeIntegralInRange<std::uint64_t>(0, std::min<std::uint64_t>(room, 64));
    std::string expected;
    for (std::uint64_t i = 0; i < runLength; ++i)
        expected += split.line(first + i) + "\r\n";
    // The buffer is sized by maxBytes, and write returns its end pointer, so the resize trims the
    // buffer to what was written.
    std::string bytes(split.maxBytes(runLength), '\0');
    bytes.resize(
        static_cast<std::size_t>(split.write(bytes.data(), first, runLength) - bytes.data()));
    FUZZ_CHECK(bytes == expected);
    std::u16string wide(split.maxBytes(runLength), u'\0');
    wide.resize(static_cast<std::size_t>(split.write(wide.data(), first, runLength) - wide.data()));
    // Each byte is widened to one UTF-16 unit, so this comparison matches only when the lines are
    // ASCII.
    FUZZ_CHECK(wide == std::u16string(expected.begin(), expected.end()));
    std::string csv(splitCsvMaxBytes(runLength), '\0');
    const char* end = writeSplitCsvRows(split, csv.data(), first, runLength);
    // The CSV rows are checked only for ending inside the space that splitCsvMaxBytes reserves.
    FUZZ_CHECK(end >= csv.data() && end <= csv.data() + csv.size());
}

} // namespace

// The first value picks the check: address text, address value, prefix text, or by default a
// split.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        checkAddressText(in.ConsumeRandomLengthString());
        return 0;
    case 1:
        checkAddressValue(takeU128(in));
        return 0;
    case 2:
        checkPrefixText(in.ConsumeRandomLengthString());
        return 0;
    default:
        break;
    }
    const IpFamily family = in.ConsumeBool() ? IpFamily::V4 : IpFamily::V6;
    const int length = in.ConsumeIntegralInRange(0, addressBits(family));
    U128 network =
        family == IpFamily::V4 ? U128{in.ConsumeIntegral<std::uint32_t>()} : takeU128(in);
    // Clears the host bits so the parent is aligned; for IPv4 with length 24 the low 8 bits are
    // cleared.
    network = network & ~lowOnes(addressBits(family) - length);
    // Counts near powers of two are where the length changes.
    const int countBits = in.ConsumeIntegralInRange(0, 129);
    const int nudge = in.ConsumeIntegralInRange(-1, 1);
    // A nudge of -1, 0 or 1 gives 2^k-1, 2^k or 2^k+1; with countBits 3 that is 7, 8 or 9.
    U128 count = (U128{1} << countBits) + U128{static_cast<std::uint64_t>(nudge + 1)} - 1;
    // Or a random value shifted right by 0 to 128 bits, which spreads counts over every size.
    if (in.ConsumeBool()) count = takeU128(in) >> in.ConsumeIntegralInRange(0, 128);
    checkSplit({family, network, length}, count, in);
    return 0;
}
