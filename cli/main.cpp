// pelmora-cli: the planner, the analysis and the two converters for shells and scripts.
#include "answers.h"
#include "arguments.h"
#include "exit_codes.h"
#include "help.h"
#include "mask_command.h"
#include "number_command.h"
#include "output.h"
#include "plan_command.h"

#include "branding.h"

#include <cstring>
#include <string>
#include <unistd.h>

using namespace pelmora::cli;

namespace {

int dispatch(const Invocation& call, Output& out) {
    switch (call.command) {
    case Command::Help:
        out.put(helpText());
        return kExitOk;
    case Command::Version:
        out.line(std::string("Pelmora ") + pelmora::brand::kVersionText);
        return kExitOk;
    case Command::Plan:
        return runPlan(call, out);
    case Command::Analyse:
        return runAnalyse(call, out);
    case Command::Mask:
        return runMask(call, out);
    case Command::Bin:
        return runBin(call, out);
    case Command::Dec:
        return runDec(call, out);
    }
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseArguments(argc, argv);
    int status = kExitOk;
    {
        // Line ends are known once the arguments are; a usage error is answered with LF.
        const Invocation* call = std::get_if<Invocation>(&parsed);
        Output out(STDOUT_FILENO, call && call->options.crlf);
        if (call) {
            status = dispatch(*call, out);
        } else {
            const auto& error = std::get<UsageError>(parsed);
            status = usageError(out, error.json, {}, error.message);
        }
        if (!out.flush()) {
            printError(std::string("pelmora-cli: 无法写出结果 (cannot write the output): ") +
                       std::strerror(out.error()));
            status = kExitOutputFailed;
        }
    }
    return status;
}
