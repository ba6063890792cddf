#include "cli/answers.h"

#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"

#include <string>

namespace pelmora::cli {

namespace {

void errorDocument(Output& out, std::string_view command, std::string_view kind,
                   std::string_view message, std::string_view input) {
    JsonObject error;
    error.add("kind", kind).add("message", message);
    if (!input.empty()) error.add("input", input);
    JsonObject document;
    if (!command.empty()) document.add("command", command);
    document.addRaw("error", error.str());
    out.put(document.str());
    out.put("\n");
}

} // namespace

int refuse(Output& out, bool json, std::string_view command, std::string_view message,
           std::string_view input) {
    out.message(message);
    if (json) errorDocument(out, command, "refusal", message, input);
    return kExitRefused;
}

int usageError(Output& out, bool json, std::string_view command, std::string_view message) {
    out.message("pelmora-cli: " + std::string(message));
    out.message("用法见 (see) pelmora-cli --help");
    if (json) errorDocument(out, command, "usage", message, {});
    return kExitUsage;
}

} // namespace pelmora::cli
