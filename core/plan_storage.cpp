#include "core/plan_storage.h"

#include "core/file_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include "core/windows_utf16.h"

#include <cwctype>
#include <io.h>
#include <windows.h>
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

#ifdef _WIN32
// Windows renames no file over one that is open, so the lock cannot be held on the file that
// writers replace: it is a mutex named after the file's full path, held across processes.
HANDLE lockNamed(const std::string& path) {
    const std::wstring name = toUtf16(path);
    std::wstring full(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
    if (full.empty()) return nullptr;
    full.resize(
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    std::uint64_t hash = 0xcbf29ce484222325u; // FNV-1a: a short name for any path
    for (const wchar_t unit : full)           // in either case, as the file system reads it
        hash = (hash ^ static_cast<std::uint16_t>(std::towupper(unit))) * 0x100000001b3u;
    std::wstring mutexName = L"Local\\pelmora-plan-";
    for (int shift = 60; shift >= 0; shift -= 4)
        mutexName += L"0123456789abcdef"[hash >> shift & 15];
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (!mutex) return nullptr;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    // An editor that died holding it leaves it abandoned: the file is whole all the same.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return mutex;
    CloseHandle(mutex);
    return nullptr;
}
#else
bool lockExclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// True when fd is still the file the name points to.
bool stillNamed(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
#endif

#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of(kSeparators);
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int writeWhole(int fd, const std::string& bytes,
               const std::function<bool(std::size_t)>& keepGoing) {
    // In pieces, so that a caller watching the progress hears of it and can stop the write.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t piece = std::min(kPiece, bytes.size() - done);
        const auto wrote = ::write(fd, bytes.data() + done, static_cast<unsigned>(piece));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote == 0 ? EIO : errno;
        done += static_cast<std::size_t>(wrote);
        if (keepGoing && !keepGoing(done)) return ECANCELED;
    }
    return 0;
}

#ifndef _WIN32
// The file being written, with no name until it is complete (O_TMPFILE, on Linux), so that a
// kill or a crash meanwhile leaves nothing behind; -1 where the file system or the system has
// no unnamed files, or no /proc to name one through.
int openUnnamedFile(const std::string& folder) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", F_OK) == 0)
        return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    (void)folder;
#endif
    return -1;
}

// Gives the complete unnamed file fd the name; false with errno set when it cannot (EEXIST:
// the name is taken).
bool nameUnnamedFile(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Names the complete unnamed file fd from the pattern's trailing XXXXXX, as mkstemp does.
bool nameUnnamedFileLike(int fd, std::string& pattern) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t seed = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
                         reinterpret_cast<std::uintptr_t>(&pattern);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        std::uint64_t bits = seed >> 16;
        for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i, bits /= 36)
            pattern[i] = kDigits[bits % 36];
        if (nameUnnamedFile(fd, pattern)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}
#endif

#ifdef _WIN32
// A new name beside the file, made from the pattern's trailing XXXXXX, and the file opened
// under it, or -1 with errno set.
int createStagingFile(std::string& pattern) {
    std::wstring wide = toUtf16(pattern);
    if (_wmktemp_s(wide.data(), wide.size() + 1) != 0) return -1;
    pattern = toUtf8(wide);
    return ::_wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, 0666);
}

// MoveFileExW with UTF-8 names. A reader that has the target open holds the rename up for
// as long as it reads: it is tried again for up to two seconds.
bool moveFileNamed(const std::string& from, const std::string& to, DWORD flags) {
    const std::wstring source = toUtf16(from), target = toUtf16(to);
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), flags)) return true;
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
        Sleep(10);
    }
    return false;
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
    const int fd = openFileToRead(path);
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
#ifdef _WIN32
    const HANDLE mutex = lockNamed(path);
    if (!mutex) return failure("无法锁定", "cannot lock", EACCES);
    PlanFileLock lock(reinterpret_cast<std::intptr_t>(mutex));
    auto bytes = readFileCapped(path, maxBytes);
    if (auto* error = std::get_if<StorageError>(&bytes)) return *error;
    lock.bytes_ = std::move(std::get<std::string>(bytes));
    return lock;
#else
    while (true) {
        const int fd = openFileToRead(path);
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
#endif
}

PlanFileLock::PlanFileLock(PlanFileLock&& other) noexcept
    : holder_(other.holder_), bytes_(std::move(other.bytes_)) {
    other.holder_ = kNoHolder;
}

PlanFileLock::~PlanFileLock() {
    if (holder_ == kNoHolder) return;
#ifdef _WIN32
    const auto mutex = reinterpret_cast<HANDLE>(holder_);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
#else
    ::close(static_cast<int>(holder_)); // closing lets the lock go
#endif
}

std::variant<bool, StorageError>
writeFileAtomically(const std::string& path, const std::string& bytes, bool mustBeNew,
                    const std::function<bool(std::size_t written)>& keepGoing) {
    std::string staging = folderOf(path) + "/." + baseName(path) + ".XXXXXX";
    bool unnamed = false; // named only once complete
#ifdef _WIN32
    const int fd = createStagingFile(staging);
#else
    int fd = openUnnamedFile(folderOf(path));
    unnamed = fd >= 0;
    if (!unnamed) fd = ::mkstemp(staging.data());
#endif
    if (fd < 0) return cannotWrite(errno);
    const auto giveUp = [&](int error) {
        ::close(fd); // an unnamed file goes with it
        if (!unnamed) removeFileNamed(staging);
        return cannotWrite(error);
    };
#ifndef _WIN32
    // The staging file is private; it gets the mode of the file it replaces, or of a new one.
    struct stat existing {};
    const bool replacing = ::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (::fchmod(fd, replacing ? existing.st_mode & 0777 : newFileMode()) != 0)
        return giveUp(errno);
#endif
    if (const int error = writeWhole(fd, bytes, keepGoing)) return giveUp(error);
#ifdef _WIN32
    if (::_commit(fd) != 0) return giveUp(errno);
#else
    if (::fsync(fd) != 0) return giveUp(errno);
#endif
    // The flush may take long too: stopped then, the file is still not put in place.
    if (keepGoing && !keepGoing(bytes.size())) return giveUp(ECANCELED);
#ifndef _WIN32
    if (unnamed) {
        // A new file takes its name at once: linking never replaces one that exists.
        if (mustBeNew) {
            const bool placed = nameUnnamedFile(fd, path);
            const int error = placed ? 0 : errno;
            ::close(fd);
            if (!placed) {
                StorageError refused = failure("无法创建", "cannot create", error);
                refused.exists = error == EEXIST;
                return refused;
            }
            syncFolder(folderOf(path));
            return true;
        }
        if (!nameUnnamedFileLike(fd, staging)) return giveUp(errno);
        unnamed = false; // from here on, it is a named staging file like any other
    }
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
        const bool placed =
            moveFileNamed(staging, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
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
