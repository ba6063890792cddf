#pragma once
// How pelmora-cli says no: the message on the error stream, the same as a JSON document on
// the output when --json was asked for, and an exit status per kind.

#include "cli/user_language.h"

#include <string_view>

namespace pelmora::cli {

class Output;

// The program refused the input with one of its own messages. input names the operand at
// fault ("count", "mask2"...) or is empty. Returns kExitRefused. The message is written as
// inUserLanguage has it; in JSON, "message" is the Chinese and "english" the English.
int refuse(Output& out, bool json, std::string_view command, const Bilingual& message,
           std::string_view input = {});

// The command line is wrong. command may be empty when it is not known. Returns kExitUsage.
int usageError(Output& out, bool json, std::string_view command, const Bilingual& message);

} // namespace pelmora::cli
