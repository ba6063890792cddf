#pragma once
// The options the window program answers on the terminal, before any window or display.

#include <optional>

namespace pelmora {

// --help and --version print to standard output and give the exit status 0; anything else
// (Qt's own options, say) is left to the window: nullopt.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace pelmora
