// range: the fewest blocks covering the addresses from one to another.
#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/block_commands.h"
#include "cli/block_output.h"
#include "cli/exit_codes.h"
#include "cli/prefix_operands.h"

#include "core/cidr_blocks.h"
#include "core/message_format.h"
#include "core/messages.h"

namespace pelmora::cli {

namespace {

constexpr std::string_view kCommand = "range";

} // namespace

int runRange(const Invocation& call, Output& out) {
    const bool json = call.options.json;
    const auto& operands = call.operands;
    // Exactly two operands are allowed: fewer gives the usage line, and more names the first extra
    // one.
    if (operands.size() < 2)
        return usageError(out, json, kCommand,
                          {"用法：pelmora-cli range 起始地址 结束地址，如 10.0.0.5 10.0.0.20",
                           "usage: pelmora-cli range FIRST LAST, as in 10.0.0.5 10.0.0.20"});
    if (const auto extra = extraOperand(operands, 2))
        return usageError(out, json, kCommand, extra->message);
    // Each end is parsed on its own, and a refusal names "first" or "last" so the caller knows
    // which operand failed.
    const auto first = parseRangeEnd(operands[0]);
    if (const auto* refusal = std::get_if<BlockRefusal>(&first))
        return refuse(out, json, kCommand, refusal->message, "first");
    const auto last = parseRangeEnd(operands[1]);
    if (const auto* refusal = std::get_if<BlockRefusal>(&last))
        return refuse(out, json, kCommand, refusal->message, "last");
    const IpAddress& from = std::get<IpAddress>(first);
    const IpAddress& to = std::get<IpAddress>(last);
    if (from.family != to.family) return refuse(out, json, kCommand, msg::kRangeFamilies, "last");
    // Equal ends pass and cover one address. Only a backwards range is refused, with both
    // addresses in the message.
    if (to.value < from.value)
        return refuse(out, json, kCommand,
                      fillMessage(msg::kRangeBackwards, {formatAddress(from), formatAddress(to)}),
                      "last");
    BlockOutput blocks(out, kCommand, json);
    // std::ref passes blocks by reference, so every block written goes to this one object, and
    // finish then closes its output.
    forEachRangeBlock(from.family, from.value, to.value, std::ref(blocks));
    blocks.finish();
    return kExitOk;
}

} // namespace pelmora::cli
