#pragma once
// Text from outside (a typed word, a need's name, a file name) made safe to show on a
// terminal or in a message, whatever bytes it holds.

#include <string>
#include <string_view>

namespace pelmora {

// text with nothing a terminal would obey and nothing that is not UTF-8: control characters
// (C0 with NUL, DEL, and the C1 range, which some terminals take for escape sequences) are
// written as \t, \n, \r or \xHH and \u0080..\u009F, the bidirectional overrides and isolates
// (which reorder what is shown around them) as \uHHHH, bytes that are no UTF-8 as \xHH, and
// a backslash as \\, so that every escape reads back unambiguously. Tabs and line breaks
// escaped also keep a name in its column and its row.
std::string terminalText(std::string_view text);

// The same in “”, as messages quote what the user typed.
std::string quotedText(std::string_view text);

} // namespace pelmora
