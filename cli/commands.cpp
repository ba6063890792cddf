/*
 * A fixed table maps each command word to its run function and the OptionBits it takes.
 * findCommand needs an exact match. closestCommand measures edits between the mistyped word and
 * each name and returns the nearest one within two edits.
 */
#include "cli/commands.h"

#include "cli/block_commands.h"
#include "cli/info_command.h"
#include "cli/mask_command.h"
#include "cli/number_command.h"
#include "cli/plan_command.h"
#include "cli/planfile_command.h"
#include "cli/split_command.h"
#include "cli/vlsm_command.h"

#include <algorithm>
#include <vector>

namespace pelmora::cli {

namespace {

// Shared by plan, analyse and analyze; analyse and analyze also share one run function.
constexpr unsigned kPlanOptions = kOptionJson | kOptionNoList | kOptionDetails | kOptionCrlf;
constexpr unsigned kConverterOptions = kOptionJson | kOptionCrlf;

// findCommand scans these rows in order. In closestCommand, the first row at the least distance
// wins a tie, because only a strictly smaller distance replaces it.
const CommandEntry kCommands[] = {
    {"plan", runPlan, kPlanOptions},
    {"analyse", runAnalyse, kPlanOptions},
    {"analyze", runAnalyse, kPlanOptions},
    {"mask", runMask, kConverterOptions},
    {"bin", runBin, kConverterOptions},
    {"dec", runDec, kConverterOptions},
    {"split", runSplit, kOptionJson | kOptionNoList | kOptionCrlf | kOptionCsv},
    {"vlsm", runVlsm, kOptionJson | kOptionCrlf | kOptionCsv | kOptionP2p31 | kOptionNeeds},
    {"info", runInfo, kOptionJson | kOptionCrlf},
    {"aggregate", runAggregate, kOptionJson | kOptionCrlf},
    {"range", runRange, kOptionJson | kOptionCrlf},
    {"exclude", runExclude, kOptionJson | kOptionCrlf},
    {"contains", runContains, kOptionJson | kOptionCrlf | kOptionQuiet},
    {"planfile", runPlanfile, kOptionJson | kOptionCrlf | kOptionCsv | kOptionP2p31 | kOptionNeeds},
};

// Edits that make one word of the other: a letter added, dropped, changed, or two swapped.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] holds the edits between the first i letters of a and the first j letters of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Swapping two neighbouring letters costs one edit, so "lpan" to "plan" is 1, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

const CommandEntry* findCommand(std::string_view word) {
    for (const CommandEntry& entry : kCommands)
        if (entry.name == word) return &entry;
    return nullptr;
}

std::string_view closestCommand(std::string_view word) {
    // Longer words are never commands: no need to measure them.
    if (word.size() > 12) return {};
    std::string_view best;
    // A starting value of 3 admits only distances 0 to 2.
    std::size_t bestDistance = 3;
    for (const CommandEntry& entry : kCommands) {
        const std::size_t distance = editDistance(word, entry.name);
        // The second test rejects tiny words: "b" to "bin" is 2 edits, not fewer than 1, so no
        // suggestion. "bi" to "bin" is 1 edit, so "bin" is suggested.
        if (distance < bestDistance && distance < word.size()) {
            best = entry.name;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace pelmora::cli
