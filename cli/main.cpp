// pelmora-cli: the planner, the analysis and the two converters for shells and scripts.
#include "cli/run.h"

#ifdef _WIN32
#include "cli/windows_start.h"

int wmain(int argc, wchar_t** argv) {
    return pelmora::cli::runOnWindows(argc, argv);
}
#else
#include <unistd.h>

int main(int argc, char** argv) {
    return pelmora::cli::run(argc, argv, STDOUT_FILENO, STDERR_FILENO);
}
#endif
