#pragma once
// The whole of pelmora-cli as a function, for main and for tests and fuzzers that run it in
// the same process.

namespace pelmora::cli {

// Runs one command line (argv[0] is the program's name): the answer goes to outFd, messages
// to errorFd. Returns the exit status (exit_codes.h). Neither descriptor is closed.
int run(int argc, const char* const* argv, int outFd, int errorFd);

} // namespace pelmora::cli
