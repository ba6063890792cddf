#pragma once
// Where a list view takes its lines from: a list of subnets that makes each line when it is
// asked for, so that a list of any length costs nothing until it is read. Line numbers are
// 64-bit: an IPv6 split can list 2^32 subnets.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <QString>

namespace pelmora {

// The answer to "which line's subnet holds this address".
struct LineSearch {
    bool isAddress = false;            // false: the text is no address of the list's kind
    std::optional<std::uint64_t> line; // none: no subnet of the list holds it
};

class SubnetLines {
public:
    virtual ~SubnetLines() = default;

    virtual std::uint64_t lineCount() const = 0;
    virtual QString line(std::uint64_t index) const = 0; // without a line end
    // Characters the lines [first, first + count) take at most, each with its CR LF, and the
    // writer of exactly those lines; it returns the end of what it wrote.
    virtual std::size_t maxChars(std::uint64_t first, std::uint64_t count) const = 0;
    virtual char16_t* write(char16_t* out, std::uint64_t first, std::uint64_t count) const = 0;
    // What hovering the line tells: its hosts and broadcast address, or its range.
    virtual QString details(std::uint64_t index) const = 0;
    virtual LineSearch findHolder(const QString& address) const = 0;

    // The list as CSV: a byte-order mark and header, then one row a line, each ended by CR LF.
    virtual std::string csvHeader() const = 0;
    virtual std::size_t csvMaxBytes(std::uint64_t count) const = 0;
    virtual char* writeCsvRows(char* out, std::uint64_t first, std::uint64_t count) const = 0;
};

} // namespace pelmora
