#pragma once
// How pelmora-cli says no: the message on the error stream, the same as a JSON document on
// the output when --json was asked for, and an exit status per kind.

#include <string_view>

namespace pelmora::cli {

class Output;

// The program refused the input with one of its own messages. input names the operand at
// fault ("count", "mask2"...) or is empty. Returns kExitRefused.
int refuse(Output& out, bool json, std::string_view command, std::string_view message,
           std::string_view input = {});

// The command line is wrong. command may be empty when it is not known. Returns kExitUsage.
int usageError(Output& out, bool json, std::string_view command, std::string_view message);

} // namespace pelmora::cli
