#pragma once
// The command line: a command word, its operands and the options, in any order.

#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

enum class Command { Help, Version, Plan, Analyse, Mask, Bin, Dec };

struct Options {
    bool json = false;   // one JSON document on standard output
    bool noList = false; // the figures of a plan without its list
    bool crlf = false;   // CR LF line ends instead of LF
};

struct Invocation {
    Command command = Command::Help;
    Options options;
    std::vector<std::string> operands;
};

// A command line that cannot be run; message says why, in the program's language.
struct UsageError {
    std::string message;
    bool json = false; // --json was asked for all the same: answer in JSON too
};

std::variant<Invocation, UsageError> parseArguments(int argc, const char* const* argv);

} // namespace pelmora::cli
