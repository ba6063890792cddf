#pragma once
// The command line: a command word, its operands and the options, in any order.

#include "cli/user_language.h"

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

// The options a command may take, as bits: a command refuses the others.
enum OptionBit : unsigned {
    kOptionJson = 1u << 0,
    kOptionNoList = 1u << 1,
    kOptionDetails = 1u << 2,
    kOptionCrlf = 1u << 3,
    kOptionCsv = 1u << 4,
    kOptionP2p31 = 1u << 5,
    kOptionNeeds = 1u << 6,
    kOptionQuiet = 1u << 7,
    kAnyOption = ~0u,
};

struct Options {
    bool json = false;    // one JSON document on standard output
    bool noList = false;  // the figures of a plan without its list
    bool details = false; // each subnet's network, first and last host and broadcast
    bool crlf = false;    // CR LF line ends instead of LF
    bool csv = false;     // split and vlsm: CSV rows instead of text
    bool p2p31 = false;   // vlsm: a need of exactly 2 hosts takes a /31
    bool quiet = false;   // contains: the exit status alone
    // vlsm: name,hosts records from files ("-" for standard input), read in this order.
    std::vector<std::string> needsFiles;
    // planfile only.
    bool markdown = false;             // export as a Markdown table
    bool leaves = false;               // export one row per leaf
    bool freeBlocks = false;           // show the free blocks
    bool force = false;                // join or remove what carries names
    std::optional<std::string> depth;  // show: levels below the node
    std::optional<std::string> note;   // assign
    std::optional<std::string> colour; // assign: #rrggbb or none
    std::optional<std::string> vlan;   // assign: 1 to 4094 or none
    bool planfileOnly() const {
        return markdown || leaves || freeBlocks || force || depth || note || colour || vlan;
    }

    unsigned given() const; // OptionBits, without planfile's own
};

struct Invocation {
    Request request = Request::Help;
    HelpLanguage helpLanguage = HelpLanguage::User;
    const CommandEntry* command = nullptr; // set for Request::Command
    Options options;
    std::vector<std::string> operands;
};

// A command line that cannot be run, and why.
struct UsageError {
    Bilingual message;
    bool json = false; // --json was asked for all the same: answer in JSON too
};

std::variant<Invocation, UsageError> parseArguments(int argc, const char* const* argv);

} // namespace pelmora::cli
