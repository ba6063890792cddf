#pragma once
// Standard output through one large buffer written with write(2) in big blocks, so that a
// four-million-line list costs a few hundred system calls; messages go to standard error at
// once.

#include <cstddef>
#include <memory>
#include <string_view>

namespace pelmora::cli {

class Output {
public:
    // fd: where the answer goes; errorFd: where messages go; crlf: end text lines with
    // CR LF instead of LF.
    Output(int fd, int errorFd, bool crlf);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool crlf() const { return crlf_; }

    // Room for n bytes at the end of the buffer (flushing first if needed); fill it, then
    // hand the end of what was filled to commit. n may not exceed capacity().
    char* reserve(std::size_t n);
    void commit(const char* end);
    static constexpr std::size_t capacity() { return kCapacity; }

    void put(std::string_view text);
    void line(std::string_view text); // text and the line end

    // One line on the error stream, unbuffered. Nothing is said when it cannot be written:
    // there is nowhere left to complain to.
    void message(std::string_view text) const;

    // Writes what is buffered. False once any write has failed; later output is dropped.
    bool flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; } // the errno of the first failed write

private:
    // Small enough to stay in the cache between the line writer and write(2): a 4 MiB
    // buffer was measurably slower for the largest list (page faults, cache misses).
    static constexpr std::size_t kCapacity = std::size_t{256} << 10;

    int fd_;
    int errorFd_;
    bool crlf_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};

} // namespace pelmora::cli
