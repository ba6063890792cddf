/*
 * Dispatches the planfile actions by name and holds the helpers they share. runPlanfile looks the
 * action word up in kActions, fills the PlanfileCall with the file and the remaining words, and
 * calls the action. editPlan is the path every change takes: lock and read the file, apply the
 * edit, save only a non-empty change, then report. The other helpers turn storage and parse
 * failures into refusals naming the file, and build the JSON documents the actions print.
 */
#include "cli/planfile_command.h"

#include "cli/answers.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/planfile_support.h"
#include "core/terminal_text.h"

#include "core/plan_file.h"
#include "core/plan_storage.h"

#include <cstring>

namespace pelmora::cli {

namespace {

struct Action {
    std::string_view name;
    int (*run)(PlanfileCall&);
};

// Looked up by exact name; a word missing from the table is reported as an unknown action.
const Action kActions[] = {
    {"new", runNew},       {"show", runShow},   {"check", runCheck},   {"add", runAdd},
    {"remove", runRemove}, {"split", runSplit}, {"join", runJoin},     {"assign", runAssign},
    {"free", runFree},     {"next", runNext},   {"vlsm", runVlsmInto}, {"import", runImport},
    {"export", runExport},
};

constexpr std::string_view kUsage =
    "pelmora-cli planfile new|show|check|add|remove|split|join|assign|free|next|"
    "vlsm|import|export FILE …";

// Joins the storage error's own wording, the quoted file name and the system's reason for the
// errno.
Message storageMessage(const std::string& file, const StorageError& error) {
    const std::string reason = std::strerror(error.error); // the C locale's English
    return {error.chinese + "规划文件 " + quotedText(file) + "：" + reason,
            error.english + " the plan file " + quotedText(file) + ": " + reason};
}

// The file's name, then what is wrong with it.
Message inFile(const std::string& file, const PlanFileProblem& problem) {
    // With an empty path the English line leaves out the " at PATH" part.
    const std::string where = problem.path.empty() ? "" : " at " + problem.path;
    return {quotedText(file) + " " + problem.message(),
            quotedText(file) + ": the plan file is wrong" + where + ": " + problem.english};
}

} // namespace

int planfileUsage(PlanfileCall& pf, std::string_view synopsis) {
    return planfileUsage(
        pf, Bilingual{"用法：" + std::string(synopsis), "usage: " + std::string(synopsis)});
}

int planfileUsage(PlanfileCall& pf, const Bilingual& message) {
    return usageError(pf.out, pf.json(), kPlanfileCommand, message);
}

int planfileRefusal(PlanfileCall& pf, const Bilingual& message, std::string_view input) {
    return refuse(pf.out, pf.json(), kPlanfileCommand, message, input);
}

int planfileSaveFailed(PlanfileCall& pf, const StorageError& error) {
    // The failure is told on the error stream in the user's language and, when JSON is asked for,
    // also as an error document on standard output with input "file".
    const Message message = storageMessage(pf.file, error);
    pf.out.message(inUserLanguage(message));
    if (pf.json()) {
        JsonObject failure;
        failure.add("kind", "save").add("message", message.chinese);
        failure.add("english", message.english).add("input", "file");
        pf.out.line(
            JsonObject().add("command", kPlanfileCommand).addRaw("error", failure.str()).str());
    }
    return kExitOutputFailed;
}

std::variant<Plan, int> loadPlan(PlanfileCall& pf) {
    // The file is read up to kMaxPlanFileBytes; a read or parse failure becomes a refusal whose
    // exit status is returned in place of the plan.
    auto bytes = readFileCapped(pf.file, kMaxPlanFileBytes);
    if (const auto* error = std::get_if<StorageError>(&bytes))
        return planfileRefusal(pf, storageMessage(pf.file, *error), "file");
    auto plan = readPlan(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<PlanFileProblem>(&plan))
        return planfileRefusal(pf, inFile(pf.file, *problem), "file");
    return std::move(std::get<Plan>(plan));
}

std::variant<IpPrefix, int> nodeOperand(PlanfileCall& pf, const Plan& plan,
                                        const std::string& text) {
    auto node = resolveNode(plan, text);
    if (const auto* refused = std::get_if<PlanEditRefusal>(&node))
        return planfileRefusal(pf, refused->message, "node");
    return std::get<IpPrefix>(node);
}

int editPlan(PlanfileCall& pf, const PlanEditing& edit,
             const std::function<void(const Plan&, const PlanChange&)>& report) {
    // Lock, read, edit and save all happen while this lock object lives, which is until editPlan
    // returns.
    auto lock = PlanFileLock::acquire(pf.file, kMaxPlanFileBytes);
    if (const auto* error = std::get_if<StorageError>(&lock))
        return planfileRefusal(pf, storageMessage(pf.file, *error), "file");
    auto read = readPlan(std::get<PlanFileLock>(lock).bytes());
    if (const auto* problem = std::get_if<PlanFileProblem>(&read))
        return planfileRefusal(pf, inFile(pf.file, *problem), "file");
    Plan& plan = std::get<Plan>(read);
    auto result = edit(plan);
    // An int is an exit status whose message the edit has already written, e.g. from nodeOperand.
    if (const int* status = std::get_if<int>(&result)) return *status;
    if (const auto* refused = std::get_if<PlanEditRefusal>(&result)) {
        Message message = refused->message;
        for (const Message& problem : refused->problems)
            message += Message{"\n  ", "\n  "} += problem;
        return planfileRefusal(pf, message);
    }
    const auto& change = std::get<PlanChange>(result);
    // An empty change writes nothing, but the report still runs. The false here differs from
    // runNew, which passes true and treats an existing file as a refusal.
    if (!change.empty()) {
        const auto saved = writeFileAtomically(pf.file, writePlan(plan), false);
        if (const auto* error = std::get_if<StorageError>(&saved))
            return planfileSaveFailed(pf, *error);
    }
    report(plan, change);
    return kExitOk;
}

std::string actionDocument(const PlanfileCall& pf, std::string_view members) {
    JsonObject document;
    document.add("command", kPlanfileCommand).add("action", pf.action).add("file", pf.file);
    std::string text = document.str();
    if (!members.empty()) {
        text.pop_back();
        text.append(",").append(members).append("}");
    }
    return text;
}

std::string openActionDocument(const PlanfileCall& pf, std::string_view key) {
    std::string text = actionDocument(pf, {});
    // The array and the object are both left open, so the caller must end the text with "]}".
    text.pop_back();
    return text + "," + jsonString(key) + ":[";
}

int runPlanfile(const Invocation& call, Output& out) {
    const auto& operands = call.operands;
    // The action is the first word, empty when there is none; the file is set only once the action
    // is known.
    PlanfileCall pf{call, out, operands.empty() ? "" : operands[0], {}, {}};
    // Fewer than two words means no file, which gets the general synopsis.
    if (operands.size() < 2) return planfileUsage(pf, kUsage);
    const Action* action = nullptr;
    for (const Action& candidate : kActions)
        if (candidate.name == operands[0]) action = &candidate;
    if (!action)
        return planfileUsage(pf, Bilingual{"未知的 planfile 操作 " + quotedText(operands[0]),
                                           "unknown planfile action " + quotedText(operands[0])});
    pf.file = operands[1];
    pf.words.assign(operands.begin() + 2, operands.end());
    return action->run(pf);
}

} // namespace pelmora::cli
