#include "commands.h"

#include "mask_command.h"
#include "number_command.h"
#include "plan_command.h"
#include "split_command.h"
#include "vlsm_command.h"

#include <iterator>

namespace pelmora::cli {

namespace {

const CommandEntry kCommands[] = {
    {"plan", runPlan}, {"analyse", runAnalyse}, {"analyze", runAnalyse}, {"mask", runMask},
    {"bin", runBin},   {"dec", runDec},         {"split", runSplit},     {"vlsm", runVlsm},
};

} // namespace

const CommandEntry* findCommand(std::string_view word) {
    for (const CommandEntry& entry : kCommands)
        if (entry.name == word) return &entry;
    return nullptr;
}

} // namespace pelmora::cli
