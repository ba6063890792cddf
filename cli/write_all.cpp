#include "cli/write_all.h"

#include <cerrno>
#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

namespace pelmora::cli {

int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written > 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0) return EIO;
        if (errno == EINTR) continue;
#ifdef _WIN32
        return errno; // the C runtime's descriptors never stop half-way with EAGAIN
#else
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        // A reader that has gone away wakes the poll too; the next write then says EPIPE.
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
#endif
    }
    return 0;
}

} // namespace pelmora::cli
