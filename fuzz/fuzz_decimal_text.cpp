// Reading the decimal text of an octet or count box, and what the address arithmetic makes
// of the value: readDecimal against exact arithmetic, classOfFirstOctet against the class
// bounds, prefixFromMask against the bits of the four numbers.

#include "fuzz/fuzz_support.h"

#include "core/address_class.h"
#include "core/decimal_text.h"
#include "core/messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

using namespace pelmora;

namespace {

void checkClass(std::uint64_t v) {
    const auto outcome = classOfFirstOctet(v);
    if (v > 255) {
        const auto* refusal = std::get_if<ClassRefusal>(&outcome);
        FUZZ_CHECK(refusal && refusal->message.chinese == msg::kNoOctet.chinese);
    } else if (v >= 224) {
        const auto* refusal = std::get_if<ClassRefusal>(&outcome);
        FUZZ_CHECK(refusal && refusal->message.chinese ==
                                  (v >= 240 ? msg::kClassE.chinese : msg::kClassD.chinese));
    } else {
        const auto* cls = std::get_if<AddressClass>(&outcome);
        FUZZ_CHECK(cls != nullptr);
        const int hostBits = v <= 127 ? 24 : v <= 191 ? 16 : 8;
        FUZZ_CHECK(cls->letter == (v <= 127 ? "A" : v <= 191 ? "B" : "C"));
        FUZZ_CHECK(cls->classHostBits == hostBits);
        FUZZ_CHECK(cls->classPrefix == 32 - hostBits);
        FUZZ_CHECK(cls->zeroString == std::string(static_cast<std::size_t>(hostBits), '0'));
    }
}

void checkPrefix(const std::int16_t (&octets)[4]) {
    const auto prefix = prefixFromMask(octets[0], octets[1], octets[2], octets[3]);
    bool inRange = true;
    std::uint32_t mask = 0;
    for (const auto octet : octets) {
        inRange = inRange && octet >= 0 && octet <= 255;
        mask = mask << 8 | static_cast<std::uint8_t>(octet);
    }
    // Standard: at least one leading one-bit and no one-bit after the first zero.
    const bool standard = inRange && mask != 0 && (~mask & (~mask + 1)) == 0;
    FUZZ_CHECK(prefix.has_value() == standard);
    if (!standard) return;
    int ones = 0;
    for (std::uint32_t m = mask; m & 0x80000000u; m <<= 1)
        ++ones;
    FUZZ_CHECK(*prefix == ones);
    const MaskOctets row = prefixMask(ones);
    for (std::size_t i = 0; i < 4; ++i)
        FUZZ_CHECK(row[i] == octets[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto value = readDecimal(text);
    if (text.empty() || !fuzz::allAsciiDigits(text)) {
        FUZZ_CHECK(!value.has_value());
    } else {
        FUZZ_CHECK(value.has_value());
        // Exact below the saturation point, saturated at and above it; never more.
        const auto exact = fuzz::digitsValue(text, kSaturatedDecimal);
        FUZZ_CHECK(*value <= kSaturatedDecimal);
        FUZZ_CHECK(*value == *exact ||
                   (*value == kSaturatedDecimal && *exact >= kSaturatedDecimal - 9));
        // What the boxes compare stays right: above 255, above 500, zero.
        FUZZ_CHECK((*value > 255) == (*exact > 255));
        FUZZ_CHECK((*value > 500) == (*exact > 500));
        FUZZ_CHECK((*value == 0) == (*exact == 0));
        checkClass(*value);
    }

    std::int16_t octets[4] = {};
    std::memcpy(octets, data, std::min(size, sizeof octets));
    checkPrefix(octets);
    // The same lookup for small values, which fuzzing reaches more often.
    std::int16_t small[4];
    for (std::size_t i = 0; i < 4; ++i)
        small[i] = static_cast<std::int16_t>(i < size ? data[i] : 0);
    checkPrefix(small);
    return 0;
}
