#pragma once
// What pelmora-cli's exit status tells a script.

namespace pelmora::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitRefused = 1,      // the program refused the input with one of its own messages
    kExitUsage = 2,        // the command line itself is wrong: unknown command, missing operand...
    kExitOutputFailed = 3, // the result could not be written (disk full, closed output...)
};

} // namespace pelmora::cli
