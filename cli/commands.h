#pragma once
// Every command word pelmora-cli knows and what runs it: a new command is one more row.

#include "cli/arguments.h"

#include <string_view>

namespace pelmora::cli {

class Output;
struct Invocation;

struct CommandEntry {
    std::string_view name;
    int (*run)(const Invocation& call, Output& out); // returns the exit status
    unsigned options = kAnyOption;                   // OptionBits it takes; others are refused
};

// The command of that word, or nullptr.
const CommandEntry* findCommand(std::string_view word);

// The command a mistyped word most likely meant: at most two letters added, dropped, changed
// or swapped, and fewer than the word has. Empty when none is that close.
std::string_view closestCommand(std::string_view word);

} // namespace pelmora::cli
