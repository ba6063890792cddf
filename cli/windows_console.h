#pragma once
// Text for a Windows console. The console shows bytes in its own code page (936, 437...), in
// which UTF-8 is unreadable, so text meant for one goes to it as UTF-16 instead; a pipe or a
// file gets the UTF-8 bytes as everywhere else. Built on Windows only.

#include <optional>
#include <string_view>

namespace pelmora::cli {

// When fd is a console: writes data to it and returns 0 or the errno of the failure. A UTF-8
// sequence cut at the end of data is held back until the next call brings the rest. When fd
// is no console: nothing, and the caller writes the bytes.
std::optional<int> writeToConsole(int fd, std::string_view data);

} // namespace pelmora::cli
