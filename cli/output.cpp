#include "output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pelmora::cli {

Output::Output(int fd, bool crlf)
    : fd_(fd), crlf_(crlf), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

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

bool Output::flush() {
    const char* data = buffer_.get();
    std::size_t left = used_;
    used_ = 0;
    while (left > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
        } else if (written == 0) {
            error_ = EIO;
        } else {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    return error_ == 0;
}

} // namespace pelmora::cli
