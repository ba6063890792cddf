#include "cli/write_all.h"

#include "cli/windows_console.h"

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace pelmora::cli {

namespace {

// Linux ends a program whose pipe's reader has gone away with SIGPIPE, which a shell reports as
// 128 + 13. Windows has no such signal: the write fails, and the program ends the same way,
// quietly and with the same status, as the reader asked for no more.
[[noreturn]] void endForClosedReader() {
    ExitProcess(128 + 13);
}

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

} // namespace

// WriteFile itself rather than the C runtime's _write: the bytes go as they are, and the
// system's own error is still there to tell a closed pipe from a failure (the runtime keeps
// only an errno, EINVAL for both).
int writeAll(int fd, std::string_view data) {
    if (const auto written = writeToConsole(fd, data)) return *written;
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE) return EBADF;
    while (!data.empty()) {
        constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
        const auto chunk =
            static_cast<DWORD>(data.size() < kMostAtOnce ? data.size() : kMostAtOnce);
        DWORD written = 0;
        if (!WriteFile(file, data.data(), chunk, &written, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
                error == ERROR_PIPE_NOT_CONNECTED)
                endForClosedReader();
            return errnoOf(error);
        }
        if (written == 0) return EIO;
        data.remove_prefix(written);
    }
    return 0;
}

} // namespace pelmora::cli
