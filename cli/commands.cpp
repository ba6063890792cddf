#include "cli/commands.h"

#include "cli/mask_command.h"
#include "cli/number_command.h"
#include "cli/plan_command.h"
#include "cli/planfile_command.h"
#include "cli/split_command.h"
#include "cli/vlsm_command.h"

#include <iterator>

namespace pelmora::cli {

namespace {

const CommandEntry kCommands[] = {
    {"plan", runPlan},   {"analyse", runAnalyse}, {"analyze", runAnalyse},
    {"mask", runMask},   {"bin", runBin},         {"dec", runDec},
    {"split", runSplit}, {"vlsm", runVlsm},       {"planfile", runPlanfile},
};

} // namespace

const CommandEntry* findCommand(std::string_view word) {
    for (const CommandEntry& entry : kCommands)
        if (entry.name == word) return &entry;
    return nullptr;
}

} // namespace pelmora::cli
