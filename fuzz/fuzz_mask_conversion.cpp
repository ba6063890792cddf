// The mask converter: readInt16 against a plain reading of its rule, and a conversion of
// any row from arbitrary boxes, each box checked against what its step promises: written from
// its source, or left as it was when the step could not be done.

#include "fuzz/fuzz_support.h"

#include "core/address_class.h"
#include "core/bit_strings.h"
#include "core/decimal_text.h"
#include "core/forms/mask_conversion.h"
#include "core/messages.h"

#include <string>

using namespace pelmora;

namespace {

// Spaces around; an optional sign; digits with at most one decimal point and at least one
// digit; rounded to the nearest whole number, a half to the even one; -32768 to 32767.
std::optional<int> referenceNumber(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!fuzz::allAsciiDigits(whole) || !fuzz::allAsciiDigits(fraction)) return std::nullopt;
    const auto value =
        whole.empty() ? std::optional<std::uint64_t>(0) : fuzz::digitsValue(whole, 1'000'000);
    std::uint64_t magnitude = *value;
    // Compare the fraction with one half as decimal strings.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (fraction > "5" || (fraction == "5" && magnitude % 2 == 1)) ++magnitude;
    if (magnitude > 32768 || (!negative && magnitude > 32767)) return std::nullopt;
    return negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
}

int numberOr0(const std::string& text) {
    return referenceNumber(text).value_or(0);
}

std::string prefixText(int a, int b, int c, int d) {
    const auto prefix = prefixFromMask(a, b, c, d);
    return prefix ? std::to_string(*prefix) : std::string(msg::kNonStandardMask.chinese);
}

// The binary octet k (0 to 3) of a mask with n one-bits.
std::string octetOfMask(int n, int k) {
    const int ones = std::max(0, std::min(8, n - 8 * k));
    return std::string(static_cast<std::size_t>(ones), '1') +
           std::string(static_cast<std::size_t>(8 - ones), '0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto row = static_cast<MaskRow>(in.ConsumeIntegralInRange(0, 2));
    const auto texts = fuzz::takeTexts<2 * kMaskBoxes>(in);
    MaskTexts before;
    for (std::size_t i = 0; i < kMaskBoxes; ++i) {
        before.input[i] = texts[i];
        before.result[i] = texts[kMaskBoxes + i];
    }

    for (const auto& text : before.input) {
        const auto number = readInt16(text);
        const auto expected = referenceNumber(text);
        FUZZ_CHECK(number.has_value() == expected.has_value());
        FUZZ_CHECK(!number || *number == *expected);
    }
    for (std::size_t box = 0; box < kMaskBoxes; ++box)
        FUZZ_CHECK(isInputOf(row, box) == (row == MaskRow::Decimal  ? box < 4
                                           : row == MaskRow::Binary ? box >= 4 && box < 8
                                                                    : box == 8));

    const MaskConversion conversion = convertMask(row, before);
    const MaskTexts& after = conversion.texts;
    const auto& in_ = before.input;
    const bool decimalEmpty = in_[0].empty() && in_[1].empty() && in_[2].empty() && in_[3].empty();
    const bool binaryEmpty = in_[4].empty() && in_[5].empty() && in_[6].empty() && in_[7].empty();
    if ((row == MaskRow::Decimal && decimalEmpty) || (row == MaskRow::Binary && binaryEmpty)) {
        FUZZ_CHECK(conversion.outcome == MaskOutcome::NothingToConvert);
        FUZZ_CHECK(after == before);
        return 0;
    }
    if (row == MaskRow::Count && in_[8].empty()) {
        FUZZ_CHECK(conversion.outcome == MaskOutcome::CountMissing);
        FUZZ_CHECK(after == before);
        return 0;
    }
    const auto count = referenceNumber(in_[8]);
    if (row == MaskRow::Count && (!count || *count < 0 || *count > 32)) {
        FUZZ_CHECK(conversion.outcome == MaskOutcome::CountOutOfRange);
        FUZZ_CHECK(after == before);
        return 0;
    }
    FUZZ_CHECK(conversion.outcome == MaskOutcome::Converted);

    // Only the empty decimal octets change among the input boxes: they become "0".
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        FUZZ_CHECK(after.input[i] == (i < 4 && in_[i].empty() ? "0" : in_[i]));

    std::array<std::string, kMaskBoxes> expected = before.result;
    switch (row) {
    case MaskRow::Decimal:
        for (std::size_t i = 0; i < 4; ++i)
            if (const auto value = referenceNumber(after.input[i]))
                expected[4 + i] = toBinaryDigits(static_cast<std::int16_t>(*value));
        for (std::size_t i = 5; i < 8; ++i)
            if (expected[i].empty()) expected[i] = "00000000";
        expected[8] = prefixText(numberOr0(after.input[0]), numberOr0(after.input[1]),
                                 numberOr0(after.input[2]), numberOr0(after.input[3]));
        break;
    case MaskRow::Binary:
        for (std::size_t i = 0; i < 4; ++i)
            if (const auto value = fromBinaryDigits(in_[4 + i]))
                expected[i] = std::to_string(*value);
        expected[8] = prefixText(numberOr0(expected[0]), numberOr0(expected[1]),
                                 numberOr0(expected[2]), numberOr0(expected[3]));
        break;
    case MaskRow::Count: {
        const int n = *count;
        for (int k = 0; k < 4; ++k)
            expected[static_cast<std::size_t>(4 + k)] = octetOfMask(n, k);
        for (std::size_t i = 0; i < 4; ++i)
            expected[i] = std::to_string(fromBinaryDigits(expected[4 + i]).value());
        // A count the table knows gives that row's octets, and 0 gives all zeros.
        const MaskOctets mask = prefixMask(n);
        for (std::size_t i = 0; i < 4; ++i)
            FUZZ_CHECK(expected[i] == std::to_string(mask[i]));
        break;
    }
    }
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        FUZZ_CHECK(after.result[i] == expected[i]);
    return 0;
}
