// contains: whether a prefix holds addresses and prefixes, for people and for scripts.
#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/block_commands.h"
#include "cli/block_list.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"

#include "core/cidr_blocks.h"

namespace pelmora::cli {

namespace {

constexpr std::string_view kCommand = "contains";

} // namespace

int runContains(const Invocation& call, Output& out) {
    const Options& options = call.options;
    const bool json = options.json;
    const auto& operands = call.operands;
    if (operands.empty())
        return usageError(out, json, kCommand,
                          {"用法：pelmora-cli contains 前缀 地址或前缀…，如 10.0.0.0/8 10.1.2.3",
                           "usage: pelmora-cli contains PREFIX ADDRESS|PREFIX…, as in "
                           "10.0.0.0/8 10.1.2.3"});
    const auto parent = parseBlock(operands[0]);
    if (const auto* refusal = std::get_if<BlockRefusal>(&parent))
        return refuse(out, json, kCommand, refusal->message, "prefix");
    const IpPrefix& within = std::get<IpPrefix>(parent);
    const std::vector<std::string> words(operands.begin() + 1, operands.end());
    if (options.quiet) {
        // Nothing is printed: the list is read as it comes, up to the first one outside.
        const auto all = allHeldBy(within, words);
        if (const auto* refused = std::get_if<BlockListRefusal>(&all))
            return refuse(out, json, kCommand, refused->message, "item");
        return std::get<bool>(all) ? kExitOk : kExitRefused;
    }
    // Every item is read before the first answer: a bad line is refused with nothing written.
    const auto items = readBlockList(words);
    if (const auto* refusal = std::get_if<BlockListRefusal>(&items))
        return refuse(out, json, kCommand, refusal->message, "item");
    const auto& list = std::get<std::vector<IpPrefix>>(items);
    const std::string withinText = formatPrefix(within);
    bool all = true;
    if (json)
        out.put(JsonObject().add("command", kCommand).add("prefix", withinText).open() +
                "\"items\":[");
    bool first = true;
    for (const IpPrefix& item : list) {
        const bool inside = holds(within, item);
        all = all && inside;
        // A host prefix is shown as the address it was typed as.
        const std::string text = item.length == addressBits(item.family)
                                     ? formatAddress(item.family, item.network)
                                     : formatPrefix(item);
        if (json) {
            if (!first) out.put(",");
            out.put(
                JsonObject().add("item", text).addRaw("inside", inside ? "true" : "false").str());
        } else {
            out.line(text + (inside ? " 在 " : " 不在 ") + withinText + " 内");
        }
        first = false;
    }
    if (json) out.put(std::string("],\"allInside\":") + (all ? "true" : "false") + "}\n");
    return all ? kExitOk : kExitRefused;
}

} // namespace pelmora::cli
