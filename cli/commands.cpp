#include "cli/commands.h"

#include "cli/mask_command.h"
#include "cli/number_command.h"
#include "cli/plan_command.h"
#include "cli/split_command.h"
#include "cli/vlsm_command.h"

#include <iterator>

namespace pelmora::cli {

namespace {

constexpr unsigned kPlanOptions = kOptionJson | kOptionNoList | kOptionDetails | kOptionCrlf;
constexpr unsigned kConverterOptions = kOptionJson | kOptionCrlf;

const CommandEntry kCommands[] = {
    {"plan", runPlan, kPlanOptions},
    {"analyse", runAnalyse, kPlanOptions},
    {"analyze", runAnalyse, kPlanOptions},
    {"mask", runMask, kConverterOptions},
    {"bin", runBin, kConverterOptions},
    {"dec", runDec, kConverterOptions},
    {"split", runSplit, kOptionJson | kOptionNoList | kOptionCrlf | kOptionCsv},
    {"vlsm", runVlsm, kOptionJson | kOptionCrlf | kOptionCsv | kOptionP2p31 | kOptionNeeds},
};

} // namespace

const CommandEntry* findCommand(std::string_view word) {
    for (const CommandEntry& entry : kCommands)
        if (entry.name == word) return &entry;
    return nullptr;
}

} // namespace pelmora::cli
