#pragma once
// What every planfile action shares: its operands, reading the plan, and editing it under the
// file's lock.

#include "cli/arguments.h"
#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_storage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::cli {

class Output;

inline constexpr std::string_view kPlanfileCommand = "planfile";

struct PlanfileCall {
    const Invocation& call;
    Output& out;
    std::string action;             // "show", "next"...
    std::string file;               // the plan file
    std::vector<std::string> words; // the operands after the file
    bool json() const { return call.options.json; }
    const Options& options() const { return call.options; }
};

// A small whole number of ASCII digits only, at most maxDigits of them.
inline std::optional<int> smallNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// synopsis: the command's words, the same in both languages ("pelmora-cli planfile new FILE…").
int planfileUsage(PlanfileCall& pf, std::string_view synopsis);
int planfileUsage(PlanfileCall& pf, const Bilingual& message);
int planfileRefusal(PlanfileCall& pf, const Bilingual& message, std::string_view input = {});
// The plan file could not be saved (the earlier one is untouched): exit status 3, and with
// --json an error document of kind "save".
int planfileSaveFailed(PlanfileCall& pf, const StorageError& error);

// The plan in the file, read without a lock (a save replaces the file whole, so a reader sees
// the old plan or the new one); the exit status when it cannot be had, its message given.
std::variant<Plan, int> loadPlan(PlanfileCall& pf);

// A node named on the line, as a prefix or a unique name.
std::variant<IpPrefix, int> nodeOperand(PlanfileCall& pf, const Plan& plan,
                                        const std::string& text);

// Reads the plan under the file's lock, edits it and saves it while the lock is held, so that
// scripts editing one file at once lose no update. report writes the answer once it is saved.
using PlanEditing = std::function<std::variant<PlanChange, PlanEditRefusal, int>(Plan&)>;
int editPlan(PlanfileCall& pf, const PlanEditing& edit,
             const std::function<void(const Plan&, const PlanChange&)>& report);

// The JSON document of an action: command, action and file, then members.
std::string actionDocument(const PlanfileCall& pf, std::string_view members);
// The same document left open after "key":[ for rows streamed into it; "]}" closes it.
std::string openActionDocument(const PlanfileCall& pf, std::string_view key);

// Each action.
int runNew(PlanfileCall& pf);
int runAdd(PlanfileCall& pf);
int runRemove(PlanfileCall& pf);
int runSplit(PlanfileCall& pf);
int runJoin(PlanfileCall& pf);
int runAssign(PlanfileCall& pf);
int runFree(PlanfileCall& pf);
int runNext(PlanfileCall& pf);
int runVlsmInto(PlanfileCall& pf);
int runImport(PlanfileCall& pf);
int runShow(PlanfileCall& pf);
int runCheck(PlanfileCall& pf);
int runExport(PlanfileCall& pf);

} // namespace pelmora::cli
