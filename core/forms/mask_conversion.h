#pragma once
// The mask converter's arithmetic: one mask in three rows (four decimal octets, four binary
// octets, the count of one-bits), any row turned into the other two. Box texts are UTF-8.
//
// A conversion is made of many small steps (one box written, one number read). A step that
// cannot be done is skipped and changes nothing; the conversion goes on with the next one,
// so a box whose step failed shows what it showed before.

#include "core/message_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

namespace msg {
inline constexpr MessageText kEnterMaskBits{"请输入掩码位数！", "enter the number of mask bits"};
inline constexpr MessageText kMaskBitsRange{"请输入0到32之间的掩码位数！",
                                            "enter 0 to 32 mask bits"};
inline constexpr MessageText kPasteDecimalMask{"请粘贴完整的子网掩码，如 255.255.255.0",
                                               "paste a whole mask, as in 255.255.255.0"};
inline constexpr MessageText kPasteBinaryMask{
    "请粘贴完整的子网掩码，如 11111111.11111111.11111111.00000000",
    "paste a whole mask, as in 11111111.11111111.11111111.00000000"};
} // namespace msg

enum class MaskRow { Decimal, Binary, Count };

inline constexpr std::size_t kMaskBoxes = 9;

// The window's boxes. input[0..3] are the decimal octets (Text1-Text4), input[4..7] the binary
// octets (Text5-Text8), input[8] the count (Text9); result[i] lies under input[i]
// (Text10-Text18), so result[8] holds the prefix length.
struct MaskTexts {
    std::array<std::string, kMaskBoxes> input;
    std::array<std::string, kMaskBoxes> result;
    friend bool operator==(const MaskTexts&, const MaskTexts&) = default;
};

enum class MaskOutcome {
    Converted,
    NothingToConvert, // the decimal or binary row is all empty: nothing changes, nothing said
    CountMissing,     // the count box is empty: say msg::kEnterMaskBits, change nothing
    CountOutOfRange,  // no number, or none from 0 to 32: say msg::kMaskBitsRange, change nothing
};

struct MaskConversion {
    MaskOutcome outcome = MaskOutcome::NothingToConvert;
    MaskTexts texts; // the boxes after the conversion; as before unless Converted
};

// True when input box `box` (0 to 8) belongs to the row: it takes the typing then, and a
// conversion leaves it in sight while it hides every other input box.
bool isInputOf(MaskRow row, std::size_t box);

// The conversion ("转换") with `row` selected.
MaskConversion convertMask(MaskRow row, const MaskTexts& before);

// A whole mask pasted into the decimal or binary row: the texts of the row's four boxes in the
// row's own digits, from four dotted decimal octets ("255.255.255.0") or four dotted binary
// ones ("11111111.11111111.11111111.0"). None for any other text, and in the count row.
std::optional<std::array<std::string, 4>> pastedMaskRow(MaskRow row, std::string_view text);

} // namespace pelmora
