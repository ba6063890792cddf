#pragma once
// An argument the user typed, shown back in a message.

#include <string>
#include <string_view>

namespace pelmora::cli {

// The argument in “”, safe to print on a terminal: control characters (C0, DEL and the C1
// range, which some terminals obey as escape sequences) and bytes that are no UTF-8 are
// written as \xHH or \uHHHH, and a backslash as \\, so nothing typed can steer the terminal
// and every escape reads back unambiguously.
std::string quotedArgument(std::string_view argument);

} // namespace pelmora::cli
