#include "core/forms/mask_conversion.h"

#include "core/address_class.h"
#include "core/address_text.h"
#include "core/bit_strings.h"
#include "core/decimal_text.h"
#include "core/messages.h"
#include "core/trimmed.h"

#include <algorithm>

namespace pelmora {

namespace {

constexpr std::size_t kCount = 8;
const std::string kZeros(8, '0');

int numberOr0(std::string_view text) {
    return readInt16(text).value_or(0);
}

std::string prefixText(std::string_view o1, std::string_view o2, std::string_view o3,
                       std::string_view o4) {
    // An octet that does not read as a number counts as 0.
    const auto p = prefixFromMask(numberOr0(o1), numberOr0(o2), numberOr0(o3), numberOr0(o4));
    return p ? std::to_string(*p) : std::string(msg::kNonStandardMask.chinese);
}

// An octet of `ones` (0 to 8) leading one-bits.
std::string octetOfOnes(int ones) {
    const auto k = static_cast<std::size_t>(ones);
    return std::string(k, '1') + std::string(8 - k, '0');
}

void fromDecimal(MaskTexts& t) {
    for (std::size_t i = 0; i < 4; ++i)
        if (const auto value = readInt16(t.input[i])) t.result[4 + i] = toBinaryDigits(*value);
    // toBinaryDigits gives nothing for 0; the first octet is left as it is.
    for (std::size_t i = 5; i < 8; ++i)
        if (t.result[i].empty()) t.result[i] = kZeros;
    t.result[kCount] = prefixText(t.input[0], t.input[1], t.input[2], t.input[3]);
}

// The decimal results from the binary octets in boxes 4 to 7 of `bits`. An octet that
// overflows a 32-bit number leaves its decimal result as it was.
void decimalFromBits(MaskTexts& t, const std::array<std::string, kMaskBoxes>& bits) {
    for (std::size_t i = 0; i < 4; ++i)
        if (const auto value = fromBinaryDigits(bits[4 + i])) t.result[i] = std::to_string(*value);
}

void fromBinary(MaskTexts& t) {
    decimalFromBits(t, t.input);
    // An octet whose binary text overflowed is read from the text it kept.
    t.result[kCount] = prefixText(t.result[0], t.result[1], t.result[2], t.result[3]);
}

// n is 0 to 32: octet k holds the ones left after the octets before it.
void fromCount(MaskTexts& t, int n) {
    for (std::size_t k = 0; k < 4; ++k)
        t.result[4 + k] = octetOfOnes(std::clamp(n - 8 * static_cast<int>(k), 0, 8));
    decimalFromBits(t, t.result);
}

} // namespace

bool isInputOf(MaskRow row, std::size_t box) {
    switch (row) {
    case MaskRow::Decimal:
        return box < 4;
    case MaskRow::Binary:
        return box >= 4 && box < 8;
    case MaskRow::Count:
        return box == kCount;
    }
    return false;
}

MaskConversion convertMask(MaskRow row, const MaskTexts& before) {
    MaskConversion out{MaskOutcome::NothingToConvert, before};
    MaskTexts& t = out.texts;
    const auto rowEmpty = [&t](std::size_t from) {
        return std::all_of(t.input.begin() + static_cast<std::ptrdiff_t>(from),
                           t.input.begin() + static_cast<std::ptrdiff_t>(from + 4),
                           [](const std::string& text) { return text.empty(); });
    };
    if (row == MaskRow::Decimal && rowEmpty(0)) return out;
    if (row == MaskRow::Binary && rowEmpty(4)) return out;
    std::optional<std::int16_t> count;
    if (row == MaskRow::Count) {
        if (t.input[kCount].empty()) {
            out.outcome = MaskOutcome::CountMissing;
            return out;
        }
        // A mask has 0 to 32 one-bits; any other count has no mask to show.
        count = readInt16(t.input[kCount]);
        if (!count || *count < 0 || *count > 32) {
            out.outcome = MaskOutcome::CountOutOfRange;
            return out;
        }
    }

    out.outcome = MaskOutcome::Converted;
    // Whatever the row, an empty decimal octet stands for 0.
    for (std::size_t i = 0; i < 4; ++i)
        if (t.input[i].empty()) t.input[i].assign(1, '0');
    switch (row) {
    case MaskRow::Decimal:
        fromDecimal(t);
        break;
    case MaskRow::Binary:
        fromBinary(t);
        break;
    case MaskRow::Count:
        fromCount(t, *count);
        break;
    }
    return out;
}

std::optional<std::array<std::string, 4>> pastedMaskRow(MaskRow row, std::string_view text) {
    if (row == MaskRow::Count) return std::nullopt;
    text = trimmed(text);
    const bool binary = row == MaskRow::Binary;
    // The row's own digits first: "100.0.0.0" is binary in the binary row.
    const auto own = binary ? parseDottedBits(text) : parseDotted(text);
    if (own) return *own;
    const auto other = binary ? parseDotted(text) : parseDottedBits(text);
    if (!other) return std::nullopt;
    std::array<std::string, 4> octets;
    for (std::size_t i = 0; i < 4; ++i) {
        if (binary) {
            const std::string bits =
                toBinaryDigits(static_cast<std::int32_t>(*readDecimal((*other)[i])));
            octets[i] = std::string(8 - bits.size(), '0') + bits;
        } else {
            octets[i] = std::to_string(*fromBinaryDigits((*other)[i]));
        }
    }
    return octets;
}

} // namespace pelmora
