/*
 * Runs one command line. It parses the arguments, then answers help, version or the named command
 * through one Output, and flushes it. A failed parse is answered as a usage error, in JSON when
 * the failed parse asks for it, with LF line ends. If the flush fails, a message with the system's
 * reason goes to the error stream, and the result is kExitOutputFailed whatever the command
 * returned.
 */
#include "cli/run.h"

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/user_language.h"
#include "core/pelmora_version.h"

#include <cstring>
#include <string>

namespace pelmora::cli {

namespace {

void writeVersion(const Invocation& call, Output& out) {
    if (call.options.json) {
        out.put(JsonObject()
                    .add("command", "version")
                    .add("program", "pelmora-cli")
                    .add("version", PELMORA_VERSION)
                    .str());
        out.put("\n");
    } else {
        out.line(std::string("pelmora-cli ") + PELMORA_VERSION);
    }
}

int dispatch(const Invocation& call, Output& out) {
    // "planfile --help" and "help planfile" show the help of planfile.
    const std::string_view topic = call.command            ? call.command->name
                                   : call.operands.empty() ? std::string_view()
                                                           : std::string_view(call.operands[0]);
    switch (call.request) {
    case Request::Help:
        // A script that asked for JSON reads JSON, whatever it asked.
        if (call.options.json) {
            out.put(JsonObject()
                        .add("command", "help")
                        .add("text", helpText(call.helpLanguage, topic))
                        .str());
            out.put("\n");
        } else {
            out.put(helpText(call.helpLanguage, topic));
        }
        return kExitOk;
    case Request::Version:
        writeVersion(call, out);
        return kExitOk;
    case Request::Command:
        return call.command->run(call, out);
    }
    // Reached only if the request holds none of the three values.
    return kExitUsage;
}

} // namespace

int run(int argc, const char* const* argv, int outFd, int errorFd) {
    const auto parsed = parseArguments(argc, argv);
    // Line ends are known once the arguments are; a usage error is answered with LF.
    const Invocation* call = std::get_if<Invocation>(&parsed);
    Output out(outFd, errorFd, call && call->options.crlf);
    const int status = call ? dispatch(*call, out)
                            : usageError(out, std::get<UsageError>(parsed).json, {},
                                         std::get<UsageError>(parsed).message);
    // The command's own status stands only if all buffered output was written.
    if (out.flush()) return status;
    const std::string reason = std::strerror(out.error());
    out.message("pelmora-cli: " +
                inUserLanguage({"无法写出结果：" + reason, "cannot write the output: " + reason}));
    return kExitOutputFailed;
}

} // namespace pelmora::cli
