// exclude: what is left of a prefix without others, as the fewest blocks.
#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/block_commands.h"
#include "cli/block_list.h"
#include "cli/block_output.h"
#include "cli/exit_codes.h"

#include "core/cidr_blocks.h"

namespace pelmora::cli {

namespace {

constexpr std::string_view kCommand = "exclude";

} // namespace

// The first operand is the prefix to cut from, and every later operand is a prefix to remove from
// it.
int runExclude(const Invocation& call, Output& out) {
    const bool json = call.options.json;
    const auto& operands = call.operands;
    if (operands.empty())
        return usageError(
            out, json, kCommand,
            {"用法：pelmora-cli exclude 前缀 要去掉的前缀…，如 10.0.0.0/8 10.1.0.0/16",
             "usage: pelmora-cli exclude PREFIX SUB…, as in 10.0.0.0/8 10.1.0.0/16"});
    const auto parent = parseBlock(operands[0]);
    if (const auto* refusal = std::get_if<BlockRefusal>(&parent))
        return refuse(out, json, kCommand, refusal->message, "prefix");
    // A refused sub-prefix returns before BlockOutput is created, so nothing has been written when
    // the refusal is reported.
    auto taken = readPrefixList({operands.begin() + 1, operands.end()});
    if (const auto* refusal = std::get_if<BlockListRefusal>(&taken))
        return refuse(out, json, kCommand, refusal->message, "sub");
    BlockOutput blocks(out, kCommand, json);
    // std::ref hands excludeBlocks this one BlockOutput instead of a copy, so every remaining
    // block reaches the object that finish then completes.
    excludeBlocks(std::get<IpPrefix>(parent), std::get<PrefixList>(taken), std::ref(blocks));
    blocks.finish();
    // Success is returned unconditionally, even when nothing of the prefix is left.
    return kExitOk;
}

} // namespace pelmora::cli
