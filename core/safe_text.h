#pragma once
// Text a user typed, made safe for where it is shown: a terminal, where control bytes could
// steer the screen, and a spreadsheet, where a cell that starts like a formula is run.

#include <string>
#include <string_view>

namespace pelmora {

// True for well-formed UTF-8: no stray bytes, overlong forms, surrogates or values past
// U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text for a terminal line: C0 controls, DEL and the C1 range written as \xHH or \uHHHH
// (a line break as \n, a tab as \t), a backslash as \\, and bytes that are no UTF-8 as \xHH,
// so every escape reads back unambiguously.
std::string terminalSafe(std::string_view text);

// A CSV cell's text that a spreadsheet shows as text: one starting with = + - @, a tab or a
// carriage return gets a leading apostrophe.
std::string spreadsheetSafe(std::string_view text);

} // namespace pelmora
