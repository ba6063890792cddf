/*
 * Runs the "vlsm" command: it takes the prefix from the operands and requires it to be IPv4. It
 * then collects host needs from the remaining operands and then from each needs file, hands them
 * to allocateVlsm, and writes the plan as JSON, CSV or tab-separated text. Each failing input
 * returns early through usageError or refuse, tagged "prefix", "needs" or "needs-file", so a plan
 * is written only when every input was accepted. writeText and writeJson both take their row cells
 * from vlsmRowTexts, so the text columns and the JSON fields come from the same texts.
 */
#include "cli/vlsm_command.h"

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/needs_file.h"
#include "cli/output.h"
#include "cli/prefix_operands.h"
#include "core/terminal_text.h"

#include "core/host_needs.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/planner_texts.h"
#include "core/vlsm.h"

#include <string>

namespace pelmora::cli {

namespace {

// Used both in the usage and refusal messages and as the "command" field of the JSON document.
constexpr std::string_view kCommand = "vlsm";

// A separator is added only once text is non-empty, so it falls between prefixes: two free blocks
// with " " give "a b". No free blocks give an empty string, which writeText shows as 无.
std::string joinedFreeBlocks(const VlsmPlan& plan, std::string_view separator) {
    std::string text;
    for (const IpPrefix& block : plan.freeBlocks)
        text.append(text.empty() ? "" : separator).append(formatPrefix(block));
    return text;
}

void writeText(Output& out, const VlsmPlan& plan) {
    out.line("网络：" + formatPrefix(plan.parent));
    // The same tab-joining serves the title row and every block row, so their columns line up cell
    // for cell.
    const auto tabbed = [](const auto& cells) {
        std::string line;
        for (const auto& cell : cells)
            line.append(line.empty() ? "" : "\t").append(cell);
        return line;
    };
    out.line(tabbed(kVlsmColumnTitles));
    for (const VlsmBlock& block : plan.blocks) {
        // auto drops the reference, so cells is a local copy; rewriting the name for the terminal
        // touches only this text output.
        auto cells = vlsmRowTexts(block);
        // A tab or line break typed in a name stays in its cell.
        cells[kVlsmName] = terminalText(cells[kVlsmName]);
        out.line(tabbed(cells));
    }
    out.line("");
    // Text output joins the free blocks with spaces on one line; an empty list is written as 无
    // rather than as a bare caption.
    const std::string freeBlocks = joinedFreeBlocks(plan, " ");
    out.line("空闲块：" + (freeBlocks.empty() ? std::string("无") : freeBlocks));
    out.line(vlsmSummaryText(plan));
}

// The JSON is assembled by hand. Scalars go through add, while the subnets and free arrays are
// built as raw text and inserted unquoted with addRaw. p2p31 echoes the option the plan was made
// with.
void writeJson(Output& out, const VlsmPlan& plan, bool p2p31) {
    std::string subnets = "[";
    for (const VlsmBlock& block : plan.blocks) {
        const auto cells = vlsmRowTexts(block);
        JsonObject row;
        row.add("name", cells[kVlsmName])
            .add("hosts", static_cast<std::int64_t>(block.hosts))
            .add("network", cells[kVlsmBlock])
            .add("mask", cells[kVlsmMask])
            .add("firstHost", cells[kVlsmFirstHost])
            .add("lastHost", cells[kVlsmLastHost]);
        // A block with no broadcast still gets the key, set to JSON null, so every row has the
        // same set of keys.
        if (block.span().broadcast)
            row.add("broadcast", cells[kVlsmBroadcast]);
        else
            row.addRaw("broadcast", "null");
        row.add("usableHosts", static_cast<std::int64_t>(block.usableHosts()))
            .add("freeAddresses", static_cast<std::int64_t>(block.freeHosts()));
        // size() > 1 means something already follows the opening bracket, so a comma goes before
        // every row except the first.
        subnets.append(subnets.size() > 1 ? "," : "").append(row.str());
    }
    subnets += "]";
    std::string freeBlocks = "[";
    for (const IpPrefix& block : plan.freeBlocks)
        freeBlocks.append(freeBlocks.size() > 1 ? "," : "").append(jsonString(formatPrefix(block)));
    freeBlocks += "]";
    JsonObject document;
    document.add("command", kCommand)
        .add("network", formatPrefix(plan.parent))
        .addRaw("p2p31", p2p31 ? "true" : "false")
        .addRaw("subnets", subnets)
        .addRaw("free", freeBlocks)
        .add("usedAddresses", static_cast<std::int64_t>(plan.usedAddresses))
        .add("freeAddresses", static_cast<std::int64_t>(plan.freeAddresses))
        .addRaw("utilisation", utilisationText(plan));
    out.put(document.str());
    // The document is written as a single line, ended with its own newline.
    out.put("\n");
}

} // namespace

int runVlsm(const Invocation& call, Output& out) {
    const Options& options = call.options;
    const bool json = options.json;
    const auto& operands = call.operands;
    // With no operands at all the result is a usage error, which carries the synopsis, not a
    // refusal.
    if (operands.empty())
        return usageError(out, json, kCommand,
                          {"用法：pelmora-cli vlsm 前缀 [名称=]主机数… [--needs 文件]",
                           "usage: pelmora-cli vlsm PREFIX [NAME=]HOSTS… [--needs FILE]"});
    // prefixOperands yields the prefix text and the index of the first operand after it. The needs
    // loop below starts at that index.
    const auto prefixWords = prefixOperands(operands);
    if (const auto* error = std::get_if<UsageError>(&prefixWords))
        return usageError(out, json, kCommand, error->message);
    const auto& [prefixText, words] = std::get<PrefixOperands>(prefixWords);
    const auto prefix = parseIpPrefix(prefixText);
    if (const auto* refusal = std::get_if<PrefixRefusal>(&prefix))
        return refuse(out, json, kCommand, refusal->message, "prefix");
    // A prefix that parses but is not IPv4 is refused under the same "prefix" tag as one that does
    // not parse.
    if (std::get<IpPrefix>(prefix).family != IpFamily::V4)
        return refuse(out, json, kCommand, msg::kVlsmNeedsIpv4, "prefix");

    std::vector<HostNeed> needs;
    // Each operand is one need. The first operand that parseNeedOperand rejects stops the command,
    // and it is quoted in the message.
    for (std::size_t i = words; i < operands.size(); ++i) {
        const auto need = parseNeedOperand(operands[i]);
        if (!need)
            return refuse(out, json, kCommand,
                          fillMessage(msg::kHostsAboveZero, {quotedText(operands[i])}), "needs");
        needs.push_back(*need);
    }
    // Files are read after the operands, in the order given, so their needs follow the operand
    // needs in the list passed to allocateVlsm.
    for (const std::string& file : options.needsFiles) {
        const auto text = readNeedsFile(file);
        if (const auto* error = std::get_if<NeedsFileError>(&text))
            return refuse(out, json, kCommand, error->message, "needs-file");
        const auto fromFile = parseNeeds(std::get<std::string>(text));
        if (const auto* refusal = std::get_if<NeedsRefusal>(&fromFile))
            return refuse(out, json, kCommand,
                          Message{quotedText(file) + " ",
                                  "needs file " + quotedText(file) + ": "} += refusal->message,
                          "needs-file");
        const auto& more = std::get<std::vector<HostNeed>>(fromFile);
        needs.insert(needs.end(), more.begin(), more.end());
    }

    // An allocation refusal, such as needs that do not fit, is reported under the "needs" tag.
    const auto plan = allocateVlsm(std::get<IpPrefix>(prefix), needs, {options.p2p31});
    if (const auto* refusal = std::get_if<VlsmRefusal>(&plan))
        return refuse(out, json, kCommand, refusal->message, "needs");
    const auto& result = std::get<VlsmPlan>(plan);
    // --json takes precedence over --csv when both are given; the plain text table is the default.
    if (json)
        writeJson(out, result, options.p2p31);
    else if (options.csv)
        out.put(vlsmCsv(result));
    else
        writeText(out, result);
    return kExitOk;
}

} // namespace pelmora::cli
