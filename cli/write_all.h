#pragma once
// Writing a whole block to a file descriptor, whatever kind of file it is.

#include <string_view>

namespace pelmora::cli {

// Writes all of data to fd. A pipe its parent made non-blocking is waited for until it takes
// more, so a slow reader gets the whole output. Returns 0, or the errno of the failure.
int writeAll(int fd, std::string_view data);

} // namespace pelmora::cli
