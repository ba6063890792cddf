#pragma once
// An argument the user typed, shown back in a message: core's quotedText, under the name the
// command line's callers know.

#include "core/terminal_text.h"

#include <string>
#include <string_view>

namespace pelmora::cli {

inline std::string quotedArgument(std::string_view argument) {
    return quotedText(argument);
}

} // namespace pelmora::cli
