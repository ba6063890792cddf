// aggregate: the union of prefixes as the fewest blocks.
#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/block_commands.h"
#include "cli/block_list.h"
#include "cli/block_output.h"
#include "cli/exit_codes.h"

#include "core/cidr_blocks.h"

namespace pelmora::cli {

// Reads the whole prefix list before writing anything. A refused word or line therefore ends the
// command with no partial output, and in JSON the "input" field names "prefixes".
int runAggregate(const Invocation& call, Output& out) {
    auto prefixes = readPrefixList(call.operands);
    if (const auto* refusal = std::get_if<BlockListRefusal>(&prefixes))
        return refuse(out, call.options.json, "aggregate", refusal->message, "prefixes");
    BlockOutput blocks(out, "aggregate", call.options.json);
    // std::ref passes this BlockOutput itself rather than a copy, so its count and its open JSON
    // array belong to the object that finish closes.
    aggregateBlocks(std::get<PrefixList>(prefixes), std::ref(blocks));
    // Without finish, a --json answer would be left as an unclosed array and object.
    blocks.finish();
    return kExitOk;
}

} // namespace pelmora::cli
