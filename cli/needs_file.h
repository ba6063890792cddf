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
// kMaxNeedsFileBytes are refused: 65,536 needs never take that much.
inline constexpr std::size_t kMaxNeedsFileBytes = std::size_t{16} << 20;
std::variant<std::string, NeedsFileError> readNeedsFile(const std::string& name);

} // namespace pelmora::cli
