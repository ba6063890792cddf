/*
 * Answers --help, -h and --version on standard output before any window starts, and leaves every
 * other argument to the window and Qt.
 */
#include "app/command_line.h"

#include "core/pelmora_version.h"

#include <cstdio>
#include <cstring>

namespace pelmora {

namespace {

constexpr const char* kHelp =
    "Usage: pelmora [--help | --version]\n"
    "\n"
    "Opens the Pelmora window, a subnet planner with a Simplified-Chinese interface:\n"
    "classful IPv4 subnets, the analysis of a subnetted address, mask and number\n"
    "converters, and the network planner, which splits IPv4 and IPv6 prefixes into\n"
    "equal subnets and sizes IPv4 subnets by their hosts (VLSM). Qt's own options,\n"
    "such as -platform, are accepted too.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The command line plans without a window and keeps address plans in plan files:\n"
    "pelmora-cli --help.\n"
    "More in the manual page: man pelmora.\n";

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    // Starts at 1 to skip the program name; the first flag found wins, so "--version --help"
    // prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // The version is joined to the literal at compile time, so PELMORA_VERSION must expand
            // to a string literal.
            std::fputs("pelmora " PELMORA_VERSION "\n", stdout);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace pelmora
