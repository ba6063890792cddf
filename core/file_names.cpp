#include "core/file_names.h"

#include <fcntl.h>
#ifdef _WIN32
#include "core/windows_utf16.h"

#include <io.h>
#else
#include <unistd.h>
#endif

namespace pelmora {

#ifdef _WIN32

int openFileNamed(const std::string& path, int flags, int mode) {
    return ::_wopen(toUtf16(path).c_str(), flags | _O_BINARY, mode);
}

std::FILE* openStreamNamed(const std::string& path, const char* mode) {
    return ::_wfopen(toUtf16(path).c_str(), toUtf16(mode).c_str());
}

int removeFileNamed(const std::string& path) {
    return ::_wunlink(toUtf16(path).c_str());
}

#else

int openFileNamed(const std::string& path, int flags, int mode) {
    return ::open(path.c_str(), flags, mode);
}

std::FILE* openStreamNamed(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int removeFileNamed(const std::string& path) {
    return ::unlink(path.c_str());
}

#endif

} // namespace pelmora
