/*
 * Collects standard output in one fixed block of kCapacity bytes, filled by put and line or
 * directly through reserve and commit, and handed to writeAll by flush, which the destructor also
 * calls. The first failed write's code stays in error_, and every later flush discards its bytes.
 * Messages skip the buffer.
 */
#include "cli/output.h"

#include "cli/write_all.h"

#include <cstring>
#include <string>

namespace pelmora::cli {

Output::Output(int fd, int errorFd, bool crlf)
    : fd_(fd), errorFd_(errorFd), crlf_(crlf),
      buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

Output::~Output() {
    flush();
}

char* Output::reserve(std::size_t n) {
    if (kCapacity - used_ < n) flush();
    return buffer_.get() + used_;
}

void Output::commit(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.get());
}

void Output::put(std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = kCapacity - used_;
        if (room == 0) {
            flush();
            continue;
        }
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(buffer_.get() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void Output::line(std::string_view text) {
    put(text);
    put(crlf_ ? std::string_view("\r\n") : std::string_view("\n"));
}

void Output::message(std::string_view text) const {
    writeAll(errorFd_, std::string(text) + '\n');
}

bool Output::flush() {
    const std::size_t used = used_;
    // Emptied before writing, so the buffer is reused even after a failure.
    used_ = 0;
    if (error_ == 0) error_ = writeAll(fd_, std::string_view(buffer_.get(), used));
    return error_ == 0;
}

} // namespace pelmora::cli
