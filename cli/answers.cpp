/*
 * Turns a refusal or a usage error into an answer and its exit status. The user's language reaches
 * Output::message first; with --json, errorDocument also writes one JSON line through Output::put.
 * refuse and usageError differ in the error kind, the extra hint line and the status returned.
 */
#include "cli/answers.h"

#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"

#include <string>

namespace pelmora::cli {

namespace {

// Builds {"command":…,"error":{"kind":…,"message":…}} with the Chinese text as "message".
// "english", "input" and "command" are left out when empty, so a usage error whose command word
// was unknown has no "command" key. addRaw nests the error object's text as it stands.
void errorDocument(Output& out, std::string_view command, std::string_view kind,
                   const Bilingual& message, std::string_view input) {
    JsonObject error;
    error.add("kind", kind).add("message", message.chinese);
    if (!message.english.empty()) error.add("english", message.english);
    if (!input.empty()) error.add("input", input);
    JsonObject document;
    if (!command.empty()) document.add("command", command);
    document.addRaw("error", error.str());
    out.put(document.str());
    out.put("\n");
}

} // namespace

int refuse(Output& out, bool json, std::string_view command, const Bilingual& message,
           std::string_view input) {
    // The plain message is written even under --json, so both answers appear.
    out.message(inUserLanguage(message));
    if (json) errorDocument(out, command, "refusal", message, input);
    return kExitRefused;
}

int usageError(Output& out, bool json, std::string_view command, const Bilingual& message) {
    out.message("pelmora-cli: " + inUserLanguage(message));
    out.message(inUserLanguage({"用法见 pelmora-cli --help", "see pelmora-cli --help"}));
    // A usage error names no operand, so the document never has "input".
    if (json) errorDocument(out, command, "usage", message, {});
    return kExitUsage;
}

} // namespace pelmora::cli
