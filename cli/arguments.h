#pragma once
// The command line: a command word, its operands and the options, in any order.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

struct CommandEntry;

// What the line asks for: the help, the version, or a command's work.
enum class Request { Help, Version, Command };

// The language of the help: the user's (from the locale), or the one asked for.
enum class HelpLanguage { User, Chinese, English };

struct Options {
    bool json = false;    // one JSON document on standard output
    bool noList = false;  // the figures of a plan without its list
    bool details = false; // each subnet's network, first and last host and broadcast
    bool crlf = false;    // CR LF line ends instead of LF
    bool csv = false;     // split and vlsm: CSV rows instead of text
    bool p2p31 = false;   // vlsm: a need of exactly 2 hosts takes a /31
    // vlsm: name,hosts records from files ("-" for standard input), read in this order.
    std::vector<std::string> needsFiles;
};

struct Invocation {
    Request request = Request::Help;
    HelpLanguage helpLanguage = HelpLanguage::User;
    const CommandEntry* command = nullptr; // set for Request::Command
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
