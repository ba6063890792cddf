#pragma once
// Plan files on disk: read whole with a size cap, held under a lock while a script or the
// window reads, edits and replaces them, and replaced atomically. The only file input and
// output of the core.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace pelmora {

struct StorageError {
    std::string chinese; // what could not be done, "无法读取"...
    std::string english; // the same, "cannot read"...
    int error = 0;       // the system's error number
    bool exists = false; // a new file was asked for, and one is there
};

// The file's bytes; a file of more than maxBytes is refused with EFBIG.
std::variant<std::string, StorageError> readFileCapped(const std::string& path,
                                                       std::size_t maxBytes);

// The same for standard input, read to its end.
std::variant<std::string, StorageError> readStandardInputCapped(std::size_t maxBytes);

// An exclusive lock on a plan file, held until destroyed, and its bytes as they are under the
// lock. Writers replace the file by renaming a new one over it, so the lock is taken on the
// file the name points to once it is held: a lock won on a file already replaced is let go and
// taken again on the new one. Windows renames nothing over an open file: there the lock is a
// mutex named after the file's full path, and the file is read and closed at once.
class PlanFileLock {
public:
    static std::variant<PlanFileLock, StorageError> acquire(const std::string& path,
                                                            std::size_t maxBytes);
    PlanFileLock(PlanFileLock&& other) noexcept;
    PlanFileLock& operator=(PlanFileLock&&) = delete;
    PlanFileLock(const PlanFileLock&) = delete;
    ~PlanFileLock();

    const std::string& bytes() const { return bytes_; }

private:
    // What holds the lock: the open file (flock), or on Windows a mutex named after it.
    explicit PlanFileLock(std::intptr_t holder) : holder_(holder) {}
    static constexpr std::intptr_t kNoHolder = -1;
    std::intptr_t holder_ = kNoHolder;
    std::string bytes_;
};

// Writes bytes beside path, flushes them to the disk and renames them over path, so that path
// holds the earlier file or the new one whole, whatever happens. A file replaced keeps its
// permission bits; a new one gets 0666 less the umask. With mustBeNew an existing file is
// left alone and the error says so. keepGoing, when given, is told the bytes written so far
// after each megabyte (on the thread that writes); false stops the write before the file is
// put in place, which then fails with ECANCELED and path as it was.
std::variant<bool, StorageError>
writeFileAtomically(const std::string& path, const std::string& bytes, bool mustBeNew,
                    const std::function<bool(std::size_t written)>& keepGoing = {});

// A file's size and times, by which a file read once is known unchanged without reading it
// again (a plan of 100,000 networks is 5 MB, and every file made in its folder is a signal).
struct FileSignature {
    std::int64_t size = -1; // -1: no such file
    std::int64_t modifiedMs = 0;
    std::int64_t changedMs = 0; // of its metadata: a file renamed over it has its own
    std::int64_t takenMs = 0;   // when these were read, by the clock of the times
};

// A file system's clock ticks coarsely (milliseconds, seconds on some), and a network file
// system's may run apart from this one's by a little.
inline constexpr std::int64_t kFileClockMarginMs = 2000;

// True when now proves the file unchanged since then was taken: the same size and times, and
// the file had last changed well before then. A change in the tick in which then was taken
// would leave the times as they were, so a file changed shortly before proves nothing.
constexpr bool provenUnchanged(const FileSignature& then, const FileSignature& now) {
    const std::int64_t lastChange =
        then.modifiedMs > then.changedMs ? then.modifiedMs : then.changedMs;
    return then.size >= 0 && now.size == then.size && now.modifiedMs == then.modifiedMs &&
           now.changedMs == then.changedMs && lastChange < then.takenMs - kFileClockMarginMs;
}

} // namespace pelmora
