// The planfile actions that change the plan: each runs under the file's lock and saves it.
#include "cli/planfile_support.h"

#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/needs_file.h"
#include "cli/output.h"
#include "core/terminal_text.h"

#include "core/host_needs.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/plan_file.h"
#include "core/plan_import_list.h"
#include "core/plan_storage.h"
#include "core/terminal_text.h"
#include "core/trimmed.h"

#include <cstring>

namespace pelmora::cli {

namespace {

using Outcome = std::variant<PlanChange, PlanEditRefusal, int>;

// Lifts the core's change-or-refusal into Outcome, whose int alternative carries an exit status
// already reported.
Outcome fromResult(PlanResult result) {
    if (auto* change = std::get_if<PlanChange>(&result)) return std::move(*change);
    return std::move(std::get<PlanEditRefusal>(result));
}

// A prefix typed on the line; the refusal's exit status when it is none.
std::variant<IpPrefix, int> prefixOperand(PlanfileCall& pf, const std::string& text) {
    // A bad prefix is refused naming the input "prefix".
    auto prefix = parseIpPrefix(text);
    if (const auto* refused = std::get_if<PrefixRefusal>(&prefix))
        return planfileRefusal(pf, refused->message, "prefix");
    return std::get<IpPrefix>(prefix);
}

// "/26" or "26": a prefix length of digits only.
std::optional<int> lengthOperand(std::string_view text) {
    // One leading slash is dropped and smallNumber reads the rest, its empty result meaning the
    // text is no length; whether the length fits is the core's to judge.
    if (text.starts_with('/')) text.remove_prefix(1);
    return smallNumber(text, 3);
}

// Says what was done: a line of text, or the action's JSON document.
void say(PlanfileCall& pf, const std::string& text, std::string_view members) {
    // With JSON the action document carries the members; otherwise only the text line is written.
    if (pf.json())
        pf.out.line(actionDocument(pf, members));
    else
        pf.out.line(text);
}

std::string placedJson(const Plan& plan, const PlanChange& change) {
    // Each placed block becomes an object of "prefix" and "name", the name empty when the plan
    // holds no node for it; no blocks give "placed":[].
    std::string list = "[";
    for (const IpPrefix& block : change.placed) {
        const PlanNode* node = plan.stored(block);
        JsonObject item;
        item.add("prefix", formatPrefix(block)).add("name", node ? node->fields.name : "");
        // A comma goes before each item but the first, since list is longer than "[" only once an
        // item is in.
        list.append(list.size() > 1 ? "," : "").append(item.str());
    }
    return "\"placed\":" + list + "]";
}

// Gives "node" and the quoted prefix as JSON member text for say.
std::string nodeMember(const IpPrefix& node) {
    return "\"node\":" + jsonString(formatPrefix(node));
}

// Edits the node named by the first word after the file, the others being words more.
int editNode(PlanfileCall& pf, std::size_t words, std::string_view usage,
             const std::function<Outcome(Plan&, const IpPrefix&)>& edit,
             const std::function<void(const Plan&, const PlanChange&, const IpPrefix&)>& report) {
    // The word count is checked before the file is locked or read.
    if (pf.words.size() != words) return planfileUsage(pf, usage);
    // Set by the edit and read by the report, which editPlan calls only after the edit returned a
    // change, so node is resolved by then.
    IpPrefix node;
    return editPlan(
        pf,
        [&](Plan& plan) -> Outcome {
            auto resolved = nodeOperand(pf, plan, pf.words[0]);
            // nodeOperand has already written its refusal; its status passes straight through.
            if (const int* status = std::get_if<int>(&resolved)) return *status;
            node = std::get<IpPrefix>(resolved);
            return edit(plan, node);
        },
        [&](const Plan& plan, const PlanChange& change) { report(plan, change, node); });
}

} // namespace

int runNew(PlanfileCall& pf) {
    // One or two words: the prefix and an optional name.
    if (pf.words.empty() || pf.words.size() > 2)
        return planfileUsage(pf, "pelmora-cli planfile new FILE PREFIX [NAME]");
    auto prefix = prefixOperand(pf, pf.words[0]);
    if (const int* status = std::get_if<int>(&prefix)) return *status;
    // A fresh plan is built in memory; no existing file is read.
    Plan plan;
    NodeFields fields;
    if (pf.words.size() == 2) fields.name = pf.words[1];
    // addRoot's refusal is reported against the name.
    const auto added = addRoot(plan, std::get<IpPrefix>(prefix), fields);
    if (const auto* refused = std::get_if<PlanEditRefusal>(&added))
        return planfileRefusal(pf, refused->message, "name");
    // true asks for a new file: an existing one is refused naming "file", and any other storage
    // error is a save failure.
    const auto saved = writeFileAtomically(pf.file, writePlan(plan), true);
    if (const auto* error = std::get_if<StorageError>(&saved)) {
        if (error->exists)
            return planfileRefusal(pf,
                                   {"规划文件 " + quotedText(pf.file) + " 已存在",
                                    "the plan file " + quotedText(pf.file) + " exists already"},
                                   "file");
        return planfileSaveFailed(pf, *error);
    }
    const std::string network = formatPrefix(std::get<IpPrefix>(prefix));
    say(pf, "已创建规划文件 " + quotedText(pf.file) + "：" + network,
        "\"network\":" + jsonString(network));
    return kExitOk;
}

int runAdd(PlanfileCall& pf) {
    if (pf.words.empty() || pf.words.size() > 2)
        return planfileUsage(pf, "pelmora-cli planfile add FILE PREFIX [NAME]");
    // The prefix is parsed before the lock is taken, so a bad prefix never touches the file.
    auto prefix = prefixOperand(pf, pf.words[0]);
    if (const int* status = std::get_if<int>(&prefix)) return *status;
    NodeFields fields;
    if (pf.words.size() == 2) fields.name = pf.words[1];
    const IpPrefix network = std::get<IpPrefix>(prefix);
    return editPlan(
        pf, [&](Plan& plan) { return fromResult(addRoot(plan, network, fields)); },
        [&](const Plan&, const PlanChange&) {
            say(pf, "已添加网络 " + formatPrefix(network), nodeMember(network));
        });
}

int runRemove(PlanfileCall& pf) {
    return editNode(
        pf, 1, "pelmora-cli planfile remove FILE NETWORK [--force]",
        [&](Plan& plan, const IpPrefix& node) {
            // force is handed to the core, which decides what it allows.
            return fromResult(removeRoot(plan, node, pf.options().force));
        },
        [&](const Plan&, const PlanChange&, const IpPrefix& node) {
            say(pf, "已删除网络 " + formatPrefix(node), nodeMember(node));
        });
}

int runSplit(PlanfileCall& pf) {
    constexpr std::string_view usage = "pelmora-cli planfile split FILE NODE /LEN|COUNT";
    if (pf.words.size() != 2) return planfileUsage(pf, usage);
    const std::string& how = pf.words[1];
    // A word starting with a slash is a length, e.g. "/26"; any other word is a count of parts,
    // e.g. "4".
    const bool byLength = how.starts_with('/');
    const auto length = byLength ? lengthOperand(how) : std::nullopt;
    const auto count = byLength ? Decimal128{} : readDecimal128(how);
    // A count readDecimal128 marks tooLarge is let through so the edit refuses it with the node's
    // own limit; an unreadable word gets the synopsis.
    if (byLength ? !length : !count.value && !count.tooLarge) return planfileUsage(pf, usage);
    int made = 0;
    return editNode(
        pf, 2, usage,
        [&](Plan& plan, const IpPrefix& node) -> Outcome {
            // A count becomes the length lengthForParts chooses for the node; a too-large count
            // gives no length and so the refusal below.
            const auto wanted = byLength      ? length
                                : count.value ? lengthForParts(node, *count.value)
                                              : std::nullopt;
            if (!wanted)
                return PlanEditRefusal{
                    // The message shows the most parts the node can have, 2 to the power of its
                    // host bits: 256 for a node with 8 host bits.
                    fillMessage(msg::kTooManySplits,
                                {formatPrefix(node), countToDecimal(U128{1} << node.hostBits())}),
                    {}};
            // Kept for the report, which runs after the edit.
            made = *wanted;
            return fromResult(splitNode(plan, node, *wanted));
        },
        [&](const Plan&, const PlanChange&, const IpPrefix& node) {
            // Parts are 2 to the power of the length gained: a /24 split to /26 gives 2^2 = 4.
            const std::string parts = countToDecimal(U128{1} << (made - node.length));
            say(pf,
                "已将 " + formatPrefix(node) + " 划分为 " + parts + " 个 /" + std::to_string(made),
                nodeMember(node) + ",\"length\":" + std::to_string(made) + ",\"parts\":" + parts);
        });
}

int runJoin(PlanfileCall& pf) {
    return editNode(
        pf, 1, "pelmora-cli planfile join FILE NODE [--force]",
        [&](Plan& plan, const IpPrefix& node) {
            return fromResult(joinNode(plan, node, pf.options().force));
        },
        [&](const Plan&, const PlanChange&, const IpPrefix& node) {
            say(pf, "已合并 " + formatPrefix(node), nodeMember(node));
        });
}

int runAssign(PlanfileCall& pf) {
    const Options& options = pf.options();
    FieldsUpdate update;
    // The name is set only with two words, and editNode below insists on two, so update.name holds
    // a value whenever the report runs.
    if (pf.words.size() == 2) update.name = pf.words[1];
    if (options.note) update.note = *options.note;
    if (options.colour) {
        const auto colour = parseColour(*options.colour);
        // The word none passes with an empty colour, which goes into the update like any parsed
        // one.
        if (!colour && *options.colour != "none")
            return planfileRefusal(
                pf, {"颜色须写作 #rrggbb 或 none，如 #3366cc", "a colour is #rrggbb or none"},
                "colour");
        update.colour = colour;
    }
    if (options.vlan) {
        const auto value = smallNumber(*options.vlan, 4);
        // "none" stores an empty std::optional<int>; any other value must be one smallNumber reads
        // and lie within kMinVlan to kMaxVlan.
        if (*options.vlan == "none")
            update.vlan = std::optional<int>{};
        else if (value && *value >= kMinVlan && *value <= kMaxVlan)
            update.vlan = *value;
        else
            return planfileRefusal(
                pf, {"VLAN须在1到4094之间，或为 none", "a VLAN is 1 to 4094, or none"}, "vlan");
    }
    return editNode(
        pf, 2,
        "pelmora-cli planfile assign FILE NODE NAME [--note T] [--colour C] "
        "[--vlan N]",
        [&](Plan& plan, const IpPrefix& node) {
            return fromResult(assignNode(plan, node, update));
        },
        [&](const Plan& plan, const PlanChange&, const IpPrefix& node) {
            const PlanNode* stored = plan.stored(node);
            // A stored node marked assigned is reported as allocated with "assigned":true; any
            // other only as named.
            const bool leaf = stored && stored->assigned;
            say(pf,
                (leaf ? "已分配 " : "已命名 ") + formatPrefix(node) + "：" +
                    terminalText(*update.name),
                nodeMember(node) + ",\"name\":" + jsonString(*update.name) +
                    ",\"assigned\":" + (leaf ? "true" : "false"));
        });
}

int runFree(PlanfileCall& pf) {
    return editNode(
        pf, 1, "pelmora-cli planfile free FILE NODE",
        [&](Plan& plan, const IpPrefix& node) { return fromResult(freeLeaf(plan, node)); },
        [&](const Plan&, const PlanChange&, const IpPrefix& node) {
            say(pf, "已释放 " + formatPrefix(node), nodeMember(node));
        });
}

int runNext(PlanfileCall& pf) {
    constexpr std::string_view usage = "pelmora-cli planfile next FILE NODE /LEN NAME";
    if (pf.words.size() != 3) return planfileUsage(pf, usage);
    const auto length = lengthOperand(pf.words[1]);
    // The length is checked before the file is locked.
    if (!length) return planfileUsage(pf, usage);
    return editNode(
        pf, 3, usage,
        [&](Plan& plan, const IpPrefix& node) {
            // The third word names the block allocateNext places inside the node.
            return fromResult(allocateNext(plan, node, *length, pf.words[2]));
        },
        [&](const Plan& plan, const PlanChange& change, const IpPrefix& node) {
            // The block alone on the line, for a script to take.
            const std::string block = formatPrefix(change.placed.at(0));
            say(pf, block,
                nodeMember(node) + ",\"block\":" + jsonString(block) + "," +
                    placedJson(plan, change));
        });
}

int runVlsmInto(PlanfileCall& pf) {
    constexpr std::string_view usage =
        "pelmora-cli planfile vlsm FILE NODE [NAME=]HOSTS… [--needs F] [--p2p31]";
    // The first word is the node; each further word is one need for parseNeedOperand.
    if (pf.words.empty()) return planfileUsage(pf, usage);
    std::vector<HostNeed> needs;
    for (std::size_t i = 1; i < pf.words.size(); ++i) {
        const auto need = parseNeedOperand(pf.words[i]);
        if (!need)
            return planfileRefusal(pf, fillMessage(msg::kHostsAboveZero, {quotedText(pf.words[i])}),
                                   "needs");
        needs.push_back(*need);
    }
    // Needs read from files follow the operand needs, in the order the files were given.
    for (const std::string& file : pf.options().needsFiles) {
        const auto text = readNeedsFile(file);
        if (const auto* error = std::get_if<NeedsFileError>(&text))
            return planfileRefusal(pf, error->message, "needs-file");
        // A parse failure is reported with the quoted file name in front.
        const auto fromFile = parseNeeds(std::get<std::string>(text));
        if (const auto* refused = std::get_if<NeedsRefusal>(&fromFile))
            return planfileRefusal(
                pf, Message{quotedText(file) + " ", quotedText(file) + ": "} += refused->message,
                "needs-file");
        const auto& more = std::get<std::vector<HostNeed>>(fromFile);
        needs.insert(needs.end(), more.begin(), more.end());
    }
    const VlsmOptions options{pf.options().p2p31};
    // Passing the actual word count makes editNode's check always pass; only the node is resolved
    // there.
    return editNode(
        pf, pf.words.size(), usage,
        [&](Plan& plan, const IpPrefix& node) {
            return fromResult(fillVlsm(plan, node, needs, options));
        },
        [&](const Plan& plan, const PlanChange& change, const IpPrefix& node) {
            if (pf.json()) {
                pf.out.line(actionDocument(pf, nodeMember(node) + "," + placedJson(plan, change)));
                return;
            }
            // Text output is one line per placed block: its name, a tab, its prefix.
            for (const IpPrefix& block : change.placed)
                pf.out.line(terminalText(plan.stored(block)->fields.name) + "\t" +
                            formatPrefix(block));
        });
}

int runImport(PlanfileCall& pf) {
    if (pf.words.size() != 1) return planfileUsage(pf, "pelmora-cli planfile import FILE LIST|-");
    const std::string& listFile = pf.words[0];
    // "-" reads the list from standard input, under the same byte cap as a file.
    auto bytes = listFile == "-" ? readStandardInputCapped(kMaxPlanFileBytes)
                                 : readFileCapped(listFile, kMaxPlanFileBytes);
    if (const auto* error = std::get_if<StorageError>(&bytes))
        return planfileRefusal(
            pf,
            {"无法读取前缀列表 " + quotedText(listFile) + "：" + std::strerror(error->error),
             "cannot read the list " + quotedText(listFile) + ": " + std::strerror(error->error)},
            "list");
    auto items = parseImportList(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<Message>(&items))
        return planfileRefusal(
            pf, Message{quotedText(listFile) + " ", quotedText(listFile) + ": "} += *problem,
            "list");
    const auto& list = std::get<std::vector<ImportItem>>(items);
    // editPlan is called directly, as an import names no node.
    return editPlan(
        pf, [&](Plan& plan) { return fromResult(importBlocks(plan, list)); },
        [&](const Plan& plan, const PlanChange& change) {
            // The count is of the blocks this import placed.
            say(pf, "已导入 " + std::to_string(change.placed.size()) + " 个前缀",
                placedJson(plan, change));
        });
}

} // namespace pelmora::cli
