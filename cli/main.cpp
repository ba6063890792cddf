// pelmora-cli: the planner, the analysis and the two converters for shells and scripts.
#include "cli/run.h"

#include <unistd.h>

int main(int argc, char** argv) {
    return pelmora::cli::run(argc, argv, STDOUT_FILENO, STDERR_FILENO);
}
