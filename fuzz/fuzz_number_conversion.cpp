// The number converter's two readings of typed text: decimal to bits and bits to decimal,
// against strtoul, with their size limits and each other's inverse.

#include "fuzz/fuzz_support.h"

#include "core/forms/number_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace pelmora;

// The whole input is one text, read once as decimal and once as bits, and each reading is checked
// against strtoul on the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto bits = decimalTextToBits(text);
    // Decimal text is accepted only when it is non-empty, within kMaxDecimalDigits and all ASCII
    // digits; leading zeros pass, so "007" is read as 7.
    const bool decimal =
        !text.empty() && text.size() <= kMaxDecimalDigits && fuzz::allAsciiDigits(text);
    FUZZ_CHECK(bits.has_value() == decimal);
    if (bits) {
        const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
        FUZZ_CHECK(bits->find_first_not_of("01") == std::string::npos);
        // Zero gives an empty bit string ("000" gives ""), and any other value gives bits with no
        // leading zero, as "5" gives "101".
        FUZZ_CHECK(bits->empty() == (value == 0));
        FUZZ_CHECK(bits->empty() || (*bits)[0] == '1');
        FUZZ_CHECK(bits->empty() || std::strtoul(bits->c_str(), nullptr, 2) == value);
        // Every answer converts back.
        if (!bits->empty()) FUZZ_CHECK(bitsToDecimalText(*bits) == std::to_string(value));
    }

    const auto number = bitsToDecimalText(text);
    // Bits are accepted only within kMaxBinaryDigits, with only 0 and 1, and with a value no
    // larger than kLargestConvertible.
    const bool binary = !text.empty() && text.size() <= kMaxBinaryDigits &&
                        text.find_first_not_of("01") == std::string::npos &&
                        std::strtoul(text.c_str(), nullptr, 2) <= kLargestConvertible;
    // Texts of ASCII characters, one byte each: the limit counts characters.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        FUZZ_CHECK(binaryTooLarge(text) ==
                   (text.size() > kMaxBinaryDigits ||
                    (text.find_first_not_of("01") == std::string::npos &&
                     std::strtoul(text.c_str(), nullptr, 2) > kLargestConvertible)));
    FUZZ_CHECK(number.has_value() == binary);
    if (number) {
        const unsigned long value = std::strtoul(text.c_str(), nullptr, 2);
        FUZZ_CHECK(*number == std::to_string(value));
        // Going back drops the leading zeros of the typed bits: "00101" gives "5", then "101";
        // "000" gives "0", then the empty string.
        if (number->size() <= kMaxDecimalDigits) {
            const auto back = decimalTextToBits(*number);
            const auto one = text.find('1');
            FUZZ_CHECK(back == (one == std::string::npos ? std::string() : text.substr(one)));
        }
    }
    return 0;
}
