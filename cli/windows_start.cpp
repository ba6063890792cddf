/*
 * Converts the UTF-16 arguments Windows gives to UTF-8 and passes them to run as a
 * null-terminated, argv-style array, with output on descriptors 1 and 2.
 */
#include "cli/windows_start.h"

#include "cli/run.h"
#include "core/windows_utf16.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace pelmora::cli {

int runOnWindows(int argc, wchar_t** argv) {
    for (const int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(toUtf8(argv[i]));
    // The pointers point into arguments, which stays alive until run returns.
    std::vector<const char*> pointers;
    for (const auto& argument : arguments)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return run(argc, pointers.data(), 1, 2);
}

} // namespace pelmora::cli
