#include "cli/write_all.h"

#include <cerrno>
#include <unistd.h>
#ifdef _WIN32
#include "cli/windows_console.h"

#include <windows.h>
#else
#include <poll.h>
#endif

namespace pelmora::cli {

#ifdef _WIN32
namespace {

// Linux ends a program whose pipe's reader has gone away with SIGPIPE, which a shell reports as
// 128 + 13. Windows has no such signal: the write fails, and the program ends the same way,
// quietly and with the same status, as the reader asked for no more.
[[noreturn]] void endForClosedReader() {
    ExitProcess(128 + 13);
}

bool readerWentAway() {
    const DWORD error = GetLastError();
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

} // namespace
#endif

int writeAll(int fd, std::string_view data) {
#ifdef _WIN32
    if (const auto written = writeToConsole(fd, data)) return *written;
#endif
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written > 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0) return EIO;
        if (errno == EINTR) continue;
#ifdef _WIN32
        if (readerWentAway()) endForClosedReader();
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
