#include "cli/windows_console.h"

#include "core/windows_utf16.h"

#include <array>
#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

namespace pelmora::cli {

namespace {

// How many bytes at the end of text start a UTF-8 sequence that the text does not finish.
std::size_t unfinishedTail(std::string_view text) {
    const std::size_t look = text.size() < 3 ? text.size() : 3;
    for (std::size_t back = 1; back <= look; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

std::optional<int> writeToConsole(int fd, std::string_view data) {
    // Standard output and error each keep the start of a character cut by a full buffer.
    static std::array<std::string, 3> heldBack;
    if (fd < 0 || fd >= static_cast<int>(heldBack.size())) return std::nullopt;
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return std::nullopt;

    std::string text = std::move(heldBack[static_cast<std::size_t>(fd)]);
    text.append(data);
    const std::size_t tail = unfinishedTail(text);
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
