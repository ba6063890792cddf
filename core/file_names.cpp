/*
 * Opens, streams and removes files named by UTF-8 paths. On Windows each name goes through toUtf16
 * to the wide system calls; elsewhere the path goes unchanged to open, fopen and unlink. The three
 * functions share no state and need no order of calls.
 */
#include "core/file_names.h"

#include <cerrno>
#include <fcntl.h>
#ifdef _WIN32
#include "core/windows_utf16.h"

#include <cstdint>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace pelmora {

#ifdef _WIN32

int openFileToRead(const std::string& path) {
    // Read, write and delete sharing let another process rename a new file over this one while it
    // is open.
    const HANDLE file = CreateFileW(toUtf16(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A missing file or directory becomes ENOENT and any other failure EACCES, so callers can
        // tell absence from refusal.
        errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT : EACCES;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
    // A failed wrap leaves the handle with this function, so it is closed here; on success closing
    // the descriptor closes it.
    if (fd < 0) CloseHandle(file);
    return fd;
}

std::FILE* openStreamNamed(const std::string& path, const char* mode) {
    return ::_wfopen(toUtf16(path).c_str(), toUtf16(mode).c_str());
}

int removeFileNamed(const std::string& path) {
    return ::_wunlink(toUtf16(path).c_str());
}

#else

int openFileToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

std::FILE* openStreamNamed(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int removeFileNamed(const std::string& path) {
    return ::unlink(path.c_str());
}

#endif

} // namespace pelmora
