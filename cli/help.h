#pragma once
// pelmora-cli --help: Chinese first, then English.

#include <string_view>

namespace pelmora::cli {

std::string_view helpText();

} // namespace pelmora::cli
