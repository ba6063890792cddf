#pragma once
// The text of a --needs file, or of standard input for "-".

#include "cli/user_language.h"

#include <string>
#include <variant>

namespace pelmora::cli {

struct NeedsFileError {
    Bilingual message;
};

// The whole file as bytes. The name is only ever opened as a path. Files of more than
// kMaxNeedsTextBytes are refused.
std::variant<std::string, NeedsFileError> readNeedsFile(const std::string& name);

} // namespace pelmora::cli
