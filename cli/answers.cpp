#include "answers.h"

#include "exit_codes.h"
#include "json.h"
#include "output.h"

#include <cerrno>
#include <string>
#include <unistd.h>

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

void printError(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return; // nowhere left to complain to
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

int refuse(Output& out, bool json, std::string_view command, std::string_view message,
           std::string_view input) {
    printError(message);
    if (json) errorDocument(out, command, "refusal", message, input);
    return kExitRefused;
}

int usageError(Output& out, bool json, std::string_view command, std::string_view message) {
    printError("pelmora-cli: " + std::string(message));
    printError("用法见 (see) pelmora-cli --help");
    if (json) errorDocument(out, command, "usage", message, {});
    return kExitUsage;
}

} // namespace pelmora::cli
