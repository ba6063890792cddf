// Recognising an address in pasted text: parseDotted against a plain reading of the rules,
// parseIpv4 and formatIpv4 as each other's inverse, and parsePastedAddress giving back what
// was pasted, whether the text is arbitrary or built from a real address and mask.

#include "fuzz/fuzz_support.h"

#include "core/address_class.h"
#include "core/address_text.h"

#include <string>

using namespace pelmora;

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Exactly four parts between dots, each of one to three digits and at most 255.
std::optional<DottedOctets> referenceDotted(std::string_view text) {
    DottedOctets parts;
    std::size_t count = 0;
    std::size_t from = 0;
    while (true) {
        const auto dot = text.find('.', from);
        const std::string_view part =
            text.substr(from, dot == std::string_view::npos ? dot : dot - from);
        if (count == 4) return std::nullopt;
        const auto value = fuzz::digitsValue(part);
        if (part.size() > 3 || !value || *value > 255) return std::nullopt;
        parts[count++] = std::string(part);
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    if (count != 4) return std::nullopt;
    return parts;
}

std::uint32_t valueOf(const DottedOctets& octets) {
    std::uint32_t value = 0;
    for (const auto& octet : octets)
        value = value << 8 | static_cast<std::uint32_t>(*fuzz::digitsValue(octet));
    return value;
}

DottedOctets octetsOf(std::uint32_t value) {
    DottedOctets octets;
    for (std::size_t i = 0; i < 4; ++i)
        octets[i] = std::to_string(value >> (24 - 8 * i) & 0xFF);
    return octets;
}

void checkArbitrary(std::string_view text) {
    const auto dotted = parseDotted(text);
    FUZZ_CHECK(dotted == referenceDotted(text));

    const auto address = parseIpv4(text);
    const auto inner = referenceDotted(trimmed(text));
    FUZZ_CHECK(address.has_value() == inner.has_value());
    if (address) {
        FUZZ_CHECK(*address == valueOf(*inner));
        FUZZ_CHECK(parseIpv4(formatIpv4(*address)) == address);
    }

    const auto pasted = parsePastedAddress(text);
    if (!pasted) return;
    // The address is the first word, and it alone holds no space or slash.
    const std::string_view body = trimmed(text);
    const auto split = body.find_first_of("/ \t");
    FUZZ_CHECK(referenceDotted(body.substr(0, split)) == pasted->address);
    if (split == std::string_view::npos) {
        FUZZ_CHECK(!pasted->mask.has_value());
        return;
    }
    FUZZ_CHECK(pasted->mask.has_value());
    // A mask is four octets as given, or the row of a prefix length 0 to 32 after a slash.
    const std::string_view rest = trimmed(body.substr(split + 1));
    if (const auto dottedMask = referenceDotted(rest)) {
        FUZZ_CHECK(pasted->mask == dottedMask);
    } else {
        FUZZ_CHECK(body[split] == '/');
        const auto prefix = fuzz::digitsValue(rest);
        FUZZ_CHECK(prefix && *prefix <= 32 && rest.size() <= 2);
        const MaskOctets row = prefixMask(static_cast<int>(*prefix));
        for (std::size_t i = 0; i < 4; ++i)
            FUZZ_CHECK(pasted->mask->at(i) == std::to_string(row[i]));
    }
}

// A real address with a mask, written the ways a user pastes them.
void checkBuilt(FuzzedDataProvider& in) {
    const auto address = in.ConsumeIntegral<std::uint32_t>();
    const int prefix = in.ConsumeIntegralInRange(0, 32);
    const auto mask = in.ConsumeIntegral<std::uint32_t>();
    const std::string blanks[] = {"", " ", "\t", " \r\n", "  "};
    const std::string& lead = blanks[in.ConsumeIntegralInRange<std::size_t>(0, 4)];
    const std::string& trail = blanks[in.ConsumeIntegralInRange<std::size_t>(0, 4)];
    const std::string text = formatIpv4(address);

    FUZZ_CHECK(parseIpv4(lead + text + trail) == address);
    FUZZ_CHECK(parseDotted(text) == octetsOf(address));

    const auto withPrefix = parsePastedAddress(lead + text + "/" + std::to_string(prefix) + trail);
    FUZZ_CHECK(withPrefix && withPrefix->address == octetsOf(address) && withPrefix->mask);
    const MaskOctets row = prefixMask(prefix);
    for (std::size_t i = 0; i < 4; ++i)
        FUZZ_CHECK(withPrefix->mask->at(i) == std::to_string(row[i]));

    for (const char* between : {" ", "/", "\t", "  "}) {
        const auto withMask = parsePastedAddress(lead + text + between + formatIpv4(mask) + trail);
        FUZZ_CHECK(withMask && withMask->address == octetsOf(address));
        FUZZ_CHECK(withMask->mask == octetsOf(mask));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkArbitrary(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzedDataProvider in(data, size);
    checkBuilt(in);
    return 0;
}
