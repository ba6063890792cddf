#pragma once
// The mask converter window's objectNames, by what each control holds; the window and the
// tests share this table.

namespace pelmora::mask_converter_names {

inline constexpr const char* window = "Form2";
inline constexpr const char* heading = "Label4";
// The three rows, each picked as the input row by its option.
inline constexpr const char* decimalRow = "Option1";
inline constexpr const char* binaryRow = "Option2";
inline constexpr const char* countRow = "Option3";
inline constexpr const char* rows[] = {decimalRow, binaryRow, countRow};
// Input boxes: four decimal octets, four binary octets, the count of one-bits.
inline constexpr const char* input[] = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                        "Text6", "Text7", "Text8", "Text9"};
// The locked result box under each input box, in the same order.
inline constexpr const char* result[] = {"Text10", "Text11", "Text12", "Text13", "Text14",
                                         "Text15", "Text16", "Text17", "Text18"};
inline constexpr const char* convert = "Command1";
inline constexpr const char* clear = "Command2";

} // namespace pelmora::mask_converter_names
