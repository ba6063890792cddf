// The bit-string conversions on arbitrary text: fromBinaryDigits against an exact computation of
// its rule (and against strtoul for plain bit strings of up to 31 digits), byteFromBits against the
// weights of its eight characters, and toBinaryDigits read back by fromBinaryDigits.

#include "fuzz/fuzz_support.h"

#include "core/bit_strings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

using namespace pelmora;

namespace {

// fromBinaryDigits's rule in integers: the length counts without the spaces around the text, the
// characters are read at their untrimmed positions, a digit weighs its value. Empty when the
// value passes 2^31 - 1, or when a weight passes what a double holds (1024 places or more).
std::optional<std::int32_t> referenceB2D(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    const std::size_t n =
        first == std::string_view::npos ? 0 : text.find_last_not_of(' ') - first + 1;
    if (n > 1024) return std::nullopt;
    std::uint64_t sum = 0;
    for (std::size_t p = 1; p <= n; ++p) {
        const char c = text[p - 1];
        const std::uint64_t digit = fuzz::isAsciiDigit(c) ? static_cast<std::uint64_t>(c - '0') : 0;
        const std::size_t place = n - p;
        if (digit == 0) continue;
        if (place >= 31) return std::nullopt;
        sum += digit << place;
    }
    if (sum > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(sum);
}

bool isBitString(std::string_view text) {
    return text.find_first_not_of("01") == std::string_view::npos;
}

void checkD2B(std::int32_t value) {
    const std::string bits = toBinaryDigits(value);
    if (value <= 0) {
        FUZZ_CHECK(bits.empty());
        return;
    }
    FUZZ_CHECK(isBitString(bits) && bits.front() == '1' && bits.size() <= 31);
    FUZZ_CHECK(fromBinaryDigits(bits) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto value = fromBinaryDigits(text);
    FUZZ_CHECK(!value || *value >= 0);
    FUZZ_CHECK(value == referenceB2D(text));
    if (!text.empty() && text.size() <= 31 && isBitString(text)) {
        const std::string copy(text);
        const auto expected = static_cast<std::int32_t>(std::strtoul(copy.c_str(), nullptr, 2));
        FUZZ_CHECK(value == expected);
        // toBinaryDigits gives the same digits back, without the leading zeros.
        const auto one = copy.find('1');
        FUZZ_CHECK(toBinaryDigits(*value) ==
                   (one == std::string::npos ? std::string() : copy.substr(one)));
    }

    unsigned byte = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (i < text.size() && text[i] == '1') byte |= 0x80u >> i;
    FUZZ_CHECK(byteFromBits(text) == byte);

    // toBinaryDigits of the first bytes taken as numbers of both widths.
    std::int32_t wide = 0;
    std::memcpy(&wide, data, std::min(size, sizeof wide));
    checkD2B(wide);
    const auto narrow = static_cast<std::int16_t>(wide);
    const std::string narrowBits = toBinaryDigits(narrow);
    FUZZ_CHECK(narrowBits == toBinaryDigits(static_cast<std::int32_t>(narrow)));
    FUZZ_CHECK(narrowBits.size() <= 15);
    return 0;
}
