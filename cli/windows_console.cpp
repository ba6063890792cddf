#include "cli/windows_console.h"

#include "core/utf8.h"
#include "core/windows_utf16.h"

#include <array>
#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

namespace pelmora::cli {

std::optional<int> writeToConsole(int fd, std::string_view data) {
    // Standard output and error each keep the start of a character cut by a full buffer.
    static std::array<std::string, 3> heldBack;
    if (fd < 0 || fd >= static_cast<int>(heldBack.size())) return std::nullopt;
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return std::nullopt;

    std::string text = std::move(heldBack[static_cast<std::size_t>(fd)]);
    text.append(data);
    const std::size_t tail = unfinishedUtf8Tail(text);
    heldBack[static_cast<std::size_t>(fd)] = text.substr(text.size() - tail);
    text.resize(text.size() - tail);

    const std::wstring wide = toUtf16(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        // The console takes a bounded amount at a time.
        DWORD chunk = rest.size() < 16384 ? static_cast<DWORD>(rest.size()) : 16384;
        if (chunk < rest.size() && IS_HIGH_SURROGATE(rest[chunk - 1])) --chunk; // keep pairs
        DWORD written = 0;
        if (!WriteConsoleW(console, rest.data(), chunk, &written, nullptr) || written == 0)
            return EIO;
        rest.remove_prefix(written);
    }
    return 0;
}

} // namespace pelmora::cli
