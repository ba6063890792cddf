#include "core/plan_storage.h"

#include "core/file_names.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include "core/windows_utf16.h"

#include <io.h>
#include <windows.h>
#ifndef O_CLOEXEC
#define O_CLOEXEC 0 // handles are not inherited unless asked for
#endif
#else
#include <sys/file.h>
#endif

namespace pelmora {

namespace {

StorageError failure(const char* chinese, const char* english, int error) {
    return {chinese, english, error, false};
}

StorageError cannotRead(int error) {
    return failure("无法读取", "cannot read", error);
}

StorageError cannotWrite(int error) {
    return failure("无法保存", "cannot save", error);
}

// The rest of an open file, refused past maxBytes.
std::variant<std::string, StorageError> readAll(int fd, std::size_t maxBytes) {
    std::string bytes;
    char block[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return cannotRead(errno);
        if (got == 0) return bytes;
        bytes.append(block, static_cast<std::size_t>(got));
        if (bytes.size() > maxBytes) return cannotRead(EFBIG);
    }
}

bool lockExclusive(int fd) {
#ifdef _WIN32
    OVERLAPPED whole{};
    return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK, 0,
                      MAXDWORD, MAXDWORD, &whole);
#else
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
#endif
}

// True when fd is still the file the name points to.
bool stillNamed(int fd, const std::string& path) {
#ifdef _WIN32
    (void)fd, (void)path;
    return true; // a file open here cannot be renamed over
#else
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#endif
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int writeWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote == 0 ? EIO : errno;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

#ifdef _WIN32
// A new name beside the file, made from the pattern's trailing XXXXXX, and the file opened
// under it, or -1 with errno set.
int createStagingFile(std::string& pattern) {
    std::wstring wide = toUtf16(pattern);
    if (_wmktemp_s(wide.data(), wide.size() + 1) != 0) return -1;
    pattern = toUtf8(wide);
    return ::_wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, 0666);
}

// MoveFileExW with UTF-8 names.
bool moveFileNamed(const std::string& from, const std::string& to, DWORD flags) {
    return MoveFileExW(toUtf16(from).c_str(), toUtf16(to).c_str(), flags);
}
#else
// The mode a new file gets: 0666 less the umask, which can only be read by setting it.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The rename itself reaches the disk. A folder that cannot be synced is no failure: the file
// is in place by then.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

} // namespace

std::variant<std::string, StorageError> readFileCapped(const std::string& path,
                                                       std::size_t maxBytes) {
    const int fd = openFileNamed(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannotRead(errno);
    auto bytes = readAll(fd, maxBytes);
    ::close(fd);
    return bytes;
}

std::variant<std::string, StorageError> readStandardInputCapped(std::size_t maxBytes) {
    return readAll(STDIN_FILENO, maxBytes);
}

std::variant<PlanFileLock, StorageError> PlanFileLock::acquire(const std::string& path,
                                                               std::size_t maxBytes) {
    while (true) {
        const int fd = openFileNamed(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return cannotRead(errno);
        if (!lockExclusive(fd)) {
            const int error = errno;
            ::close(fd);
            return failure("无法锁定", "cannot lock", error);
        }
        if (!stillNamed(fd, path)) { // replaced while we waited: lock the new one
            ::close(fd);
            continue;
        }
        PlanFileLock lock(fd);
        auto bytes = readAll(fd, maxBytes);
        if (auto* error = std::get_if<StorageError>(&bytes)) return *error;
        lock.bytes_ = std::move(std::get<std::string>(bytes));
        return lock;
    }
}

PlanFileLock::PlanFileLock(PlanFileLock&& other) noexcept
    : fd_(other.fd_), bytes_(std::move(other.bytes_)) {
    other.fd_ = -1;
}

PlanFileLock::~PlanFileLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

std::variant<bool, StorageError> writeFileAtomically(const std::string& path,
                                                     const std::string& bytes, bool mustBeNew) {
    std::string staging = folderOf(path) + "/." + baseName(path) + ".XXXXXX";
#ifdef _WIN32
    const int fd = createStagingFile(staging);
#else
    const int fd = ::mkstemp(staging.data());
#endif
    if (fd < 0) return cannotWrite(errno);
    const auto giveUp = [&](int error) {
        ::close(fd);
        removeFileNamed(staging);
        return cannotWrite(error);
    };
#ifndef _WIN32
    // mkstemp makes the file private; it gets the mode of the file it replaces, or of a new one.
    struct stat existing {};
    const bool replacing = ::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (::fchmod(fd, replacing ? existing.st_mode & 0777 : newFileMode()) != 0)
        return giveUp(errno);
#endif
    if (const int error = writeWhole(fd, bytes)) return giveUp(error);
#ifdef _WIN32
    if (::_commit(fd) != 0) return giveUp(errno);
#else
    if (::fsync(fd) != 0) return giveUp(errno);
#endif
    if (::close(fd) != 0) {
        const int error = errno;
        removeFileNamed(staging);
        return cannotWrite(error);
    }
    if (mustBeNew) {
        // Never over an existing file: of two scripts making the same file, one is told it
        // exists.
#ifdef _WIN32
        const bool placed = moveFileNamed(staging, path, MOVEFILE_WRITE_THROUGH);
        const int error = placed ? 0 : GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
#else
        const bool placed = ::link(staging.c_str(), path.c_str()) == 0;
        const int error = placed ? 0 : errno;
#endif
        removeFileNamed(staging);
        if (!placed) {
            StorageError refused = failure("无法创建", "cannot create", error);
            refused.exists = error == EEXIST;
            return refused;
        }
    } else {
#ifdef _WIN32
        const bool placed = moveFileNamed(staging, path,
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        const int error = placed ? 0 : EACCES;
#else
        const bool placed = std::rename(staging.c_str(), path.c_str()) == 0;
        const int error = placed ? 0 : errno;
#endif
        if (!placed) {
            removeFileNamed(staging);
            return cannotWrite(error);
        }
    }
#ifndef _WIN32
    syncFolder(folderOf(path));
#endif
    return true;
}

} // namespace pelmora
