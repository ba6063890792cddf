#include "arguments.h"

#include <optional>
#include <string_view>

namespace pelmora::cli {

namespace {

std::optional<Command> commandNamed(std::string_view word) {
    if (word == "plan") return Command::Plan;
    if (word == "analyse" || word == "analyze") return Command::Analyse;
    if (word == "mask") return Command::Mask;
    if (word == "bin") return Command::Bin;
    if (word == "dec") return Command::Dec;
    if (word == "help") return Command::Help;
    return std::nullopt;
}

} // namespace

std::variant<Invocation, UsageError> parseArguments(int argc, const char* const* argv) {
    Invocation call;
    std::optional<Command> command;
    bool commandWordSeen = false;
    bool help = false;
    bool version = false;
    bool operandsOnly = false; // after "--" nothing is an option
    // The first thing wrong; reported once every word is read, so that a --json anywhere on
    // the line still gets its JSON answer.
    std::optional<std::string> error;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!operandsOnly && arg.size() > 1 && arg.front() == '-') {
            if (arg == "--")
                operandsOnly = true;
            else if (arg == "--json")
                call.options.json = true;
            else if (arg == "--no-list")
                call.options.noList = true;
            else if (arg == "--crlf")
                call.options.crlf = true;
            else if (arg == "--help" || arg == "-h")
                help = true;
            else if (arg == "--version")
                version = true;
            else if (!error)
                error = "未知选项 “" + std::string(arg) + "” (unknown option)";
            continue;
        }
        if (!commandWordSeen) {
            commandWordSeen = true;
            command = commandNamed(arg);
            if (!command && !error) error = "未知命令 “" + std::string(arg) + "” (unknown command)";
            continue;
        }
        call.operands.emplace_back(arg);
    }

    if (error) return UsageError{*error, call.options.json};
    if (help || command == Command::Help) {
        call.command = Command::Help;
        return call;
    }
    if (version) {
        call.command = Command::Version;
        return call;
    }
    if (!command) return UsageError{"缺少命令 (missing command)", call.options.json};
    call.command = *command;
    return call;
}

} // namespace pelmora::cli
